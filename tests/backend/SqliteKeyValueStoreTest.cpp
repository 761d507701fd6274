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

#include "engine/backend/sqlite/SqliteKeyValueStore.h"
#include "engine/core/Log.h"
#include "tests/TestSupport.h"

namespace engine {
namespace {

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

bool IsJournal(const std::string& name)
{
    for (const std::string suffix : {"-wal", "-shm", "-journal"})
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return false;
}

// The database files beside `file` that the store moved aside (their journals not counted).
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file)
{
    std::vector<std::filesystem::path> found;
    const std::string prefix = file.filename().string() + ".damaged-";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && !IsJournal(name))
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(SqliteKeyValueStore, KeepsEveryTypeAcrossReopening)
{
    testing_support::TempFolder temp;
    const auto file = temp / "sub" / "kv.db";
    {
        auto store = OpenSqliteStore(file);
        store->SetInt("Gold", 140);
        store->SetFloat("Volume", 0.75f);
        store->SetString("LastSignedTime", "2027-02-28 00:00:00");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal")) << "the store writes through a WAL journal";
    }
    auto store = OpenSqliteStore(file);
    EXPECT_EQ(store->GetInt("Gold", 0), 140);
    EXPECT_EQ(store->GetFloat("Volume", 0.0f), 0.75f);
    EXPECT_EQ(store->GetString("LastSignedTime", ""), "2027-02-28 00:00:00");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("Gold", "int stays int"), "int stays int");
}

TEST(SqliteKeyValueStore, TwoStoresOnOneFileSeeTheOthersCommittedWritesAfterReopening)
{
    testing_support::TempFolder temp;
    auto first = OpenSqliteStore(temp / "kv.db");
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

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.label;
}

// A database with a sound header whose pages are overwritten with noise.
std::string ValidHeaderGarbagePages()
{
    testing_support::TempFolder temp;
    {
        auto store = OpenSqliteStore(temp / "src.db");
        for (int i = 0; i < 200; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'x'));
    }
    // Fold the journal into the main file by opening and closing once more.
    OpenSqliteStore(temp / "src.db").reset();
    std::string bytes = ReadBytes(temp / "src.db");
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

    LogCapture log;
    auto store = OpenSqliteStore(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be used")) << GetParam().label;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "starts with default values"));
    EXPECT_EQ(store->GetInt("Gold", 0), 0);
    EXPECT_TRUE(store->SetInt("Gold", 5));

    const auto aside = KeptAside(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), GetParam().bytes) << "the damaged file is kept as it was";

    store.reset();
    EXPECT_EQ(OpenSqliteStore(file)->GetInt("Gold", 0), 5) << "the new file is a working store";
}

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
    OpenSqliteStore(file).reset();
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    WriteBytes(file, "second damage");
    OpenSqliteStore(file).reset();

    const auto aside = KeptAside(file);
    ASSERT_EQ(aside.size(), 2u);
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
    const std::filesystem::path journal = aside[0].string() + "-wal";
    EXPECT_EQ(ReadBytes(journal), "journal of the damaged file") << "the journal is kept, unchanged";
    EXPECT_EQ(OpenSqliteStore(file)->GetInt("a", 0), 1);
}

TEST(SqliteKeyValueStore, WithNoUsablePlaceTheValuesLiveInMemoryForTheRun)
{
    testing_support::TempFolder temp;
    WriteBytes(temp / "file", "a plain file where the folder should be");
    LogCapture log;
    auto store = OpenSqliteStore(temp / "file" / "kv.db");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory for this run only"));
    store->SetInt("Gold", 3);
    EXPECT_EQ(store->GetInt("Gold", 0), 3);
    EXPECT_EQ(ReadBytes(temp / "file"), "a plain file where the folder should be");
}

TEST(SqliteKeyValueStore, AnEmptyFileIsANewDatabaseNotADamagedOne)
{
    testing_support::TempFolder temp;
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
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        const int fd = open(file.c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const char ready = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        if (write(fds[1], &ready, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    close(fds[1]);
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1);
    close(fds[0]);
    ASSERT_EQ(ready, 'y');

    {
        LogCapture log;
        auto store = OpenSqliteStore(file);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory for this run only"));
        EXPECT_FALSE(log.Contains(LogLevel::Error, "could not be used"));
        EXPECT_EQ(store->GetInt("Gold", 0), 0);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    EXPECT_TRUE(KeptAside(file).empty());
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(OpenSqliteStore(file)->GetInt("Gold", 0), 77) << "once free, the file is used again";
}

// In a child whose files may not grow (as on a full disk), a write fails: the store says so
// with false and an error line, and the process still reads what it wrote.
TEST(SqliteKeyValueStore, AWriteThatCannotBeKeptIsReportedAsAFailure)
{
    testing_support::TempFolder temp;
    const auto file = temp / "kv.db";
    OpenSqliteStore(file)->SetInt("Gold", 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        auto store = OpenSqliteStore(file);
        const std::uintmax_t used = std::filesystem::file_size(file.string() + "-wal");
        const rlimit limit{used, used};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(10);
        LogCapture log;
        const bool stored = store->SetString("big", std::string(1 << 20, 'x'));
        if (stored)
            _exit(11);
        if (!log.Contains(LogLevel::Error, "Could not store \"big\""))
            _exit(12);
        if (store->GetString("big", "").size() != (1u << 20))
            _exit(13);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: reported as stored, 12: no error line, 13: value lost";
    auto store = OpenSqliteStore(file);
    EXPECT_FALSE(store->HasKey("big"));
    EXPECT_EQ(store->GetInt("Gold", 0), 1);
}

// The child writes key i = i for i = 0, 1, ... and reports each write that returned through the
// pipe; the parent kills it mid-stream and checks that every reported write survived.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd)
{
    auto store = OpenSqliteStore(file);
    for (int i = 0; i < 1'000'000; ++i) {
        if (!store->SetInt("k" + std::to_string(i), i))
            _exit(3);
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
    close(fds[1]);

    std::vector<int> reported;
    int value = 0;
    while (reported.size() < 300 && read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        reported.push_back(value);
    kill(child, SIGKILL);
    // Reports already in the pipe when the child died count too.
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        reported.push_back(value);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was killed mid-stream";
    ASSERT_GE(reported.size(), 300u);

    LogCapture log;
    auto store = OpenSqliteStore(file);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the killed writer left a sound database";
    for (std::size_t i = 0; i < reported.size(); ++i) {
        ASSERT_EQ(reported[i], static_cast<int>(i));
        ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), static_cast<int>(i)) << "write " << i << " was lost";
    }
    EXPECT_TRUE(KeptAside(file).empty());
}

} // namespace
} // namespace engine
