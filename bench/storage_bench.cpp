// A stored write and a stored read through LocalSave (the game's path: the world's service
// registry, the SQLite store and its cache) against a raw prepared SQLite upsert and select on
// the same database file, in one run. Goals: write <= 1.3x raw, read <= 0.2x raw.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sqlite/SqliteKeyValueStore.h"
#include "engine/core/World.h"
#include "game/services/LocalSave.h"

namespace {

// The benchmark's database lives in a fresh folder on the disk of the working directory (or in
// $BLADEROW_BENCH_DIR), since the cost of a commit depends on the file system.
class BenchFolder {
public:
    BenchFolder()
    {
        const char* base = std::getenv("BLADEROW_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? std::filesystem::path(base) : std::filesystem::current_path()) / "storage-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~BenchFolder() { std::filesystem::remove_all(m_path); }
    std::filesystem::path File() const { return m_path / "bladerow.db"; }

private:
    std::filesystem::path m_path;
};

BenchFolder& Folder()
{
    static BenchFolder s_folder;
    return s_folder;
}

// The raw path: one connection with the store's settings and prepared statements.
class RawSqlite {
public:
    explicit RawSqlite(const std::filesystem::path& file)
    {
        sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
                           "excluded.value",
                           -1, &m_upsert, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT value FROM kv WHERE key = ?1", -1, &m_select, nullptr);
    }
    ~RawSqlite()
    {
        sqlite3_finalize(m_upsert);
        sqlite3_finalize(m_select);
        sqlite3_close_v2(m_db);
    }
    bool Write(const char* key, int value)
    {
        sqlite3_bind_text(m_upsert, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(m_upsert, 2, value);
        const bool done = sqlite3_step(m_upsert) == SQLITE_DONE;
        sqlite3_reset(m_upsert);
        return done;
    }
    int Read(const char* key, int fallback)
    {
        sqlite3_bind_text(m_select, 1, key, -1, SQLITE_STATIC);
        const int value = sqlite3_step(m_select) == SQLITE_ROW ? sqlite3_column_int(m_select, 0) : fallback;
        sqlite3_reset(m_select);
        return value;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_select = nullptr;
};

// A world with the store on the shared file, as the program sets it up.
struct GameSetUp {
    engine::World world;
    GameSetUp() { world.Services().Provide<engine::KeyValueStore>(engine::OpenSqliteStore(Folder().File())); }
};

void BM_LocalSaveWrite(benchmark::State& state)
{
    GameSetUp game;
    int value = 0;
    for (auto _ : state)
        game::LocalSave::SetGold(++value);
}

void BM_RawSqliteUpsert(benchmark::State& state)
{
    RawSqlite raw(Folder().File());
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.Write("Gold", ++value));
}

void BM_LocalSaveRead(benchmark::State& state)
{
    GameSetUp game;
    game::LocalSave::SetGold(140);
    for (auto _ : state)
        benchmark::DoNotOptimize(game::LocalSave::Gold());
}

void BM_RawSqliteSelect(benchmark::State& state)
{
    RawSqlite raw(Folder().File());
    raw.Write("Gold", 140);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.Read("Gold", 0));
}

} // namespace

// Each write pair runs back to back on the same file, then each read pair.
BENCHMARK(BM_RawSqliteUpsert)->MinTime(2.0);
BENCHMARK(BM_LocalSaveWrite)->MinTime(2.0);
BENCHMARK(BM_RawSqliteSelect);
BENCHMARK(BM_LocalSaveRead);

BENCHMARK_MAIN();
