/*
 * Keeps the player's switches through LocalSave and acts on two of them: a music change is passed
 * on to an existing SoundMgr, and the vibration switch decides whether the device is asked to
 * vibrate.
 */
#include "game/services/SettingsMgr.h"

#include "engine/core/World.h"
#include "engine/platform/Vibration.h"
#include "game/services/LocalSave.h"
#include "game/services/SoundMgr.h"

namespace game {

bool SettingsMgr::OpenMusic() const
{
    return LocalSave::GetBool(MUSIC_KEY, true);
}

void SettingsMgr::SetOpenMusic(bool value)
{
    // The value is stored even when no sound player exists, because SoundMgr::Start reads it later
    // to decide whether to begin muted.
    LocalSave::SetBool(MUSIC_KEY, value);
    // Looked up rather than Instance(): switching music off must not create a sound player.
    if (SoundMgr* sound = engine::World::Current().FindObjectOfType<SoundMgr>(true))
        sound->ApplyMusicSwitch(value);
}

bool SettingsMgr::OpenVirate() const
{
    return LocalSave::GetBool(VIRATE_KEY, true);
}

void SettingsMgr::SetOpenVirate(bool value)
{
    LocalSave::SetBool(VIRATE_KEY, value);
}

bool SettingsMgr::OpenRecord() const
{
    return LocalSave::GetBool(kRecordKey, true);
}

void SettingsMgr::SetOpenRecord(bool value)
{
    LocalSave::SetBool(kRecordKey, value);
}

bool SettingsMgr::Vibrate() const
{
    if (!OpenVirate())
        return false;
    engine::Vibration* vibration = engine::World::Current().Services().Get<engine::Vibration>();
    if (!vibration)
        return false;
    vibration->Vibrate();
    // True means the request was handed to the service, not that the device confirmed it.
    return true;
}

} // namespace game
