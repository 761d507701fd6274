#pragma once

#include <string>

#include "game/core/Singleton.h"

namespace game {

// The player's switches, music, vibration and the recording of each game, kept in the key-value
// store (on by default). Every read goes to the store; nothing is cached here.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
    const std::string MUSIC_KEY = "OpenMusic";
    const std::string VIRATE_KEY = "OpenVirate";
    // Read before the game's world exists (the program decides at start whether to record).
    static constexpr const char* kRecordKey = "OpenRecord";

    bool OpenMusic() const;
    // Stores the music switch and applies it at once to the sound player's music, when a sound
    // player exists (it reads the switch itself when it starts).
    void SetOpenMusic(bool value);
    bool OpenVirate() const;
    void SetOpenVirate(bool value);
    // Whether a game played in a window is recorded, so a fault seen once can be played again.
    bool OpenRecord() const;
    void SetOpenRecord(bool value);

    // Vibrates the device briefly when the vibration switch is on. False when the switch is off or
    // the world has no vibration service, so nothing was asked of the motor.
    bool Vibrate() const;

    void Init() {}
    void Clear() {}

private:
    friend class Singleton<SettingsMgr>;
    SettingsMgr() = default;
};

} // namespace game
