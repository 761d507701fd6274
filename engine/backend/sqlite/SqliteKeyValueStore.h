#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sqlite/SqliteStatement.h"
#include "engine/storage/KeyValueMap.h"
#include "engine/storage/KeyValueStore.h"

struct sqlite3;

namespace engine {

// Opens the store kept in `file` (made when missing, with its folder). A file that is damaged or
// cannot be opened is kept aside under a time-stamped name, an error line says so, and the store
// starts empty. When no file can be used at all, the values live in memory for this run. Never
// returns nullptr.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& file);

// The store on an SQLite database: one table, one row per key, each write its own committed
// transaction (WAL journal, synchronous=NORMAL: a killed process loses no write that returned).
// Reads come from a write-through cache, so they never touch the disk; a write by another
// process on the same file is therefore seen at the next open, not before.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    enum class Fault {
        None,
        Damaged,      // the file is not a database, fails its check, or cannot be opened at all
        Unavailable,  // busy, out of space or memory, an I/O error: the file may be sound
    };
    struct Opened {
        std::unique_ptr<SqliteKeyValueStore> store;  // set when Fault::None
        Fault fault = Fault::None;
        std::string error;
    };
    // Opens or creates the database in `file` and loads it into the cache; touches no file on failure.
    static Opened Open(const std::filesystem::path& file);

    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;
    ~SqliteKeyValueStore() override;

    int GetInt(std::string_view key, int defaultValue) const override { return m_cache.GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const override
    {
        return m_cache.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override
    {
        return m_cache.GetString(key, defaultValue);
    }
    bool HasKey(std::string_view key) const override { return m_cache.Has(key); }
    KeyValueMap Snapshot() const override { return m_cache; }

    bool SetInt(std::string_view key, int value) override { return Upsert(key, value); }
    bool SetFloat(std::string_view key, float value) override { return Upsert(key, value); }
    bool SetString(std::string_view key, std::string_view value) override { return Upsert(key, std::string(value)); }
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;

    const std::filesystem::path& File() const { return m_file; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

    SqliteKeyValueStore(std::filesystem::path file, Database db);
    // Prepares the statements and fills the cache; an empty text on success, else why not.
    std::string Load(int& resultCode);
    bool Upsert(std::string_view key, KeyValueMap::Value value);
    // Runs a statement prepared for writing; false after an error line.
    bool RunWrite(const SqliteStatement& statement, std::string_view what, std::string_view key);

    std::filesystem::path m_file;
    Database m_db;  // declared before the statements: they are finalized first
    SqliteStatement m_upsert;
    SqliteStatement m_delete;
    SqliteStatement m_deleteAll;
    KeyValueMap m_cache;
};

} // namespace engine
