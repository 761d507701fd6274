#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/FrameClock.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/services/SoundMgr.h"
#include "tests/TestSupport.h"
#include "tests/engine/AudioTestClips.h"

namespace game::testing_sound {

// Frame times chosen by the test, so game time lands where a case wants it.
class ScriptedFrameClock final : public engine::FrameClock {
public:
    double Tick() override { return next; }
    double next = 0.0;
};

// A World with sound clips in a temporary resource folder ("cut", "gate": short; "bgm": 2.5 s;
// "crash": 1.5 s), the null audio device, a store in memory, and a "Launch" object at (3, 0, 0)
// that will carry the SoundMgr.
class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() : m_world(TakeClock())
    {
        for (const auto& [name, seconds] : {std::pair<const char*, double>{"cut", 0.1}, {"gate", 0.2},
                                            {"bgm", 2.5}, {"crash", 1.5}}) {
            const std::vector<std::uint8_t> wav = engine::testing_clips::SilentWav(seconds);
            m_folder.Write(std::filesystem::path("Sound") / (std::string(name) + ".wav"),
                           std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
        }
        m_world.Services().Provide<engine::Resources>(
            std::make_unique<engine::Resources>(std::vector<std::filesystem::path>{m_folder.Path()}));
        m_device = &static_cast<engine::NullAudioDevice&>(
            m_world.Services().Provide<engine::AudioDevice>(std::make_unique<engine::NullAudioDevice>()));
        m_store = &static_cast<engine::MemoryKeyValueStore&>(
            m_world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>()));
        m_launch = &engine::GameObject::Create("Launch");
        m_launch->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    }

    // Adds the SoundMgr and runs the frame that starts it (no game time passes).
    SoundMgr& StartSound()
    {
        SoundMgr& sound = m_launch->AddComponent<SoundMgr>();
        Frame(0.0);
        return sound;
    }

    // One frame of `seconds` real time.
    void Frame(double seconds)
    {
        m_clock->next = seconds;
        m_world.Tick();
    }

    // Frames until game time reaches `gameTime` (at time scale 1).
    void AdvanceTo(double gameTime)
    {
        while (m_world.GetTime().GameTime() < gameTime)
            Frame(std::min(0.25, gameTime - m_world.GetTime().GameTime()));
    }

    double GameTime() { return m_world.GetTime().GameTime(); }

    // The names of what the device was asked to play as effects.
    std::vector<std::string> Effects() const
    {
        std::vector<std::string> names;
        for (const engine::PlayedSound& played : m_device->Played())
            if (played.kind == engine::PlayKind::Effect)
                names.push_back(played.clip);
        return names;
    }

    testing_support::TempFolder m_folder;
    ScriptedFrameClock* m_clock = nullptr;
    engine::World m_world;
    engine::NullAudioDevice* m_device = nullptr;
    engine::MemoryKeyValueStore* m_store = nullptr;
    engine::GameObject* m_launch = nullptr;

private:
    std::unique_ptr<engine::FrameClock> TakeClock()
    {
        auto clock = std::make_unique<ScriptedFrameClock>();
        m_clock = clock.get();
        return clock;
    }
};

} // namespace game::testing_sound
