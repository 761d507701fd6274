/*
 * Exercises the SQLite key-value store through its public calls and through the files it leaves on
 * disk. Most cases prepare a file in a temporary folder, open a store on it, and judge the outcome
 * by the values read back, the captured log lines and what KeptAside finds beside the file.
 * Closing a store before opening the next one matters throughout, because it shows that a value
 * came from the file and not from a live connection. Cases about locks, failing writes and sudden
 * death use a second SQLite connection or a forked child, with a pipe or an exit code carrying the
 * child's news to the parent.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/backend/sqlite/SqliteKeyValueStore.h"
#include "engine/core/Log.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

std::string ReadBytes(const std::filesystem::path& file)
{
    // A file that cannot be opened reads as an empty string, so comparing it with non-empty
    // contents fails instead of throwing.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    // The temporary stream replaces the old contents and closes at the end of the statement, so a
    // store opened next sees all the bytes.
    std::ofstream(file, std::ios::binary) << bytes;
}

bool IsJournal(const std::string& name)
{
    // The size test has to come first: the subtraction is unsigned and would wrap for a name
    // shorter than the suffix, and compare would then throw. For "kv.db-wal" it compares the 4
    // characters from position 5.
    for (const std::string suffix : {"-wal", "-shm", "-journal"})
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return false;
}

std::set<std::string> FilesIn(const std::filesystem::path& folder)
{
    // A set makes the result independent of the order in which the folder is listed, which is
    // unspecified.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The database files beside `file` that the store moved aside (their journals not counted).
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file)
{
    std::vector<std::filesystem::path> found;
    // For kv.db the prefix is "kv.db.damaged-". What follows it is left open, so the tests do not
    // depend on how the store tells several kept files apart.
    const std::string prefix = file.filename().string() + ".damaged-";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // With start position 0, rfind can match only at the beginning of the name. A journal
        // moved along with its database shares the prefix, hence the second test.
        if (name.rfind(prefix, 0) == 0 && !IsJournal(name))
            found.push_back(entry.path());
    }
    // Folder listings come in no fixed order; sorting makes the indices repeatable from run to
    // run.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(SqliteKeyValueStore, KeepsEveryTypeAcrossReopening)
{
    testing_support::TempFolder temp;
    // Nothing here makes the folder "sub"; opening the store has to create it.
    const auto file = temp / "sub" / "kv.db";
    {
        auto store = OpenSqliteStore(file);
        store->SetInt("Gold", 140);
        store->SetFloat("Volume", 0.75f);
        store->SetString("LastSignedTime", "2027-02-28 00:00:00");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        // Checked while the store is open, since SQLite normally deletes the WAL file when the
        // last connection closes.
        EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal")) << "the store writes through a WAL journal";
    }
    auto store = OpenSqliteStore(file);
    EXPECT_EQ(store->GetInt("Gold", 0), 140);
    // 0.75 has an exact binary form, so the float can be compared for equality after its trip
    // through the file.
    EXPECT_EQ(store->GetFloat("Volume", 0.0f), 0.75f);
    EXPECT_EQ(store->GetString("LastSignedTime", ""), "2027-02-28 00:00:00");
    EXPECT_FALSE(store->HasKey("gone"));
    // A key that holds another type answers with the caller's default; the number is not turned
    // into "140".
    EXPECT_EQ(store->GetString("Gold", "int stays int"), "int stays int");
}

TEST(SqliteKeyValueStore, TwoStoresOnOneFileSeeTheOthersCommittedWritesAfterReopening)
{
    testing_support::TempFolder temp;
    auto first = OpenSqliteStore(temp / "kv.db");
    // Both connections stay open while each writes, so neither may keep the file locked between
    // its writes.
    auto second = OpenSqliteStore(temp / "kv.db");
    EXPECT_TRUE(first->SetInt("a", 1));
    EXPECT_TRUE(second->SetInt("b", 2));
    first.reset();
    second.reset();
    auto again = OpenSqliteStore(temp / "kv.db");
    EXPECT_EQ(again->GetInt("a", 0), 1);
    EXPECT_EQ(again->GetInt("b", 0), 2);
}

struct DamageCase {
    const char* label;
    std::string bytes;
};

// Google Test finds this function by argument type when it prints a parameter; a failure then
// shows the short label, not thousands of raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.label;
}

// A database with a sound header whose pages are overwritten with noise.
std::string ValidHeaderGarbagePages()
{
    testing_support::TempFolder temp;
    {
        // The inner scope closes the store before the file is opened again and read.
        auto store = OpenSqliteStore(temp / "src.db");
        for (int i = 0; i < 200; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'x'));
    }
    // Fold the journal into the main file by opening and closing once more.
    OpenSqliteStore(temp / "src.db").reset();
    // The bytes are read into memory here because the folder goes away with `temp` when the
    // function returns.
    std::string bytes = ReadBytes(temp / "src.db");
    // The first 4096 bytes stay intact, SQLite's 100-byte header among them, while 200 values of
    // 200 characters make the file much longer than that. The noise is the same in each run: index
    // 4096 gives 0, 4097 gives 131, and the pattern repeats every 256 bytes.
    for (std::size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 131) & 0xff);
    return bytes;
}

class SqliteDamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SqliteDamagedFile, IsKeptAsideUnchangedAndTheStoreStartsEmpty)
{
    testing_support::TempFolder temp;
    const auto file = temp / "kv.db";
    WriteBytes(file, GetParam().bytes);

    // The capture has to exist before the store is opened, because the lines it looks for are
    // written during the opening.
    LogCapture log;
    auto store = OpenSqliteStore(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be used")) << GetParam().label;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "starts with default values"));
    EXPECT_EQ(store->GetInt("Gold", 0), 0);
    EXPECT_TRUE(store->SetInt("Gold", 5));

    const auto aside = KeptAside(file);
    // Fatal on purpose: aside[0] is read next and must exist.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), GetParam().bytes) << "the damaged file is kept as it was";

    // Closing first makes the next line read the value from the new file through a fresh
    // connection.
    store.reset();
    EXPECT_EQ(OpenSqliteStore(file)->GetInt("Gold", 0), 5) << "the new file is a working store";
}

// The last case passes its length because the text holds a zero byte, where a plain conversion
// would stop after 15 characters. The 18 bytes are those 15, the zero, 0x10 and the literal's own
// terminator, far short of a full header. Tests are named by index, as the labels contain spaces,
// which test names may not.
INSTANTIATE_TEST_SUITE_P(Files, SqliteDamagedFile,
                         ::testing::Values(DamageCase{"text", "this is not a database, just some text\n"},
                                           DamageCase{"binary noise", std::string(8192, '\x5a')},
                                           DamageCase{"header then noise", ValidHeaderGarbagePages()},
                                           DamageCase{"truncated header", std::string("SQLite format 3\0\x10", 18)}),
                         [](const auto& param) { return std::to_string(param.index); });

TEST(SqliteKeyValueStore, ASecondDamagedFileGetsItsOwnName)
{
    testing_support::TempFolder temp;
    const auto file = temp / "kv.db";
    WriteBytes(file, "first damage");
    // Opening alone moves the damaged file aside; the new store is closed at once.
    OpenSqliteStore(file).reset();
    // The fresh database and its journals have to go before the second damaged file is written, or
    // a leftover journal would lie beside it. Removing a file that is absent only returns false,
    // so it does not matter which journals are still there.
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    WriteBytes(file, "second damage");
    OpenSqliteStore(file).reset();

    const auto aside = KeptAside(file);
    ASSERT_EQ(aside.size(), 2u);
    // Compared as a set, because the sorted names need not tell which damage came first.
    std::set<std::string> contents{ReadBytes(aside[0]), ReadBytes(aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first damage", "second damage"})) << "nothing was overwritten";
}

TEST(SqliteKeyValueStore, TheJournalOfADamagedFileGoesAsideWithIt)
{
    testing_support::TempFolder temp;
    const auto file = temp / "kv.db";
    WriteBytes(file, "damaged");
    WriteBytes(file.string() + "-wal", "journal of the damaged file");
    OpenSqliteStore(file)->SetInt("a", 1);

    const auto aside = KeptAside(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), "damaged");
    // The journal must carry the new database name plus "-wal", the name under which SQLite looks
    // for it.
    const std::filesystem::path journal = aside[0].string() + "-wal";
    EXPECT_EQ(ReadBytes(journal), "journal of the damaged file") << "the journal is kept, unchanged";
    // The new database must hold its own value, untouched by the old journal that once lay under
    // its name.
    EXPECT_EQ(OpenSqliteStore(file)->GetInt("a", 0), 1);
}

TEST(SqliteKeyValueStore, WithNoUsablePlaceEveryWriteIsRefusedAndSaysWhy)
{
    testing_support::TempFolder temp;
    // A plain file in the folder's place makes opening fail for any user, which permissions would
    // not do for root.
    WriteBytes(temp / "file", "a plain file where the folder should be");
    LogCapture log;
    auto store = OpenSqliteStore(temp / "file" / "kv.db");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "progress will not be kept"));
    EXPECT_FALSE(store->SetInt("Gold", 3));
    EXPECT_EQ(store->GetInt("Gold", 0), 0) << "a refused value is never read back";
    EXPECT_TRUE(store->WriteFailure().has_value());
    // The refused SetInt above adds no second line to the one from the opening.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once";
    EXPECT_EQ(ReadBytes(temp / "file"), "a plain file where the folder should be");
}

// A table layout that is not ours is no save of this game: it goes aside like a damaged file,
// and the game gets a store it can write.
class SqliteForeignLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(SqliteForeignLayout, IsKeptAsideAndANewStoreIsWritten)
{
    testing_support::TempFolder temp;
    const auto file = temp / "kv.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Not fatal, so that the connection is still closed when the statement fails.
        EXPECT_EQ(sqlite3_exec(db, GetParam(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    LogCapture log;
    auto store = OpenSqliteStore(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a save of this game")) << GetParam();
    EXPECT_EQ(KeptAside(file).size(), 1u);
    EXPECT_TRUE(store->SetInt("Gold", 5));
    EXPECT_FALSE(store->WriteFailure());
    store.reset();
    EXPECT_EQ(OpenSqliteStore(file)->GetInt("Gold", 0), 5);
}

// Each case is a sound SQLite file, so only its layout can be the reason for refusing it: other
// column names, no primary key, a view in place of the table, and a table under another name.
INSTANTIATE_TEST_SUITE_P(Layouts, SqliteForeignLayout,
                         ::testing::Values("CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2)",
                                           "CREATE TABLE kv (key TEXT, value)",
                                           "CREATE TABLE t (x); CREATE VIEW kv AS SELECT x AS key, x AS value FROM t",
                                           "CREATE TABLE other (key TEXT PRIMARY KEY, value)"),
                         [](const auto& param) { return std::to_string(param.index); });

// Opened only for reading, the store shows what the file holds and refuses every write: reads
// never see a refused value.
TEST(SqliteKeyValueStore, ReadOnlyItReadsTheValuesAndRefusesEveryWrite)
{
    testing_support::TempFolder temp;
    const auto file = temp / "kv.db";
    OpenSqliteStore(file)->SetInt("Gold", 140);
    // Taken after the writing store has closed, so the value is already in the main file and not
    // in a journal.
    const std::string before = ReadBytes(file);
    auto opened = SqliteKeyValueStore::Open(file, SqliteKeyValueStore::Access::ReadOnly);
    ASSERT_TRUE(opened.store) << opened.error;
    KeyValueStore& store = *opened.store;
    EXPECT_EQ(store.GetInt("Gold", 0), 140);
    EXPECT_FALSE(store.SetInt("Gold", 999));
    EXPECT_EQ(store.GetInt("Gold", 0), 140);
    EXPECT_TRUE(store.WriteFailure().has_value());
    // The store is closed before the comparison, so anything it might write or leave behind on
    // closing is caught too.
    opened.store.reset();
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(FilesIn(temp.Path()), std::set<std::string>{"kv.db"}) << "nothing is made beside a file only read";
}

TEST(SqliteKeyValueStore, AnEmptyFileIsANewDatabaseNotADamagedOne)
{
    testing_support::TempFolder temp;
    // SQLite treats a file of zero bytes as a new, empty database.
    WriteBytes(temp / "kv.db", "");
    LogCapture log;
    OpenSqliteStore(temp / "kv.db")->SetInt("a", 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(KeptAside(temp / "kv.db").empty());
}

// Another process holds the whole file locked (as a writer in the middle of a transaction
// would): the store cannot read it, but nothing says it is damaged, so it is left alone.
TEST(SqliteKeyValueStore, AFileLockedByAnotherProcessIsNotMovedAside)
{
    testing_support::TempFolder temp;
    const auto file = temp / "kv.db";
    OpenSqliteStore(file)->SetInt("Gold", 77);
    const std::string before = ReadBytes(file);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The store above is already closed: an SQLite connection must not be carried across a fork. A
    // child is needed because record locks never conflict within one process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        const int fd = open(file.c_str(), O_RDWR);
        struct flock lock {};
        // Start and length stay zero from the braces, which with SEEK_SET covers the file from its
        // first byte to its end, whatever its size.
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const char ready = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        if (write(fds[1], &ready, 1) != 1)
            _exit(1);
        // The lock lasts as long as the child does, so it only waits to be killed. _exit keeps it
        // from running the parent's test code and exit handlers.
        pause();
        _exit(0);
    }
    // With this end closed, a child that dies early makes the read below return 0 instead of
    // blocking forever.
    close(fds[1]);
    char ready = 0;
    // Blocks until the child reports, so the store is sure to meet the lock.
    ASSERT_EQ(read(fds[0], &ready, 1), 1);
    close(fds[0]);
    ASSERT_EQ(ready, 'y');

    {
        LogCapture log;
        auto store = OpenSqliteStore(file);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "progress will not be kept"));
        // This wording belongs to damaged files; a locked one must not be reported that way.
        EXPECT_FALSE(log.Contains(LogLevel::Error, "could not be used"));
        EXPECT_FALSE(store->SetInt("Gold", 1));
    }
    kill(child, SIGKILL);
    // Once the child is reaped its lock is gone, and the file can be read and opened again.
    waitpid(child, nullptr, 0);

    EXPECT_TRUE(KeptAside(file).empty());
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(OpenSqliteStore(file)->GetInt("Gold", 0), 77) << "once free, the file is used again";
}

// In a child whose files may not grow (as on a full disk), a batch cannot be kept: the store
// says so with false and one error line, and reads go on seeing the old values, none of the batch.
TEST(SqliteKeyValueStore, ABatchThatCannotBeKeptIsRefusedWhole)
{
    testing_support::TempFolder temp;
    const auto file = temp / "kv.db";
    OpenSqliteStore(file)->SetInt("Gold", 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the size limit raises SIGXFSZ, which would end the child. Ignored, it lets
        // the write fail with an error that reaches SQLite.
        signal(SIGXFSZ, SIG_IGN);
        auto store = OpenSqliteStore(file);
        // Measured after the opening, so the journal exists and the opening itself runs without a
        // limit. From then on, no write of the child may reach past this many bytes in any file.
        const std::uintmax_t used = std::filesystem::file_size(file.string() + "-wal");
        const rlimit limit{used, used};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(10);
        LogCapture log;
        KeyValueBatch batch;
        // The small change goes first: were the batch kept in part, Gold would read 2 although the
        // 1,048,576 characters of "big" do not fit.
        batch.Set("Gold", 2);
        batch.Set("big", std::string(1 << 20, 'x'));
        if (store->Apply(batch))
            _exit(11);
        if (!log.Contains(LogLevel::Error, "progress from now on will not be kept"))
            _exit(12);
        if (store->HasKey("big") || store->GetInt("Gold", 0) != 1)
            _exit(13);
        // A second refused write must not add a second error line.
        if (store->SetString("big2", std::string(1 << 20, 'y')) || log.Count(LogLevel::Error) != 1)
            _exit(14);
        if (!store->WriteFailure())
            _exit(15);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False when a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: reported as kept, 12: no error line, 13: a refused "
                                         "value is read, 14: said twice, 15: no failure reported";
    // The limit applied to the child only, so the parent can open the file normally and see what
    // was really kept.
    auto store = OpenSqliteStore(file);
    EXPECT_FALSE(store->HasKey("big"));
    EXPECT_EQ(store->GetInt("Gold", 0), 1);
}

// Another program holds the write lock: a write does not wait for it but is queued (and read
// back), and is kept, in order, once the file is free. Only kept writes count as commits (what
// the page copies to the browser's storage).
TEST(SqliteKeyValueStore, WritesToAFileHeldByAnotherProgramWaitAndAreKeptInOrder)
{
    testing_support::TempFolder temp;
    const auto file = temp / "kv.db";
    auto opened = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    SqliteKeyValueStore& store = *opened.store;
    store.SetInt("Gold", 1);
    // The baseline for the counts below: setting up the new database is not counted, only the
    // write.
    EXPECT_EQ(store.Commits(), 1u);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_TRUE(store.SetInt("Gold", 2));
        EXPECT_TRUE(store.SetInt("Gold", 3));
        EXPECT_TRUE(store.DeleteKey("Gold"));
        EXPECT_TRUE(store.SetInt("Gold", 4));
        // Each call waits as its own entry, the deletion included, although all four concern one
        // key.
        EXPECT_EQ(store.WaitingWrites(), 4u);
        EXPECT_EQ(store.GetInt("Gold", 0), 4) << "reads see the writes that wait";
        store.RetryWaitingWrites();
        EXPECT_EQ(store.WaitingWrites(), 4u);
        EXPECT_EQ(store.Commits(), 1u) << "a write that waits is not in the file yet";
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "the wait is said once";
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The other program has let go, so the queue can be written out: 1 commit before plus 4 now
    // makes 5.
    store.FinishWaitingWrites();
    EXPECT_EQ(store.WaitingWrites(), 0u);
    EXPECT_EQ(store.Commits(), 5u);
    EXPECT_FALSE(store.WriteFailure());
    opened.store.reset();
    EXPECT_EQ(OpenSqliteStore(file)->GetInt("Gold", 0), 4);
}

// Writes still waiting when the store closes get a last, longer chance; if the file stays held,
// the loss is reported.
TEST(SqliteKeyValueStore, WritesStillWaitingAtTheEndAreReportedLost)
{
    testing_support::TempFolder temp;
    const auto file = temp / "kv.db";
    auto opened = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    opened.store->SetInt("Gold", 2);
    LogCapture log;
    // Closing makes the last attempt and reports the loss, so the capture has to be in place
    // before it.
    opened.store.reset();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1 changes were still waiting for the file"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(OpenSqliteStore(file)->HasKey("Gold"));
}

// The child writes key i = i for i = 0, 1, ... and reports each write that returned through the
// pipe; the parent kills it mid-stream and checks that every reported write survived.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd)
{
    // The child opens its own connection here, after the fork.
    auto store = OpenSqliteStore(file);
    for (int i = 0; i < 1'000'000; ++i) {
        if (!store->SetInt("k" + std::to_string(i), i))
            _exit(3);
        // The report follows the write it stands for, so a number in the pipe means that SetInt
        // had already returned. An int is small enough for a pipe to take it whole or not at all.
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            _exit(4);
    }
    _exit(0);
}

TEST(SqliteKeyValueStore, AKilledWriterLosesNoWriteThatReturned)
{
    testing_support::TempFolder temp;
    const auto file = temp / "kv.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // No connection exists in this process before the fork: the child opens its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(file, fds[1]);
    }
    // While the parent held this end open, the second reading loop would never meet the end of the
    // pipe.
    close(fds[1]);

    std::vector<int> reported;
    int value = 0;
    // Stops after 300 reports, with the child still writing.
    while (reported.size() < 300 && read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        reported.push_back(value);
    kill(child, SIGKILL);
    // Reports already in the pipe when the child died count too.
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        reported.push_back(value);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Fails if the child had ended by itself, for instance with code 3 for a refused write.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was killed mid-stream";
    ASSERT_GE(reported.size(), 300u);

    LogCapture log;
    auto store = OpenSqliteStore(file);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the killed writer left a sound database";
    for (std::size_t i = 0; i < reported.size(); ++i) {
        // Reports arrive in order without gaps, so the index is also the key's number.
        ASSERT_EQ(reported[i], static_cast<int>(i));
        // The default of -1 is never written, so a missing key cannot pass for a value, not even
        // k0, which holds 0.
        ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), static_cast<int>(i)) << "write " << i << " was lost";
    }
    EXPECT_TRUE(KeptAside(file).empty());
}

} // namespace
} // namespace engine
