/*
 * Runs one set of tests against each key-value store, so that the in-memory and the SQLite store
 * behave alike to their callers. A parameter supplies the function that opens the store, and the
 * fixture calls it with a temporary folder before each test. The tests then work only through the
 * common interface: defaults, types, key case, deletion and grouped changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sqlite/SqliteKeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

// What every store promises, checked on each implementation.
struct StoreKind {
    const char* name;
    // Called once per test with that test's own folder, so no test sees another's keys. The memory
    // store ignores the folder.
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& folder)> open;
};

// gtest finds this by argument-dependent lookup and prints the name for a failing parameter
// instead of the struct's raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* os)
{
    *os << kind.name;
}

class KeyValueStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { m_store = GetParam().open(m_folder.Path()); }
    KeyValueStore& Store() { return *m_store; }

private:
    // Declared before the store so that it is destroyed after it: the database is closed while its
    // folder still exists.
    testing_support::TempFolder m_folder;
    std::unique_ptr<KeyValueStore> m_store;
};

TEST_P(KeyValueStoreContract, AbsentKeysReadAsTheDefault)
{
    EXPECT_FALSE(Store().HasKey("Gold"));
    EXPECT_EQ(Store().GetInt("Gold", 7), 7);
    EXPECT_EQ(Store().GetFloat("Speed", 1.5f), 1.5f);
    EXPECT_EQ(Store().GetString("Name", "none"), "none");
}

TEST_P(KeyValueStoreContract, EachTypeReadsBackWhatWasWritten)
{
    static constexpr char kRaw[] = "multi\nline \"text\" \xE4\xBD\xA0\0end";
    // The length is passed because the text holds a null character, at which a plain C string
    // would end. The subtraction drops only the literal's own terminator.
    const std::string text(kRaw, sizeof kRaw - 1);
    // The smallest int, written as a difference because 2147483648 does not fit an int literal.
    EXPECT_TRUE(Store().SetInt("i", -2147483647 - 1));
    EXPECT_TRUE(Store().SetFloat("f", 0.1f));
    EXPECT_TRUE(Store().SetString("s", text));
    EXPECT_TRUE(Store().SetString("empty", ""));
    EXPECT_EQ(Store().GetInt("i", 0), -2147483647 - 1);
    EXPECT_EQ(Store().GetFloat("f", 0.0f), 0.1f);
    EXPECT_EQ(Store().GetString("s", ""), text);
    EXPECT_TRUE(Store().HasKey("empty"));
    // An empty string is a stored value, not an absent one, so the default must not replace it.
    EXPECT_EQ(Store().GetString("empty", "default"), "");
}

TEST_P(KeyValueStoreContract, KeysKeepTheirLetterCase)
{
    Store().SetInt("level", 3);
    Store().SetInt("Level", 9);
    EXPECT_EQ(Store().GetInt("level", 0), 3);
    EXPECT_EQ(Store().GetInt("Level", 0), 9);
    EXPECT_FALSE(Store().HasKey("LEVEL"));
}

TEST_P(KeyValueStoreContract, AReadOfAnotherTypeGivesTheDefault)
{
    Store().SetString("Gold", "12");
    // Nothing is converted: the text "12" does not read as a number, and further down the int 12
    // reads neither as a string nor as a float.
    EXPECT_EQ(Store().GetInt("Gold", -1), -1);
    Store().SetInt("Gold", 12);
    EXPECT_EQ(Store().GetString("Gold", "x"), "x");
    EXPECT_EQ(Store().GetFloat("Gold", 0.5f), 0.5f);
    EXPECT_EQ(Store().GetInt("Gold", -1), 12) << "the last write decides the type";
}

TEST_P(KeyValueStoreContract, DeletesOneKeyOrAll)
{
    Store().SetInt("a", 1);
    Store().SetInt("b", 2);
    EXPECT_TRUE(Store().DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(Store().DeleteKey("never there"));
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_TRUE(Store().HasKey("b"));
    EXPECT_TRUE(Store().DeleteAll());
    EXPECT_FALSE(Store().HasKey("b"));
    EXPECT_EQ(Store().GetInt("b", 5), 5);
}

// A change gathers its writes: reads see them at once, a change inside it joins it, and the
// outermost commit keeps them all.
TEST_P(KeyValueStoreContract, AChangeIsReadAtOnceAndKeptWhole)
{
    // Written before the change starts, so that the inner change has a stored key to delete.
    Store().SetInt("kept", 1);
    {
        KeyValueStore::Change change(Store());
        EXPECT_TRUE(Store().SetInt("Gold", 10));
        {
            KeyValueStore::Change inner(Store());
            // The read must see the outer change's uncommitted 10 for the sum to become 15.
            Store().SetInt("Gold", Store().GetInt("Gold", 0) + 5);
            Store().DeleteKey("kept");
            EXPECT_TRUE(inner.Commit()) << "an inner change commits with the outer one";
        }
        EXPECT_EQ(Store().GetInt("Gold", 0), 15);
        EXPECT_FALSE(Store().HasKey("kept"));
        EXPECT_TRUE(change.Commit());
        EXPECT_TRUE(change.Commit()) << "a second commit does nothing";
    }
    EXPECT_EQ(Store().GetInt("Gold", 0), 15);
    EXPECT_FALSE(Store().HasKey("kept"));
    {
        KeyValueStore::Change change(Store());
        // Order within a change counts: the key set after this deletion survives it, while "Gold"
        // from the earlier change goes.
        Store().DeleteAll();
        Store().SetInt("after", 2);
        EXPECT_FALSE(Store().HasKey("Gold"));
    }  // the end of the scope commits
    EXPECT_FALSE(Store().HasKey("Gold"));
    EXPECT_EQ(Store().GetInt("after", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreContract,
    ::testing::Values(StoreKind{"Memory", [](const auto&) { return std::make_unique<MemoryKeyValueStore>(); }},
                      StoreKind{"Sqlite",
                                [](const std::filesystem::path& folder) { return OpenSqliteStore(folder / "kv.db"); }}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace engine
