#include "engine/backend/sqlite/SqliteKeyValueStore.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "engine/core/FailWith.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {
namespace {

// Value has no declared type, so each row keeps the storage class it was written with:
// INTEGER for int, REAL for float, TEXT for text.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr std::string_view kSelectAll = "SELECT key, value FROM kv";
constexpr std::string_view kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr std::string_view kDeleteAll = "DELETE FROM kv";
// A second process (another instance of the game) may hold a lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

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

Step Configure(sqlite3* db)
{
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    HoldFilesOnClose(db, true);
    std::string answer;
    // The check comes first and only reads: a file that is no database fails here, unchanged.
    if (Step step = QueryText(db, "PRAGMA quick_check", answer); !step.error.empty())
        return step;
    if (answer != "ok")
        return Step{SQLITE_CORRUPT, "the integrity check says: " + answer};
    if (sqlite3_db_readonly(db, "main") == 1)
        return Step{SQLITE_READONLY, "the file cannot be written"};
    if (Step step = QueryText(db, "PRAGMA journal_mode=WAL", answer); !step.error.empty())
        return step;
    if (answer != "wal")
        Log::Warning("The store could not switch to the WAL journal (it uses \"{0}\")", answer);
    if (Step step = QueryText(db, "PRAGMA synchronous=NORMAL", answer); !step.error.empty())
        return step;
    if (const int rc = sqlite3_exec(db, std::string(kCreateTable).c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return Failed(db, rc);
    HoldFilesOnClose(db, false);
    return {};
}

SqliteKeyValueStore::Fault Classify(int code)
{
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FORMAT:
        return SqliteKeyValueStore::Fault::Damaged;
    default:
        return SqliteKeyValueStore::Fault::Unavailable;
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

} // namespace

void SqliteKeyValueStore::DatabaseCloser::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, Database db)
    : m_file(std::move(file)), m_db(std::move(db))
{
}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

SqliteKeyValueStore::Opened SqliteKeyValueStore::Open(const std::filesystem::path& file)
{
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        const Step failed = Failed(raw, rc);
        return Opened{nullptr, Classify(rc), failed.error};
    }
    if (const Step step = Configure(db.get()); !step.error.empty())
        return Opened{nullptr, Classify(step.code), step.error};
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(file, std::move(db)));
    int code = SQLITE_OK;
    if (std::string error = store->Load(code); !error.empty())
        return Opened{nullptr, Classify(code), std::move(error)};
    return Opened{std::move(store), Fault::None, {}};
}

std::string SqliteKeyValueStore::Load(int& resultCode)
{
    sqlite3* db = m_db.get();
    for (auto [statement, sql] : {std::pair{&m_upsert, kUpsert}, std::pair{&m_delete, kDelete},
                                  std::pair{&m_deleteAll, kDeleteAll}}) {
        if ((resultCode = statement->Prepare(db, sql)) != SQLITE_OK)
            return sqlite3_errmsg(db);
    }
    SqliteStatement select;
    if ((resultCode = select.Prepare(db, kSelectAll)) != SQLITE_OK)
        return sqlite3_errmsg(db);
    int skipped = 0;
    while ((resultCode = sqlite3_step(select.Get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
        const std::string_view keyText(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select.Get(), 0)));
        if (auto value = ReadValue(select.Get(), 1))
            m_cache.Set(keyText, std::move(*value));
        else
            ++skipped;
    }
    if (resultCode != SQLITE_DONE)
        return sqlite3_errmsg(db);
    resultCode = SQLITE_OK;
    if (skipped > 0)
        Log::Warning("The store {0} has {1} rows of no known type; they read as absent", m_file.string(), skipped);
    return {};
}

bool SqliteKeyValueStore::Upsert(std::string_view key, KeyValueMap::Value value)
{
    sqlite3_stmt* statement = m_upsert.Get();
    BindKey(statement, key);
    BindValue(statement, 2, value);
    const bool stored = RunWrite(m_upsert, "store", key);
    m_cache.Set(key, std::move(value));
    return stored;
}

bool SqliteKeyValueStore::DeleteKey(std::string_view key)
{
    BindKey(m_delete.Get(), key);
    m_cache.Erase(key);
    return RunWrite(m_delete, "delete", key);
}

bool SqliteKeyValueStore::DeleteAll()
{
    m_cache.Clear();
    return RunWrite(m_deleteAll, "delete", "every key");
}

bool SqliteKeyValueStore::RunWrite(const SqliteStatement& statement, std::string_view what, std::string_view key)
{
    const int rc = sqlite3_step(statement.Get());
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(m_db.get());
    statement.Reset();
    if (!error.empty())
        return FailWith(false, "Could not {0} \"{1}\" in the store {2}: {3}", what, key, m_file.string(), error);
    return true;
}

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::filesystem::path& file)
{
    SqliteKeyValueStore::Opened opened = SqliteKeyValueStore::Open(file);
    if (opened.store)
        return std::move(opened.store);
    std::string reason = opened.error;
    if (opened.fault == SqliteKeyValueStore::Fault::Damaged) {
        std::string moveError;
        if (const auto aside = MoveAside(file, moveError)) {
            Log::Error("The store {0} could not be used ({1}); it is kept as {2} and the game starts with default values",
                       file.string(), reason, aside->string());
            opened = SqliteKeyValueStore::Open(file);
            if (opened.store)
                return std::move(opened.store);
            reason = opened.error;
        } else {
            reason += "; " + moveError;
        }
    }
    Log::Error("The store {0} cannot be used ({1}); values are kept in memory for this run only", file.string(),
               reason);
    return std::make_unique<MemoryKeyValueStore>();
}

} // namespace engine
