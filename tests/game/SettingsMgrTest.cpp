/*
 * Checks the two switches that SettingsMgr keeps as integers in a key-value store, and what they
 * do to the vibration motor and to the music volume. The first tests build their own engine::World
 * and put in it just the services they need, so a missing service is a case of its own. The sound
 * tests take world, store and device from SoundFixture instead. Checks go both through the
 * manager's getters and straight to the store, because the stored number is what a later launch
 * reads.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sqlite/SqliteKeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Vibration.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/services/SettingsMgr.h"
#include "tests/TestSupport.h"
#include "tests/game/SoundFixture.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing_sound::SoundFixture;
using testing_support::PrintTo;

// With a value stored, the cases take only 1 as on: 2 and -1 read false just as 0 does, so the
// getter is not a test for non-zero. An absent key reads true.
struct StoredCase {
    const char* name;
    std::optional<int> stored;  // the integer under the key, or none
    bool reads;
};

class SettingsSwitches : public ::testing::TestWithParam<StoredCase> {};

TEST_P(SettingsSwitches, ReadTheStoreWithOnAsTheDefault)
{
    const StoredCase& c = GetParam();
    for (const bool music : {true, false}) {
        SCOPED_TRACE(music ? "OpenMusic" : "OpenVirate");
        // Each pass gets its own World and store. With a shared one, the 0 stored for OpenMusic in
        // the first pass would still be there in the second and fail its check that the other
        // switch reads on.
        engine::World world;
        auto& store = world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
        SettingsMgr& settings = SettingsMgr::Instance();
        // The value is written after the manager was fetched, so the check below fails if
        // Instance() had already copied the switches.
        if (c.stored)
            store.SetInt(music ? "OpenMusic" : "OpenVirate", *c.stored);
        EXPECT_EQ(music ? settings.OpenMusic() : settings.OpenVirate(), c.reads);
        // The other switch is untouched.
        EXPECT_TRUE(music ? settings.OpenVirate() : settings.OpenMusic());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsSwitches,
                         ::testing::Values(StoredCase{"Absent", std::nullopt, true}, StoredCase{"One", 1, true},
                                           StoredCase{"Zero", 0, false}, StoredCase{"Two", 2, false},
                                           StoredCase{"MinusOne", -1, false}),
                         testing_support::CaseName<StoredCase>);

TEST(SettingsMgr, SwitchesWrittenOffStayOffInTheNextLaunch)
{
    // Declared outside the inner block, so the folder and the database file in it outlast the
    // first World.
    const testing_support::TempFolder folder;
    const auto file = folder.Path() / "store.db";
    {
        // This World ends with the block, before the second one opens the same file. What the
        // second reads can then only come from the file.
        engine::World world;
        world.Services().Provide<engine::KeyValueStore>(engine::OpenSqliteStore(file));
        SettingsMgr::Instance().SetOpenMusic(false);
        SettingsMgr::Instance().SetOpenVirate(false);
        EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
        EXPECT_FALSE(SettingsMgr::Instance().OpenVirate());
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(world.Services().Get<engine::KeyValueStore>()->GetInt("OpenMusic", -1), 0);
        EXPECT_EQ(world.Services().Get<engine::KeyValueStore>()->GetInt("OpenVirate", -1), 0);
    }
    engine::World world;
    world.Services().Provide<engine::KeyValueStore>(engine::OpenSqliteStore(file));
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
    EXPECT_FALSE(SettingsMgr::Instance().OpenVirate());
    SettingsMgr::Instance().SetOpenMusic(true);
    EXPECT_TRUE(SettingsMgr::Instance().OpenMusic());
    EXPECT_EQ(world.Services().Get<engine::KeyValueStore>()->GetInt("OpenMusic", -1), 1);
}

// Values saved on a player's device are found by these names. Under a changed key the old value
// would be missed and the switch would read as on again.
TEST(SettingsMgr, KeysAreTheStoredNames)
{
    engine::World world;
    EXPECT_EQ(SettingsMgr::Instance().MUSIC_KEY, "OpenMusic");
    EXPECT_EQ(SettingsMgr::Instance().VIRATE_KEY, "OpenVirate");
}

struct VibrateCase {
    const char* name;
    bool switchOn;
    // Whether a Vibration service is put in the world at all.
    bool service;
    bool vibrates;
};

class SettingsVibrate : public ::testing::TestWithParam<VibrateCase> {};

TEST_P(SettingsVibrate, ReachesTheMotorOnlyWhenSwitchedOn)
{
    const VibrateCase& c = GetParam();
    engine::World world;
    world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
    // Stays null in the cases without a service, which then skip the request count.
    engine::NullVibration* motor = nullptr;
    if (c.service)
        motor = &static_cast<engine::NullVibration&>(
            world.Services().Provide<engine::Vibration>(std::make_unique<engine::NullVibration>()));
    SettingsMgr::Instance().SetOpenVirate(c.switchOn);
    // Starts after the set-up, so the count below covers just the two Vibrate() calls. A missing
    // service makes Vibrate() answer false without an error line.
    LogCapture log;
    EXPECT_EQ(SettingsMgr::Instance().Vibrate(), c.vibrates);
    // The second call shows that each one reaches the motor: 2 requests when on, 0 when off.
    EXPECT_EQ(SettingsMgr::Instance().Vibrate(), c.vibrates);
    if (motor) {
        EXPECT_EQ(motor->Requests(), c.vibrates ? 2 : 0);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsVibrate,
                         ::testing::Values(VibrateCase{"OnWithMotor", true, true, true},
                                           VibrateCase{"OffWithMotor", false, true, false},
                                           VibrateCase{"OnWithoutService", true, false, false},
                                           VibrateCase{"OffWithoutService", false, false, false}),
                         testing_support::CaseName<VibrateCase>);

TEST_F(SoundFixture, MusicSwitchSilencesTheMusicAndGivesItsVolumeBack)
{
    SoundMgr& sound = StartSound();
    // A level other than full volume, so that its return further down cannot be mistaken for a
    // reset to 1.0.
    sound.SetMusicVol(0.6f, false);
    sound.PlayMusic("bgm");
    EXPECT_FLOAT_EQ(m_device->MusicVolume(), 0.6f);

    SettingsMgr::Instance().SetOpenMusic(false);
    EXPECT_FLOAT_EQ(m_device->MusicVolume(), 0.0f);
    EXPECT_EQ(m_store->GetInt("OpenMusic", -1), 0);
    EXPECT_TRUE(sound.BgSource()->IsPlaying()) << "muted, not stopped";
    // A track started while the switch is off has to stay silent too, and must not bring the 0.6
    // back.
    sound.PlayMusic("crash");
    EXPECT_FLOAT_EQ(m_device->MusicVolume(), 0.0f);

    SettingsMgr::Instance().SetOpenMusic(true);
    EXPECT_FLOAT_EQ(m_device->MusicVolume(), 0.6f);
    EXPECT_EQ(m_store->GetInt("OpenMusic", -1), 1);
}

TEST_F(SoundFixture, MusicSwitchStoredOffSilencesTheMusicFromTheStart)
{
    // Stored before StartSound(), so the player meets the switch already off when it starts.
    m_store->SetInt("OpenMusic", 0);
    SoundMgr& sound = StartSound();
    sound.PlayMusic("bgm");
    EXPECT_FLOAT_EQ(m_device->MusicVolume(), 0.0f);
    sound.PlaySound("cut");  // short sounds are not the music
    ASSERT_FALSE(m_device->Played().empty());
    EXPECT_FLOAT_EQ(m_device->Played().back().volume, 1.0f);
    // No volume was set in this test, so switching on gives the full 1.0.
    SettingsMgr::Instance().SetOpenMusic(true);
    EXPECT_FLOAT_EQ(m_device->MusicVolume(), 1.0f);
}

TEST_F(SoundFixture, MusicSwitchWithoutASoundPlayerCreatesNone)
{
    SettingsMgr::Instance().SetOpenMusic(false);
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
    // Looked up by name and by type, since writing the switch must not bring a SoundMgr into being
    // as a side effect.
    EXPECT_EQ(m_world.Find("SoundMgr"), nullptr);
    EXPECT_EQ(m_world.FindObjectOfType<SoundMgr>(true), nullptr);
}

} // namespace
} // namespace game
