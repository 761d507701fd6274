/*
 * Plays music and short sounds through two audio sources on child objects that Start creates. A
 * play request is dropped while those sources are missing; otherwise its clip is loaded by name
 * through LocalAssetMgr, after a per-name cool-down in the case of short sounds. Volume and mute
 * are kept as separate fields, so they can be set before Start applies them, and muting does not
 * lose the volume.
 */
#include "game/services/SoundMgr.h"

#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/FailWith.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/SettingsMgr.h"
#include "game/services/Util.h"

namespace game {
namespace {

// Two requests this close to the cool-down count as exactly at it: game time is a sum of frame
// times, so 5.1 - 5.0 comes out a hair below 0.1.
constexpr double kTimeTolerance = 1e-9;

} // namespace

void SoundMgr::Start()
{
    engine::AudioSource& music = CreateSource("musicBg");
    music.SetLoop(true);
    bgSource = &music;
    soundSource = &CreateSource("soundGo");
    // Only a switch that is off changes the flag, so a mute set through SetMusicVol before the
    // start survives a switch that is on.
    if (!SettingsMgr::Instance().OpenMusic())
        m_musicClosed = true;
    SetMusicVol(m_musicVolume, m_musicClosed);
    SetSoundVo(m_soundVolume, m_soundClosed);
}

engine::AudioSource& SoundMgr::CreateSource(const char* name)
{
    engine::GameObject& child = engine::GameObject::Create(name);
    child.GetTransform().SetParent(&GetGameObject().GetTransform(), false);
    return Util::AddMissingComponent<engine::AudioSource>(child);
}

void SoundMgr::RemapReferences(const engine::CloneMap& map)
{
    // The copy constructor copies both references as they are; without remapping, a clone would
    // keep pointing at the original's sources.
    map.Remap(soundSource);
    map.Remap(bgSource);
}

bool SoundMgr::MissingSources(const char* operation, const std::string& name) const
{
    if (soundSource && bgSource)
        return false;
    engine::Log::Error("SoundMgr.{0}({1}): the sound player has not started, nothing is played", operation, name);
    return true;
}

void SoundMgr::PlayMusic(const std::string& name)
{
    if (MissingSources("PlayMusic", name))
        return;
    engine::AudioClipPtr clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip)
        return;
    bgSource->SetClip(std::move(clip));
    bgSource->Play();
}

float SoundMgr::GetMusicLength() const
{
    const engine::AudioSource* music = bgSource.Get();
    if (!music || !music->Clip())
        return engine::FailWith(0.0f, "SoundMgr.GetMusicLength: no music clip is set");
    return static_cast<float>(music->Clip()->Length());
}

bool SoundMgr::AcceptRequest(const std::string& name, double now)
{
    const auto it = playRecord.find(name);
    if (it == playRecord.end()) {
        playRecord.emplace(name, now);
        return true;
    }
    // With a request accepted at 5.0, one at 5.05 is refused and one at 5.1 passes thanks to the
    // tolerance.
    if (now - it->second < playCD - kTimeTolerance)
        return false;
    // Refused requests leave the recorded time alone, so a steady stream still sounds: requests
    // every 0.04 s from 0 are accepted at 0, 0.12 and 0.24.
    it->second = now;
    return true;
}

void SoundMgr::PlaySound(const std::string& name)
{
    if (MissingSources("PlaySound", name))
        return;
    // Recorded before loading, so a name whose clip is missing is limited like any other.
    if (!AcceptRequest(name, engine::World::Current().GetTime().GameTime()))
        return;
    const engine::AudioClipPtr clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip)
        return;
    soundSource->PlayOneShot(clip, 1.0f);
}

void SoundMgr::SetMusicVol(float vol, bool close)
{
    // The field keeps the requested volume even when closed: with 0.6 and close set, the source
    // gets 0 while 0.6 stays here for ApplyMusicSwitch to restore.
    m_musicVolume = vol;
    m_musicClosed = close;
    if (engine::AudioSource* music = bgSource.Get())
        music->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close)
{
    m_soundVolume = vol;
    m_soundClosed = close;
    if (engine::AudioSource* sound = soundSource.Get())
        sound->SetVolume(close ? 0.0f : vol);
}

} // namespace game
