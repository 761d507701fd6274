#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/backend/sqlite/SqliteStatement.h"
#include "engine/storage/KeyValueMap.h"
#include "engine/storage/KeyValueStore.h"

struct sqlite3;

namespace engine {

// Opens the store kept in `file` (made when missing, with its folder). Only a file that is not a
// database, fails its integrity check or holds tables that are not ours is kept aside under a
// time-stamped name (an error line says so) and replaced by a new one. A file that cannot be
// written (read-only, no permission, no space, held by another program) is left where it is:
// its values are read when they can be, every write is refused, and one error line says that
// progress will not be kept. Never returns nullptr.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& file);

// The store on an SQLite database: one table, one row per key, each batch its own transaction
// (WAL journal, synchronous=NORMAL: a killed process loses no write that returned). Reads come
// from memory, so they never touch the disk. When another program holds the file, a write waits
// a few milliseconds at most, then stays queued (reads see it) and is tried again on a later
// frame, in order; a write the file refuses for good is dropped, and reads see the old value.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    enum class Fault {
        None,
        Damaged,     // not a database, fails its check, or holds tables that are not ours
        Unwritable,  // read-only, no permission, busy, out of space, an I/O error: it may be sound
    };
    enum class Access { ReadWrite, ReadOnly };
    struct Opened {
        std::unique_ptr<SqliteKeyValueStore> store;  // set when Fault::None
        Fault fault = Fault::None;
        std::string error;
    };
    // Opens the database in `file` and loads its values; touches no file on failure. ReadWrite
    // makes the file and its table when missing; ReadOnly only reads, and the store it gives
    // refuses every write.
    static Opened Open(const std::filesystem::path& file, Access access = Access::ReadWrite);

    ~SqliteKeyValueStore() override;

    std::optional<std::string> WriteFailure() const override { return m_failure; }
    void RetryWaitingWrites() override;
    void FinishWaitingWrites() override;
    KeyValueMap Snapshot() const override { return m_view; }

    const std::filesystem::path& File() const { return m_file; }
    // Batches that are waiting for the file.
    std::size_t WaitingWrites() const { return m_waiting.size(); }
    // How many batches the file has taken so far: whoever copies the file elsewhere (the page
    // keeps it in the browser's storage) knows when there is something new to copy.
    std::uint64_t Commits() const { return m_commits; }
    // Whoever copies the file elsewhere cannot keep it (the browser refuses storage): writes still
    // reach the file, for this run only, and WriteFailure says why.
    void SetNotKept(std::string why)
    {
        if (!m_failure)
            m_failure = std::move(why);
    }

protected:
    const KeyValueMap::Value* Find(std::string_view key) const override { return m_view.Find(key); }
    bool Write(const KeyValueBatch& batch) override;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    enum class Outcome { Kept, Busy, Refused };

    SqliteKeyValueStore(std::filesystem::path file, Database db, Access access);
    // Reads every row (none when the file has no tables yet) and prepares the statements; an
    // empty text on success, else why not.
    std::string Load(bool empty, int& resultCode);
    // Commits the waiting batches in order until one has to wait; false when one was refused.
    bool Flush();
    Outcome Commit(const KeyValueBatch& batch);
    Outcome Run(const SqliteStatement& statement);
    void Refuse(const std::string& why);

    std::filesystem::path m_file;
    Database m_db;  // declared before the statements: they are finalized first
    Access m_access;
    SqliteStatement m_begin;
    SqliteStatement m_commit;
    SqliteStatement m_rollback;
    SqliteStatement m_upsert;
    SqliteStatement m_delete;
    SqliteStatement m_deleteAll;
    KeyValueMap m_kept;                   // what the file holds
    std::deque<KeyValueBatch> m_waiting;  // batches the file could not take yet, oldest first
    KeyValueMap m_view;                   // m_kept with the waiting batches applied: what reads see
    std::optional<std::string> m_failure;
    std::uint64_t m_commits = 0;
    std::string m_lastError;              // of the statement that just failed
    bool m_busySaid = false;
    std::chrono::steady_clock::time_point m_nextRetry{};
};

} // namespace engine
