#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace game {

// The level counters and the current level's objects. `Level` picks the template (1 to
// maxLevel, cycling); `LogLevel` counts every level played and keeps rising.
class LevelCtrl : public Singleton<LevelCtrl> {
public:
    static constexpr std::string_view LOG_LEVEL = "LogLevel";
    static constexpr std::string_view kLevelPrefab = "Level/Level";

    engine::Ref<engine::GameObject> levelGo;  // the placed level; new soap blocks go below it

    // Reads the stored LogLevel (1 when none) and places the current level.
    void Init();
    // Places the template "Level/Level<Level>" at (0, -0.5, 0), unrotated, as levelGo.
    void LoadLevel();
    // Destroys the placed level (with the soap blocks below it) and places the current one.
    void TotalReset();
    // After a won run: raises both counters, reports the completed level, wraps Level to 1.
    void LevelUp();

    // The stored "level" (default 1), read on every access.
    int Level() const;
    void SetLevel(int value);
    int LogLevel() const { return log_Level; }
    void SetLogLevel(int value);
    int MaxLevel() const { return maxLevel; }

private:
    friend class Singleton<LevelCtrl>;
    LevelCtrl() = default;

    int maxLevel = 5;
    int level = 0;
    int log_Level = 0;
};

} // namespace game
