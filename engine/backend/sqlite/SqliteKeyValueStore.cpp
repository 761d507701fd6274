#include "engine/backend/sqlite/SqliteKeyValueStore.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {
namespace {

// Value has no declared type, so each row keeps the storage class it was written with:
// INTEGER for int, REAL for float, TEXT for text.
constexpr std::string_view kTableSql = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr std::string_view kSelectAll = "SELECT key, value FROM kv";
constexpr std::string_view kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr std::string_view kDeleteAll = "DELETE FROM kv";
// IMMEDIATE takes the write lock at once, so a busy file is found before any row is written.
constexpr std::string_view kBegin = "BEGIN IMMEDIATE";
constexpr std::string_view kCommit = "COMMIT";
constexpr std::string_view kRollback = "ROLLBACK";
// At start-up and at the end another program may hold the file for a moment: wait for it.
constexpr int kOpenBusyTimeoutMs = 2000;
// During play a write must not hold up a frame: it waits this long, then later frames retry it.
constexpr int kFrameBusyTimeoutMs = 2;
// How often later frames try again: often enough that nothing waits long once the file is free,
// seldom enough that a file held for minutes costs next to nothing.
constexpr std::chrono::milliseconds kRetryInterval{250};

struct Step {
    int code = SQLITE_OK;
    std::string error;  // empty on success
};

Step Failed(sqlite3* db, int code)
{
    return Step{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

// Runs a statement that returns at most one text row and hands back that text.
Step QueryText(sqlite3* db, std::string_view sql, std::string& text)
{
    SqliteStatement statement;
    if (const int rc = statement.Prepare(db, sql); rc != SQLITE_OK)
        return Failed(db, rc);
    const int rc = sqlite3_step(statement.Get());
    if (rc == SQLITE_ROW) {
        const auto* value = sqlite3_column_text(statement.Get(), 0);
        text = value ? reinterpret_cast<const char*>(value) : "";
        return {};
    }
    if (rc == SQLITE_DONE) {
        text.clear();
        return {};
    }
    return Failed(db, rc);
}

// Until the file has passed its check, closing the connection must leave every file as it was:
// no checkpoint into a damaged file and no removal of its journal, which may hold its last writes.
void HoldFilesOnClose(sqlite3* db, bool hold)
{
    int flag = hold ? 1 : 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

// Our table, exactly, or a file with no table at all (a new one). Anything else is not a save of
// this game: writing our rows beside it would only hide it.
Step CheckLayout(sqlite3* db, bool& empty)
{
    std::string count;
    if (Step step = QueryText(db, "SELECT count(*) FROM sqlite_schema", count); !step.error.empty())
        return step;
    empty = count == "0";
    if (empty)
        return {};
    std::string sql;
    if (Step step = QueryText(db, "SELECT sql FROM sqlite_schema WHERE name = 'kv' AND type = 'table'", sql);
        !step.error.empty())
        return step;
    if (sql != kTableSql)
        return Step{SQLITE_NOTADB, "it holds tables that are not a save of this game"};
    return {};
}

// Checks the file before anything is written to it: a file that is no database fails here,
// unchanged.
Step Check(sqlite3* db, bool& empty)
{
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    HoldFilesOnClose(db, true);
    std::string answer;
    if (Step step = QueryText(db, "PRAGMA quick_check", answer); !step.error.empty())
        return step;
    if (answer != "ok")
        return Step{SQLITE_CORRUPT, "the integrity check says: " + answer};
    return CheckLayout(db, empty);
}

// A file that SQLite could open only for reading (a read-only file system) is read-only.
Step Configure(sqlite3* db, bool empty)
{
    if (sqlite3_db_readonly(db, "main") == 1)
        return Step{SQLITE_READONLY, "the file is read-only"};
    std::string answer;
    if (Step step = QueryText(db, "PRAGMA journal_mode=WAL", answer); !step.error.empty())
        return step;
    if (answer != "wal")
        Log::Warning("The store could not switch to the WAL journal (it uses \"{0}\")", answer);
    if (Step step = QueryText(db, "PRAGMA synchronous=NORMAL", answer); !step.error.empty())
        return step;
    if (empty)
        if (const int rc = sqlite3_exec(db, std::string(kTableSql).c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return Failed(db, rc);
    HoldFilesOnClose(db, false);
    return {};
}

// Only what shows the file itself is bad sends it aside; everything else may pass.
SqliteKeyValueStore::Fault Classify(int code)
{
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return SqliteKeyValueStore::Fault::Damaged;
    default:
        return SqliteKeyValueStore::Fault::Unwritable;
    }
}

std::optional<KeyValueMap::Value> ReadValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(statement, column);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return KeyValueMap::Value(static_cast<int>(value));
    }
    case SQLITE_FLOAT:
        return KeyValueMap::Value(static_cast<float>(sqlite3_column_double(statement, column)));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return KeyValueMap::Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
    }
    default:
        return std::nullopt;
    }
}

// Binds without copying: the value outlives the statement's run.
void BindValue(sqlite3_stmt* statement, int index, const KeyValueMap::Value& value)
{
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(statement, index, *i);
    else if (const float* f = std::get_if<float>(&value))
        sqlite3_bind_double(statement, index, static_cast<double>(*f));
    else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

void BindKey(sqlite3_stmt* statement, std::string_view key)
{
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string UtcStamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A name beside `file` that is not taken: "<name>.damaged-<UTC stamp>", then "-2", "-3", ...
std::filesystem::path FreeAsideName(const std::filesystem::path& file)
{
    const std::string base = file.filename().string() + ".damaged-" + UtcStamp();
    std::filesystem::path candidate = file.parent_path() / base;
    for (int n = 2; Exists(candidate) || Exists(candidate.string() + "-wal"); ++n)
        candidate = file.parent_path() / (base + "-" + std::to_string(n));
    return candidate;
}

// Moves the damaged file, and its journal files with it, to a free name. A stale journal left
// behind would be replayed into the new database.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error)
{
    if (!Exists(file)) {
        error = "there is no file to move aside";
        return std::nullopt;
    }
    const std::filesystem::path aside = FreeAsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = "it could not be moved aside: " + ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path journal = file.string() + suffix;
        if (Exists(journal))
            std::filesystem::rename(journal, aside.string() + suffix, ec);
    }
    return aside;
}

// The file as an SQLite URI that reads it without locks or journal: "file:/a%20b/kv.db?immutable=1".
std::string ImmutableUri(const std::filesystem::path& file)
{
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c == ' ')
            uri += fmt::format("%{0:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri + "?immutable=1";
}

bool HasJournal(const std::filesystem::path& file)
{
    return Exists(file.string() + "-wal") || Exists(file.string() + "-journal");
}

// A private folder for a copy of the save, removed with everything in it.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() = default;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

// Copies `file` and its journal into a new private folder kept in `scratch`; the copy, or nothing.
std::optional<std::filesystem::path> CopyWithJournal(const std::filesystem::path& file, ScratchFolder& scratch)
{
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "bladerow-save-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data()))
        return std::nullopt;
    scratch.path = pattern;
    const std::filesystem::path copy = scratch.path / file.filename();
    for (const char* suffix : {"", "-wal", "-journal"})
        if (const std::filesystem::path from = file.string() + suffix; Exists(from))
            if (!std::filesystem::copy_file(from, copy.string() + suffix, ec))
                return std::nullopt;
    return copy;
}

} // namespace

void SqliteKeyValueStore::DatabaseCloser::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, Database db, Access access)
    : m_file(std::move(file)), m_db(std::move(db)), m_access(access)
{
    if (access == Access::ReadOnly)
        m_failure = "the file " + m_file.string() + " cannot be written";
}

SqliteKeyValueStore::~SqliteKeyValueStore()
{
    FinishWaitingWrites();
}

void SqliteKeyValueStore::FinishWaitingWrites()
{
    if (m_waiting.empty())
        return;
    // The last chance for writes that waited: the frame budget no longer applies.
    sqlite3_busy_timeout(m_db.get(), kOpenBusyTimeoutMs);
    Flush();
    if (!m_waiting.empty())
        Refuse(fmt::format("{0} changes were still waiting for the file when the game ended", m_waiting.size()));
    m_waiting.clear();
    m_view = m_kept;
    sqlite3_busy_timeout(m_db.get(), kFrameBusyTimeoutMs);
}

SqliteKeyValueStore::Opened SqliteKeyValueStore::Open(const std::filesystem::path& file, Access access)
{
    Database db;
    bool empty = false;
    const auto openAndCheck = [&db, &empty](const std::string& name, int flags) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        db.reset(raw);
        return rc == SQLITE_OK ? Check(db.get(), empty) : Failed(raw, rc);
    };
    ScratchFolder scratch;
    Step step;
    if (access == Access::ReadWrite) {
        // A file the game may not write is never opened for writing: that connection would make a
        // journal and its index beside it, and could take writes into the journal alone, which
        // can never be folded back into the file.
        if (Exists(file) && ::access(file.c_str(), W_OK) != 0)
            return Opened{nullptr, Fault::Unwritable, "the file is read-only"};
        std::error_code ec;
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path(), ec);
        step = openAndCheck(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    } else if (!HasJournal(file)) {
        // The file alone holds every value: it is read as it stands, with no lock taken and
        // nothing made beside it.
        step = openAndCheck(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    } else {
        step = openAndCheck(file.string(), SQLITE_OPEN_READONLY);
        // Where the journal's index cannot be made (a read-only folder), the file and its journal
        // are read from a private copy, so that their last writes still show.
        if (!step.error.empty())
            if (const auto copy = CopyWithJournal(file, scratch))
                step = openAndCheck(copy->string(), SQLITE_OPEN_READONLY);
    }
    if (!step.error.empty())
        return Opened{nullptr, Classify(step.code), step.error};
    if (access == Access::ReadWrite)
        if (const Step configured = Configure(db.get(), empty); !configured.error.empty())
            return Opened{nullptr, Classify(configured.code), configured.error};
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(file, std::move(db), access));
    int code = SQLITE_OK;
    if (std::string error = store->Load(empty, code); !error.empty())
        return Opened{nullptr, Classify(code), std::move(error)};
    if (access == Access::ReadWrite)
        sqlite3_busy_timeout(store->m_db.get(), kFrameBusyTimeoutMs);
    else
        store->m_db.reset();  // every value is in memory, and nothing is written: the file is let go
    return Opened{std::move(store), Fault::None, {}};
}

std::string SqliteKeyValueStore::Load(bool empty, int& resultCode)
{
    sqlite3* db = m_db.get();
    SqliteStatement select;
    // A new file opened read-only has no table: it holds no values.
    const bool hasTable = !(empty && m_access == Access::ReadOnly);
    if (hasTable && (resultCode = select.Prepare(db, kSelectAll)) != SQLITE_OK)
        return sqlite3_errmsg(db);
    int skipped = 0;
    while (hasTable && (resultCode = sqlite3_step(select.Get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
        const std::string_view keyText(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select.Get(), 0)));
        if (auto value = ReadValue(select.Get(), 1))
            m_kept.Set(keyText, std::move(*value));
        else
            ++skipped;
    }
    if (hasTable && resultCode != SQLITE_DONE)
        return sqlite3_errmsg(db);
    resultCode = SQLITE_OK;
    if (skipped > 0)
        Log::Warning("The store {0} has {1} rows of no known type; they read as absent", m_file.string(), skipped);
    m_view = m_kept;
    if (m_access == Access::ReadOnly)
        return {};
    for (auto [statement, sql] : {std::pair{&m_begin, kBegin}, std::pair{&m_commit, kCommit},
                                  std::pair{&m_rollback, kRollback}, std::pair{&m_upsert, kUpsert},
                                  std::pair{&m_delete, kDelete}, std::pair{&m_deleteAll, kDeleteAll}}) {
        if ((resultCode = statement->Prepare(db, sql)) != SQLITE_OK)
            return sqlite3_errmsg(db);
    }
    return {};
}

bool SqliteKeyValueStore::Write(const KeyValueBatch& batch)
{
    if (m_access == Access::ReadOnly)
        return false;  // said once, when the file was opened
    m_waiting.push_back(batch);
    batch.ApplyTo(m_view);
    return Flush();
}

void SqliteKeyValueStore::RetryWaitingWrites()
{
    if (!m_waiting.empty() && std::chrono::steady_clock::now() >= m_nextRetry)
        Flush();
}

bool SqliteKeyValueStore::Flush()
{
    bool allKept = true;
    while (!m_waiting.empty()) {
        const Outcome outcome = Commit(m_waiting.front());
        if (outcome == Outcome::Busy) {
            m_nextRetry = std::chrono::steady_clock::now() + kRetryInterval;
            if (!std::exchange(m_busySaid, true))
                Log::Warning("The store {0} is held by another program; changes wait and are tried again", m_file.string());
            break;
        }
        if (outcome == Outcome::Kept) {
            m_waiting.front().ApplyTo(m_kept);
            m_waiting.pop_front();
            ++m_commits;
            continue;
        }
        Refuse(m_lastError);
        m_waiting.pop_front();
        m_view = m_kept;
        for (const KeyValueBatch& waiting : m_waiting)
            waiting.ApplyTo(m_view);
        allKept = false;
    }
    return allKept;
}

SqliteKeyValueStore::Outcome SqliteKeyValueStore::Commit(const KeyValueBatch& batch)
{
    if (const Outcome begun = Run(m_begin); begun != Outcome::Kept)
        return begun;
    Outcome outcome = Outcome::Kept;
    for (const KeyValueBatch::Write& write : batch.Writes()) {
        const SqliteStatement* statement = &m_deleteAll;
        if (write.kind == KeyValueBatch::Write::Kind::Set) {
            statement = &m_upsert;
            BindKey(statement->Get(), write.key);
            BindValue(statement->Get(), 2, write.value);
        } else if (write.kind == KeyValueBatch::Write::Kind::Delete) {
            statement = &m_delete;
            BindKey(statement->Get(), write.key);
        }
        if ((outcome = Run(*statement)) != Outcome::Kept)
            break;
    }
    if (outcome == Outcome::Kept)
        outcome = Run(m_commit);
    if (outcome != Outcome::Kept && !sqlite3_get_autocommit(m_db.get())) {
        const std::string error = m_lastError;
        Run(m_rollback);
        m_lastError = error;
    }
    return outcome;
}

SqliteKeyValueStore::Outcome SqliteKeyValueStore::Run(const SqliteStatement& statement)
{
    const int rc = sqlite3_step(statement.Get());
    Outcome outcome = Outcome::Kept;
    if (rc != SQLITE_DONE) {
        m_lastError = sqlite3_errmsg(m_db.get());
        outcome = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED ? Outcome::Busy : Outcome::Refused;
    }
    statement.Reset();
    return outcome;
}

// Said once: every later refusal has the same cause, or one the player can do nothing more about.
void SqliteKeyValueStore::Refuse(const std::string& why)
{
    if (m_failure)
        return;
    m_failure = why;
    Log::Error("Could not save to the store {0} ({1}); progress from now on will not be kept", m_file.string(), why);
}

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& file)
{
    using Store = SqliteKeyValueStore;
    Store::Opened opened = Store::Open(file);
    if (opened.store)
        return std::move(opened.store);
    if (opened.fault == Store::Fault::Damaged) {
        std::string moveError;
        if (const auto aside = MoveAside(file, moveError)) {
            Log::Error("The store {0} could not be used ({1}); it is kept as {2} and the game starts with default values",
                       file.string(), opened.error, aside->string());
            opened = Store::Open(file);
            if (opened.store)
                return std::move(opened.store);
        } else {
            opened.error += "; " + moveError;
        }
    } else if (Store::Opened readOnly = Store::Open(file, Store::Access::ReadOnly); readOnly.store) {
        Log::Error("The store {0} cannot be written ({1}); its values are read, but progress will not be kept",
                   file.string(), opened.error);
        return std::move(readOnly.store);
    }
    Log::Error("The store {0} cannot be used ({1}); the game starts with default values and progress will not be kept",
               file.string(), opened.error);
    return std::make_unique<MemoryKeyValueStore>(KeyValueMap(), "the store " + file.string() + " cannot be used");
}

} // namespace engine
