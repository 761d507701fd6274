/*
 * Checks what LocalSave reads and writes: the exact key of a value, its default on a fresh
 * install, its round trip and its survival of a reopened store. LocalSave is called through static
 * functions, so a test first builds a world with the services it needs, then compares the facade's
 * answer with what the store holds. The per-key cases are closures from EveryKey(), run against a
 * memory and an Sqlite store once SaveWorld exists. Later tests cover stored booleans, derived
 * keys, yesterday's date and a world given no store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/backend/sqlite/SqliteKeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FixedClock.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/services/LocalSave.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

enum class TestTaskType { Nothing, SignInDay };

std::string_view ToString(TestTaskType type)
{
    return type == TestTaskType::SignInDay ? "SignInDay" : "Nothing";
}

// A local wall-clock reading of 2027-03-01 08:30:00.
std::unique_ptr<engine::FixedClock> MarchFirstClock()
{
    auto clock = std::make_unique<engine::FixedClock>(engine::Clock::TimePoint{}, std::chrono::hours(1));
    clock->SetLocal(engine::DateTime{2027, 3, 1, 8, 30, 0});
    return clock;
}

enum class StoreKind { Memory, Sqlite };

// A world with a store (and a device clock) of the kind asked for; Reopen() starts the store
// afresh from its file, as the next launch would.
class SaveWorld {
public:
    // Reopen() branches on m_kind, so it has to be set before the body runs. The clock is there
    // for the LastSignedTime default, which is worked out from its date.
    explicit SaveWorld(StoreKind kind) : m_kind(kind)
    {
        m_world.Services().Provide<engine::Clock>(MarchFirstClock());
        Reopen();
    }
    void Reopen()
    {
        if (m_kind == StoreKind::Memory) {
            // A memory store has no file to come back from, so the one already provided is kept; a
            // new one would lose the values read after Reopen().
            if (!m_world.Services().Get<engine::KeyValueStore>())
                m_world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
            return;
        }
        // The argument is evaluated first, so the file is opened again while the previous store is
        // still provided; written values must be readable from it by then.
        m_world.Services().Provide<engine::KeyValueStore>(engine::OpenSqliteStore(m_folder / "bladerow.db"));
    }
    // Looked up on each call because Reopen() provides another Sqlite store; do not hold the
    // reference across it.
    engine::KeyValueStore& Store() { return *m_world.Services().Get<engine::KeyValueStore>(); }

private:
    // Members are destroyed in reverse order, so the world and the store it owns go before the
    // folder with the store's file.
    testing_support::TempFolder m_folder;
    engine::World m_world;
    StoreKind m_kind;
};

// One stored value: its exact key, what it reads on a fresh install, and a write of another
// value with what the store then holds under the key.
struct KeyCase {
    const char* label;
    std::string key;
    std::function<std::string()> read;
    std::function<void()> write;
    std::string fresh;
    std::string written;
    std::optional<int> storedInt;             // integers and booleans
    std::optional<std::string> storedString;  // texts
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.label;
}

// Brings int, bool and string readers to one type, so one test body can compare them. The branch
// must be if constexpr, as std::to_string takes no string; a bool is promoted to int, so true
// becomes "1".
template <class F>
std::function<std::string()> Text(F read)
{
    return [read] {
        if constexpr (std::is_same_v<decltype(read()), std::string>)
            return read();
        else
            return std::to_string(read());
    };
}

// The written number must differ from the fresh one, or a write that did nothing would pass: Gold
// reads "0", then "140" with 140 stored.
KeyCase IntCase(const char* label, std::string key, int (*read)(), void (*write)(int), int fresh, int written)
{
    return {label, std::move(key), Text(read), [write, written] { write(written); }, std::to_string(fresh),
            std::to_string(written), written, std::nullopt};
}

// Writes the opposite of the default, so that the write shows. OpenMusic is true when fresh: it
// reads "1", false is written, and it then reads "0" with 0 in the store.
KeyCase BoolCase(const char* label, std::string key, std::function<bool()> read, std::function<void(bool)> write,
                 bool fresh)
{
    return {label, std::move(key), Text(read), [write, fresh] { write(!fresh); }, std::to_string(fresh),
            std::to_string(!fresh), fresh ? 0 : 1, std::nullopt};
}

// The name serves as label, key and argument. The closures keep the pointer, not a copy, so the
// characters must outlive the tests.
KeyCase TaskValueCase(const char* name)
{
    return {name, name, Text([name] { return LocalSave::TaskValue(name); }),
            [name] { LocalSave::SetTaskValue(name, 4); }, "0", "4", 4, std::nullopt};
}

// Only builds closures and reads no saved value, since GoogleTest asks for the list before a test
// has made its world.
std::vector<KeyCase> EveryKey()
{
    std::vector<KeyCase> cases = {
        IntCase("Gold", "Gold", &LocalSave::Gold, &LocalSave::SetGold, 0, 140),
        IntCase("Grade", "Grade", &LocalSave::Grade, &LocalSave::SetGrade, 1, 3),
        IntCase("Level", "level", &LocalSave::Level, &LocalSave::SetLevel, 1, 5),
        IntCase("LogLevel", "LogLevel", &LocalSave::LogLevel, &LocalSave::SetLogLevel, 1, 12),
        IntCase("UseItemId", "UseItemID", &LocalSave::UseItemId, &LocalSave::SetUseItemId, 0, 2),
        IntCase("UseModelId", "UseModelID", &LocalSave::UseModelId, &LocalSave::SetUseModelId, 0, 6),
        IntCase("SignInDayCount", "SignInDay", &LocalSave::SignInDay, &LocalSave::SetSignInDay, 0, 4),
        BoolCase("UnLockItem12", "UnLockItemId12", [] { return LocalSave::UnLockItem(12); },
                 [](bool v) { LocalSave::SetUnLockItem(12, v); }, false),
        BoolCase("NewItem3", "NewItemId3", [] { return LocalSave::NewItem(3); },
                 [](bool v) { LocalSave::SetNewItem(3, v); }, true),
        BoolCase("TaskComplete7", "TaskComplete7", [] { return LocalSave::TaskComplete(7); },
                 [](bool v) { LocalSave::SetTaskComplete(7, v); }, false),
        BoolCase("OpenMusic", "OpenMusic", &LocalSave::OpenMusic, &LocalSave::SetOpenMusic, true),
        BoolCase("OpenVirate", "OpenVirate", &LocalSave::OpenVirate, &LocalSave::SetOpenVirate, true),
        KeyCase{"LastSignedTime", "LastSignedTime", Text(&LocalSave::LastSignedTime),
                [] { LocalSave::SetLastSignedTime("2027-03-01 00:00:00"); }, "2027-02-28 00:00:00",
                "2027-03-01 00:00:00", std::nullopt, "2027-03-01 00:00:00"},
    };
    // data() carries no length, so each entry of kTaskTypeKeys has to end in a null character, as
    // a string literal does.
    for (const std::string_view name : LocalSave::kTaskTypeKeys)
        cases.push_back(TaskValueCase(name.data()));
    return cases;
}

class LocalSaveKeys : public ::testing::TestWithParam<std::tuple<StoreKind, KeyCase>> {};

// The default and the key's absence are checked before the write, which would hide both. Asking
// the store directly under the literal key catches a facade that reads and writes the same wrong
// key.
TEST_P(LocalSaveKeys, ReadsTheDefaultThenRoundTripsUnderTheExactKey)
{
    const auto& [kind, c] = GetParam();
    SaveWorld world(kind);
    EXPECT_EQ(c.read(), c.fresh) << "a fresh install";
    EXPECT_FALSE(world.Store().HasKey(c.key)) << "reading writes nothing";

    c.write();
    EXPECT_EQ(c.read(), c.written);
    if (c.storedInt) {
        // No case writes -99, so a missing key cannot pass for a stored value.
        EXPECT_EQ(world.Store().GetInt(c.key, -99), *c.storedInt);
    }
    if (c.storedString) {
        EXPECT_EQ(world.Store().GetString(c.key, "absent"), *c.storedString);
    }

    world.Reopen();
    EXPECT_EQ(c.read(), c.written) << "the value survives the next launch";
}

INSTANTIATE_TEST_SUITE_P(EveryStoredValue, LocalSaveKeys,
                         ::testing::Combine(::testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                                            ::testing::ValuesIn(EveryKey())),
                         [](const auto& param) {
                             const StoreKind kind = std::get<0>(param.param);
                             return std::string(kind == StoreKind::Memory ? "Memory_" : "Sqlite_") +
                                    std::get<1>(param.param).label;
                         });

struct BoolCaseRead {
    std::optional<int> stored;
    bool defaultValue;
    bool expected;
};

void PrintTo(const BoolCaseRead& c, std::ostream* os)
{
    *os << (c.stored ? std::to_string(*c.stored) : std::string("absent")) << " default " << c.defaultValue;
}

class LocalSaveGetBool : public ::testing::TestWithParam<BoolCaseRead> {};

// A stored 2 or -1 reads as false even when the default is true: the default stands in for a
// missing key, not for an odd value.
TEST_P(LocalSaveGetBool, OnlyOneReadsAsTrue)
{
    const BoolCaseRead& c = GetParam();
    SaveWorld world(StoreKind::Memory);
    if (c.stored)
        world.Store().SetInt("OpenVirate", *c.stored);
    EXPECT_EQ(LocalSave::GetBool("OpenVirate", c.defaultValue), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, LocalSaveGetBool,
                         ::testing::Values(BoolCaseRead{std::nullopt, true, true},
                                           BoolCaseRead{std::nullopt, false, false}, BoolCaseRead{1, false, true},
                                           BoolCaseRead{0, true, false}, BoolCaseRead{2, true, false},
                                           BoolCaseRead{-1, true, false}));

// Writes through one form of the key and reads through another, so enum, text and number must end
// in the same string; -1 keeps its sign in "NewItemId-1".
TEST(LocalSave, KeysFromValuesAreTheirTextForms)
{
    SaveWorld world(StoreKind::Memory);
    LocalSave::SetInt(TestTaskType::SignInDay, 4);
    EXPECT_EQ(world.Store().GetInt("SignInDay", 0), 4);
    EXPECT_EQ(LocalSave::GetInt("SignInDay", 0), 4);
    EXPECT_EQ(LocalSave::GetInt(TestTaskType::SignInDay, 0), 4);
    EXPECT_EQ(LocalSave::TaskValue("SignInDay"), 4) << "the day count is the sign-in tasks' counter";

    LocalSave::SetInt(12, 7);
    EXPECT_EQ(world.Store().GetInt("12", 0), 7);
    EXPECT_EQ(LocalSave::UnLockItemKey(12), "UnLockItemId12");
    EXPECT_EQ(LocalSave::TaskCompleteKey(7), "TaskComplete7");
    EXPECT_EQ(LocalSave::NewItemKey(-1), "NewItemId-1");
}

TEST(LocalSave, TheRestOfTheFacadeForwardsToTheStore)
{
    SaveWorld world(StoreKind::Memory);
    LocalSave::SetFloat("f", 2.5f);
    LocalSave::SetString("s", "text");
    EXPECT_EQ(LocalSave::GetFloat("f", 0.0f), 2.5f);
    EXPECT_EQ(LocalSave::GetString("s", ""), "text");
    EXPECT_EQ(LocalSave::GetString("absent", "fallback"), "fallback");
    EXPECT_TRUE(LocalSave::HasKey("f"));
    LocalSave::DeleteAll();
    EXPECT_FALSE(LocalSave::HasKey("f"));
    EXPECT_FALSE(LocalSave::HasKey("s"));
}

struct YesterdayCase {
    engine::DateTime now;
    std::string yesterday;
};

void PrintTo(const YesterdayCase& c, std::ostream* os)
{
    *os << c.yesterday;
}

class LocalSaveLastSignedTimeDefault : public ::testing::TestWithParam<YesterdayCase> {};

TEST_P(LocalSaveLastSignedTimeDefault, IsYesterdaysLocalDateAtMidnight)
{
    engine::World world;
    auto clock = std::make_unique<engine::FixedClock>(engine::Clock::TimePoint{}, std::chrono::hours(-7));
    clock->SetLocal(GetParam().now);
    world.Services().Provide<engine::Clock>(std::move(clock));
    world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
    EXPECT_EQ(LocalSave::LastSignedTime(), GetParam().yesterday);
}

// Each case steps back over a month's end: to 28 February, to the leap day of 2028, and into the
// previous year. The times 00:00:30 and 23:59:59 show that the time of day is dropped.
INSTANTIATE_TEST_SUITE_P(Dates, LocalSaveLastSignedTimeDefault,
                         ::testing::Values(YesterdayCase{{2027, 3, 1, 0, 0, 30}, "2027-02-28 00:00:00"},
                                           YesterdayCase{{2028, 3, 1, 23, 59, 59}, "2028-02-29 00:00:00"},
                                           YesterdayCase{{2027, 1, 1, 12, 0, 0}, "2026-12-31 00:00:00"}));

// Both written values differ from their defaults, 0 and true, so reading them back proves they
// were kept. The log capture has to exist before the first call, as that is where the error is
// expected.
TEST(LocalSave, WithoutAStoreItKeepsValuesInMemoryAndSaysSoOnce)
{
    engine::World world;
    engine::LogCapture log;
    LocalSave::SetGold(10);
    EXPECT_EQ(LocalSave::Gold(), 10);
    LocalSave::SetOpenMusic(false);
    EXPECT_FALSE(LocalSave::OpenMusic());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No key-value store was provided"));
    EXPECT_NE(world.Services().Get<engine::KeyValueStore>(), nullptr) << "the world owns the stand-in";
}

} // namespace
} // namespace game
