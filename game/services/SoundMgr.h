#pragma once

#include <string>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonMonoBehavior.h"

namespace game {

// The game's sound player, on Launch's object: one looping source for the background music and
// one for short sounds, playing clips from "Sound/" by name. A burst of requests for one short
// sound plays it at most once per 0.1 s of game time.
class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
public:
    SoundMgr() = default;
    SoundMgr(const SoundMgr& other) = default;
    SoundMgr& operator=(const SoundMgr&) = delete;

    // Plays `name` as the music, from its start, looping; a missing clip leaves the music as it is.
    void PlayMusic(const std::string& name);
    // The length in seconds of the music clip; 0 (and an error line) before any music was set.
    float GetMusicLength() const;
    // Plays `name` once over other sounds, unless the same name was accepted less than 0.1 s of
    // game time ago.
    void PlaySound(const std::string& name);
    // The volume of the music: 0 when `close`, else `vol` (0 to 1). Kept for a source that does not
    // exist yet.
    void SetMusicVol(float vol, bool close);
    // The same for the short sounds.
    void SetSoundVo(float vol, bool close);
    // The music switch: silences the music, or gives it back its last volume.
    void ApplyMusicSwitch(bool open) { SetMusicVol(m_musicVolume, !open); }

    // The two sources, empty until the component has started.
    engine::AudioSource* BgSource() const { return bgSource.Get(); }
    engine::AudioSource* SoundSource() const { return soundSource.Get(); }

    // The minimum game time between two accepted requests of one short sound.
    static constexpr double kPlayCD = 0.1;

protected:
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::AudioSource& CreateSource(const char* name);
    // True (after an error line) when the sources do not exist yet.
    bool MissingSources(const char* operation, const std::string& name) const;
    // Whether a request for `name` at `now` passes the cool-down; an accepted one is recorded.
    bool AcceptRequest(const std::string& name, double now);

    engine::Ref<engine::AudioSource> soundSource;
    engine::Ref<engine::AudioSource> bgSource;
    std::unordered_map<std::string, double> playRecord;  // game time of each name's last accepted request
    double playCD = kPlayCD;
    float m_musicVolume = 1.0f;
    bool m_musicClosed = false;
    float m_soundVolume = 1.0f;
    bool m_soundClosed = false;
};

} // namespace game
