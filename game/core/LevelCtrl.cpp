/*
 * Keeps two level counters in the local save and one placed level in the world. LoadLevel reads
 * Level() afresh, so LevelUp changes only the counters, and the next TotalReset swaps the placed
 * level for the new one. Init must come before LevelUp, which raises the log_Level that Init has
 * read.
 */
#include "game/core/LevelCtrl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SaturatingAdd.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/resources/TemplateBuilder.h"
#include "game/gameplay/SmashSoapPool.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/LocalSave.h"

namespace game {

void LevelCtrl::Init()
{
    log_Level = LocalSave::GetInt(LOG_LEVEL, 1);
    // The check comes before LoadLevel because the number becomes part of the template's name:
    // level 3 loads "Level/Level3".
    if (const int stored = Level(); stored < 1 || stored > maxLevel) {
        engine::Log::Warning("The stored level {0} is not one of the levels 1 to {1}; the game goes on at level 1",
                             stored, maxLevel);
        SetLevel(1);
    }
    LoadLevel();
}

void LevelCtrl::LoadLevel()
{
    const auto prefab = LocalAssetMgr::Instance().Load_Prefab(std::string(kLevelPrefab) + std::to_string(Level()));
    if (!prefab) {
        levelGo = nullptr;  // the loader has said what is missing
        return;
    }
    levelGo = &engine::Instantiate(*prefab, engine::Vector3(0.0f, -0.5f, 0.0f), engine::Quaternion::Identity());
    levelGo->AddComponent<SmashSoapPool>().Prepare();
}

void LevelCtrl::TotalReset()
{
    if (engine::GameObject* current = levelGo.Get())
        engine::Destroy(*current);
    LoadLevel();
}

void LevelCtrl::LevelUp()
{
    // Both counters and the wrap are one change: a stop between them must not leave a level that
    // does not exist.
    auto change = LocalSave::BeginChange();
    // With both counters at 5, both become 6; Level then exceeds maxLevel and wraps to 1, while
    // LogLevel stays 6. The saturating sum keeps a counter at its limit instead of overflowing.
    SetLevel(engine::SaturatingAdd(Level(), 1));
    SetLogLevel(engine::SaturatingAdd(LogLevel(), 1));
    if (engine::Analytics* analytics = engine::World::Current().Services().Get<engine::Analytics>())
        analytics->LevelCompleted(LogLevel());
    if (Level() > maxLevel)
        SetLevel(1);
}

int LevelCtrl::Level() const
{
    return LocalSave::Level();
}

void LevelCtrl::SetLevel(int value)
{
    level = value;
    LocalSave::SetLevel(value);
}

void LevelCtrl::SetLogLevel(int value)
{
    log_Level = value;
    LocalSave::SetInt(LOG_LEVEL, value);
}

} // namespace game
