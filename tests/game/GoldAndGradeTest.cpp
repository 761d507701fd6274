/*
 * Checks the stored gold and the grade that grows with experience, together with the messages
 * posted on a change. Each test gets a fresh in-memory store, calls Init where it needs the grade,
 * writes values through the managers and compares the store, the getters and the messages that
 * MessageLog has collected. Init stands for a start of the game: calling it again rereads the
 * store.
 */
#include <any>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/GradeMgr.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

using testing_support::CaseName;
using testing_support::PrintTo;

// Records the change messages in the order they are posted: kind, then the integer values.
class MessageLog {
public:
    // Registers callbacks bound to this object's address; the destructor takes the same ones off
    // again, so a log hears messages only while it is in scope.
    MessageLog()
    {
        for (SendType type : {SendType::GoldChange, SendType::GradeChange, SendType::ExpChange})
            Send::RegisterMsg(type, Handler(type));
    }
    ~MessageLog()
    {
        for (SendType type : {SendType::GoldChange, SendType::GradeChange, SendType::ExpChange})
            Send::UnregisterMsg(type, Handler(type));
    }
    struct Entry {
        SendType type;
        std::vector<int> values;
        bool operator==(const Entry&) const = default;
    };
    const std::vector<Entry>& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    void OnGold(const Objs& objs) { Record(SendType::GoldChange, objs); }
    void OnGrade(const Objs& objs) { Record(SendType::GradeChange, objs); }
    void OnExp(const Objs& objs) { Record(SendType::ExpChange, objs); }
    // The method to bind is a template argument, so it is chosen by branches. Constructor and
    // destructor both come here, which keeps what is registered and unregistered the same.
    BroadcastCallBack Handler(SendType type)
    {
        if (type == SendType::GoldChange)
            return BroadcastCallBack::Bind<&MessageLog::OnGold>(this);
        if (type == SendType::GradeChange)
            return BroadcastCallBack::Bind<&MessageLog::OnGrade>(this);
        return BroadcastCallBack::Bind<&MessageLog::OnExp>(this);
    }
    void Record(SendType type, const Objs& objs)
    {
        Entry entry{type, {}};
        for (const std::any& value : objs)
            entry.values.push_back(std::any_cast<int>(value));
        m_entries.push_back(entry);
    }
    std::vector<Entry> m_entries;
};

class GoldAndGrade : public ::testing::Test {
protected:
    GoldAndGrade()
    {
        // Has to be in place before the managers are used, since gold, grade and experience are
        // read from and written to this store.
        m_world.Services().Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
    }
    engine::World m_world;
};

TEST_F(GoldAndGrade, AFirstStartHasNoGoldGradeOneAndThreshold200)
{
    GradeMgr& grade = GradeMgr::Instance();
    EXPECT_EQ(grade.CurGrade(), 0);  // nothing read before the start-up
    EXPECT_EQ(grade.MaxExp(), 0);
    MessageLog log;
    grade.Init();
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
    EXPECT_EQ(grade.CurGrade(), 1);
    EXPECT_EQ(grade.MaxExp(), 200);
    EXPECT_EQ(grade.CurExp(), 0);
    // Reading the stored values at start-up is not a change and posts nothing.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GoldAndGrade, WritingTheGoldStoresItAndPostsEvenWhenUnchanged)
{
    MessageLog log;
    CurrencyMgr& currency = CurrencyMgr::Instance();
    currency.SetGold(40);
    currency.SetGold(40);
    EXPECT_EQ(LocalSave::GetInt("Gold", 0), 40);
    EXPECT_EQ(log.Entries(), (std::vector<MessageLog::Entry>{{SendType::GoldChange, {40}},
                                                             {SendType::GoldChange, {40}}}));
    LocalSave::SetInt("Gold", 75);  // every read goes to the store
    EXPECT_EQ(currency.Gold(), 75);
}

// Experience is kept under a key of our own and read back at start-up; a stored value beyond
// what the grade can hold (an edited save) is cut, never turned into grades.
TEST_F(GoldAndGrade, ExperienceIsKeptAndReadBackAtStartUp)
{
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    grade.SetCurExp(150);
    // The value written replaces the 150 and is not added to it: 230 - 200 leaves 30, where adding
    // would have left 180.
    grade.SetCurExp(230);  // grade 2, 30 left over
    EXPECT_EQ(LocalSave::GetInt("Exp", -1), 30);
    EXPECT_EQ(LocalSave::GetInt("Grade", -1), 2);
    grade.Init();
    EXPECT_EQ(grade.CurGrade(), 2);
    EXPECT_EQ(grade.CurExp(), 30);
    // At grade 2 the threshold is 300, so 299 is the most that can be held: 300 and the largest
    // int are both cut to 299, and -5 is raised to 0.
    for (const auto& [stored, read] : std::vector<std::pair<int, int>>{{-5, 0}, {299, 299}, {300, 299}, {2147483647, 299}}) {
        LocalSave::SetInt("Exp", stored);
        grade.Init();
        EXPECT_EQ(grade.CurExp(), read) << stored;
        EXPECT_EQ(grade.CurGrade(), 2) << stored;
    }
}

struct ExpCase {
    const char* name;
    std::vector<int> writes;  // CurExp values written in turn, from grade 1 with 0 experience
    int grade;
    int exp;
    int maxExp;
    std::vector<MessageLog::Entry> lastMessages;  // posted by the last write
};

class Experience : public GoldAndGrade, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(Experience, ReachingTheThresholdRaisesTheGradeOncePerWrite)
{
    const ExpCase& c = GetParam();
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    MessageLog log;
    for (int value : c.writes) {
        // Cleared before each write, so that only the messages of the last one are compared.
        log.Clear();
        grade.SetCurExp(value);
    }
    EXPECT_EQ(grade.CurGrade(), c.grade);
    EXPECT_EQ(grade.CurExp(), c.exp);
    EXPECT_EQ(grade.MaxExp(), c.maxExp);
    // Grade 1 is where a first start begins and it is not written to the store, so the fallback 0
    // comes back until the grade has risen.
    EXPECT_EQ(LocalSave::GetInt("Grade", 0), c.grade == 1 ? 0 : c.grade);
    EXPECT_EQ(log.Entries(), c.lastMessages);
}

// GradeChange carries the step and the new grade; ExpChange carries the written value minus the
// one before, what is left, and the threshold. Writing 700 leaves 700 - 200 = 500, above the new
// threshold of 300, yet the grade stops at 2. Writing 500 again is a difference of 0, but it
// raises the grade to 3 and leaves 500 - 300 = 200.
INSTANTIATE_TEST_SUITE_P(
    Writes, Experience,
    ::testing::Values(
        ExpCase{"Below", {150}, 1, 150, 200, {{SendType::ExpChange, {150, 150, 200}}}},
        ExpCase{"Past", {250}, 2, 50, 300, {{SendType::GradeChange, {1, 2}}, {SendType::ExpChange, {250, 50, 300}}}},
        ExpCase{"Exactly", {200}, 2, 0, 300, {{SendType::GradeChange, {1, 2}}, {SendType::ExpChange, {200, 0, 300}}}},
        ExpCase{"FarPast", {700}, 2, 500, 300, {{SendType::GradeChange, {1, 2}}, {SendType::ExpChange, {700, 500, 300}}}},
        ExpCase{"FarPastThenAgain", {700, 500}, 3, 200, 400,
                {{SendType::GradeChange, {1, 3}}, {SendType::ExpChange, {0, 200, 400}}}}),
    CaseName<ExpCase>);

TEST_F(GoldAndGrade, WritingTheSameGradeStoresItAndPostsNoDifference)
{
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    MessageLog log;
    grade.SetCurGrade(1);
    // Unlike Init, an explicit write stores even grade 1, and the message then has 0 as its step.
    EXPECT_EQ(LocalSave::GetInt("Grade", 0), 1);
    EXPECT_EQ(log.Entries(), (std::vector<MessageLog::Entry>{{SendType::GradeChange, {0, 1}}}));
}

TEST_F(GoldAndGrade, TheStoredGradeIsReadAtStartUpAndExperienceStartsAtZero)
{
    LocalSave::SetInt("Grade", 4);
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    EXPECT_EQ(grade.CurGrade(), 4);
    // The threshold follows the grade: 200, 300 and 400 for grades 1 to 3 in the cases above, and
    // 500 for grade 4.
    EXPECT_EQ(grade.MaxExp(), 500);
    EXPECT_EQ(grade.CurExp(), 0);
}

TEST_F(GoldAndGrade, ExperienceAddedByMessageValueGoesOnTopAndABadValueAddsNothing)
{
    GradeMgr& grade = GradeMgr::Instance();
    grade.Init();
    grade.OnExpAdd(Objs{std::any(30)});
    grade.OnExpAdd(Objs{std::any(50)});
    EXPECT_EQ(grade.CurExp(), 80);
    // A float is not converted and an empty list is not an error that stops the game; both leave
    // the 80 from 30 + 50 untouched.
    grade.OnExpAdd(Objs{std::any(2.5f)});
    grade.OnExpAdd(Objs{});
    EXPECT_EQ(grade.CurExp(), 80);
}

} // namespace
} // namespace game
