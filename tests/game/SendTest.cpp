/*
 * Pins down how the message bus delivers: the order of handlers, duplicates, changes made while a
 * post is running, nested posts, exceptions and the payload. Receivers register their handlers
 * with the static Send functions, and each call appends "name.method" to one event list shared by
 * the fixture. A test then compares that list with the expected sequence, so order and number of
 * calls are checked together. Separate tests cover the equality of handlers, on which
 * unregistering rests, and the numbers of the message kinds.
 */
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/BroadcastCallBack.h"
#include "game/services/Send.h"
#include "game/services/SendType.h"

namespace game {
namespace {

using Events = std::vector<std::string>;

// A listener with two handler methods that note their calls; what each call does beyond that
// is up to the test. It unregisters everything on the way out, as owners do, so the bus (a
// process-wide singleton) is clean for the next test.
class Receiver {
public:
    // The list is held by reference and has to outlive the receiver.
    Receiver(Events& events, std::string name) : m_events(events), m_name(std::move(name)) {}
    // Handlers are bound to this object's address, so a copy would not own the registrations of
    // its source and could not remove them.
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver()
    {
        // The bounds match the kinds 1 to 18 listed at the end. A kind above 18 needs a higher
        // bound, or its handlers would stay on the bus pointing at a destroyed receiver. Kinds
        // that were never registered are simply ignored.
        for (int kind = 1; kind <= 18; ++kind) {
            Send::UnregisterMsg(static_cast<SendType>(kind), A());
            Send::UnregisterMsg(static_cast<SendType>(kind), B());
        }
    }

    // Builds a new callback on each call. It still matches an earlier registration because
    // callbacks compare by receiver and method.
    BroadcastCallBack A() { return BroadcastCallBack::Bind<&Receiver::OnA>(this); }
    BroadcastCallBack B() { return BroadcastCallBack::Bind<&Receiver::OnB>(this); }

    std::function<void(const Objs&)> onA;
    std::function<void(const Objs&)> onB;
    Objs lastObjs;

    void OnA(const Objs& objs)
    {
        // Copied so that a test can look at the payload after the post has returned; a later call
        // of either handler overwrites it.
        lastObjs = objs;
        // Noted before the hook runs, so whatever a nested post records comes after the call that
        // caused it, and a hook that throws still leaves its entry.
        m_events.push_back(m_name + ".A");
        if (onA)
            onA(objs);
    }
    void OnB(const Objs& objs)
    {
        lastObjs = objs;
        m_events.push_back(m_name + ".B");
        if (onB)
            onB(objs);
    }

private:
    Events& m_events;
    std::string m_name;
};

class SendBus : public ::testing::Test {
protected:
    // Declared ahead of the receivers, which keep a reference to it: members are built in this
    // order and destroyed in reverse.
    Events events;
    Receiver r1{events, "r1"};
    Receiver r2{events, "r2"};
    Receiver r3{events, "r3"};

    // Gives the calls of this one post only, as a copy that the next post does not change. If a
    // handler throws, nothing is returned and the events have to be read from the member.
    Events Post(SendType type)
    {
        events.clear();
        Send::SendMsg(type);
        return events;
    }
};

TEST_F(SendBus, CallsHandlersInTheOrderTheyWereRegistered)
{
    // r2 goes first and r1.B comes before r1.A, so sorting by receiver or by method would fail the
    // test.
    Send::RegisterMsg(SendType::TotalReset, r2.A());
    Send::RegisterMsg(SendType::TotalReset, r1.B());
    Send::RegisterMsg(SendType::TotalReset, r1.A());
    Send::RegisterMsg(SendType::StartBattle, r3.A());
    EXPECT_EQ(Post(SendType::TotalReset), (Events{"r2.A", "r1.B", "r1.A"}));
    EXPECT_EQ(Post(SendType::StartBattle), (Events{"r3.A"}));
}

TEST_F(SendBus, IgnoresADuplicateRegistration)
{
    Send::RegisterMsg(SendType::TotalReset, r1.A());
    Send::RegisterMsg(SendType::TotalReset, r2.A());
    // The repeat neither adds a second call nor moves r1.A behind r2.A.
    Send::RegisterMsg(SendType::TotalReset, r1.A());
    EXPECT_EQ(Post(SendType::TotalReset), (Events{"r1.A", "r2.A"}));
}

TEST_F(SendBus, UnregistersWithAFreshlyBuiltEqualHandlerOnly)
{
    Send::RegisterMsg(SendType::TotalReset, r1.A());
    Send::RegisterMsg(SendType::TotalReset, r2.A());
    Send::RegisterMsg(SendType::TotalReset, r1.B());
    // Bound here by hand rather than through A(), to show that equality is enough and the
    // registered object itself is not needed. r1.B has the same receiver and must stay.
    Send::UnregisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&Receiver::OnA>(&r1));
    EXPECT_EQ(Post(SendType::TotalReset), (Events{"r2.A", "r1.B"}));
    // Registered again, it goes to the end.
    Send::RegisterMsg(SendType::TotalReset, r1.A());
    EXPECT_EQ(Post(SendType::TotalReset), (Events{"r2.A", "r1.B", "r1.A"}));
}

TEST_F(SendBus, IgnoresUnregisteringWhatIsNotRegistered)
{
    engine::LogCapture capture;
    Send::UnregisterMsg(SendType::RoleChange, r1.A());  // a kind that never had a handler
    Send::RegisterMsg(SendType::GoldChange, r1.A());
    Send::UnregisterMsg(SendType::GoldChange, r1.B());
    Send::UnregisterMsg(SendType::GoldChange, r2.A());
    EXPECT_EQ(Post(SendType::GoldChange), (Events{"r1.A"}));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SendBus, AHandlerRegisteredDuringAPostIsFirstCalledByTheNext)
{
    Send::RegisterMsg(SendType::TotalReset, r1.A());
    // The hook runs in the second post too and registers r2.A again, but that is a duplicate, so
    // r2.A is still called once.
    r1.onA = [this](const Objs&) { Send::RegisterMsg(SendType::TotalReset, r2.A()); };
    EXPECT_EQ(Post(SendType::TotalReset), (Events{"r1.A"}));
    EXPECT_EQ(Post(SendType::TotalReset), (Events{"r1.A", "r2.A"}));
}

TEST_F(SendBus, AHandlerUnregisteredDuringAPostIsStillCalledByIt)
{
    Send::RegisterMsg(SendType::TotalReset, r1.A());
    Send::RegisterMsg(SendType::TotalReset, r2.A());
    Send::RegisterMsg(SendType::TotalReset, r3.A());
    // The post works from the handlers present when it began, so removing r2.A and r1.A in the
    // first call leaves all three calls in place. Only r3.A is left for the second post.
    r1.onA = [this](const Objs&) {
        Send::UnregisterMsg(SendType::TotalReset, r2.A());
        Send::UnregisterMsg(SendType::TotalReset, r1.A());  // itself, too
    };
    EXPECT_EQ(Post(SendType::TotalReset), (Events{"r1.A", "r2.A", "r3.A"}));
    EXPECT_EQ(Post(SendType::TotalReset), (Events{"r3.A"}));
}

TEST_F(SendBus, ANestedPostEndsBeforeTheOuterGoesOn)
{
    // As setting the sign-in day does: TaskValueChange, whose handler completes a task, whose
    // handler unlocks an item; only then the next handler of the outer post.
    Send::RegisterMsg(SendType::TaskValueChange, r1.A());
    Send::RegisterMsg(SendType::TaskValueChange, r3.A());
    Send::RegisterMsg(SendType::TaskComplete, r2.A());
    Send::RegisterMsg(SendType::UnLockItemSuccess, r2.B());
    // Posting is synchronous: SendMsg returns only after r2.A and, through it, r2.B have run,
    // which puts both ahead of r3.A.
    r1.onA = [](const Objs&) { Send::SendMsg(SendType::TaskComplete, 7); };
    r2.onA = [](const Objs&) { Send::SendMsg(SendType::UnLockItemSuccess, 2); };
    EXPECT_EQ(Post(SendType::TaskValueChange), (Events{"r1.A", "r2.A", "r2.B", "r3.A"}));
}

TEST_F(SendBus, ANestedPostOfTheSameKindUsesItsOwnSnapshot)
{
    Send::RegisterMsg(SendType::SetMultiple, r1.A());
    Send::RegisterMsg(SendType::SetMultiple, r2.A());
    int depth = 0;
    r1.onA = [&depth, this](const Objs&) {
        // Only the first call posts again; without the counter each inner call would post once
        // more and the recursion would not end. The outer post holds r1 and r2, the inner one r1,
        // r2 and r3, so the sequence is outer r1, inner r1, r2, r3, then outer r2.
        if (depth++ == 0) {
            Send::RegisterMsg(SendType::SetMultiple, r3.A());
            Send::SendMsg(SendType::SetMultiple);
        }
    };
    // The inner post sees r3; the outer one does not.
    EXPECT_EQ(Post(SendType::SetMultiple), (Events{"r1.A", "r1.A", "r2.A", "r3.A", "r2.A"}));
}

TEST_F(SendBus, APostWithoutHandlersDoesNothing)
{
    engine::LogCapture capture;
    EXPECT_TRUE(Post(SendType::ScoreChange).empty());
    Send::RegisterMsg(SendType::SetProgress, r1.A());
    // Leaves a kind whose last handler has gone, which has to be as quiet as one without a
    // registration.
    Send::UnregisterMsg(SendType::SetProgress, r1.A());
    EXPECT_TRUE(Post(SendType::SetProgress).empty());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SendBus, AnExceptionInAHandlerReachesTheSenderAndStopsThePost)
{
    Send::RegisterMsg(SendType::TotalReset, r1.A());
    Send::RegisterMsg(SendType::TotalReset, r2.A());
    Send::RegisterMsg(SendType::TotalReset, r3.A());
    r2.onA = [](const Objs&) { throw std::runtime_error("road missing"); };
    // Post is not used here because the exception would pass through it before it returned the
    // events.
    events.clear();
    EXPECT_THROW(Send::SendMsg(SendType::TotalReset), std::runtime_error);
    EXPECT_EQ(events, (Events{"r1.A", "r2.A"}));
    // The bus is unharmed.
    r2.onA = nullptr;
    EXPECT_EQ(Post(SendType::TotalReset), (Events{"r1.A", "r2.A", "r3.A"}));
}

// An enum of the test's own, to show that a value travels under its exact type and not as an int.
enum class ShopItemStateLike { Lock = 0, CanUnLock = 1, UnLock = 2 };

TEST_F(SendBus, PassesTheValuesInOrderAndAnEmptyPayloadWithoutValues)
{
    Send::RegisterMsg(SendType::ExpChange, r1.A());
    Send::SendMsg(SendType::ExpChange, 30, 0.5f, ShopItemStateLike::UnLock);
    ASSERT_EQ(r1.lastObjs.size(), 3u);
    // any_cast throws unless the stored type matches exactly, so these lines check the types as
    // well as the values.
    EXPECT_EQ(std::any_cast<int>(r1.lastObjs[0]), 30);
    EXPECT_EQ(std::any_cast<float>(r1.lastObjs[1]), 0.5f);
    EXPECT_EQ(std::any_cast<ShopItemStateLike>(r1.lastObjs[2]), ShopItemStateLike::UnLock);

    Send::SendMsg(SendType::ExpChange);
    EXPECT_TRUE(r1.lastObjs.empty());

    Send::SendMsg(SendType::ExpChange, "Battle");
    ASSERT_EQ(r1.lastObjs.size(), 1u);
    // A string literal arrives as std::string; stored as a const char*, it would make this cast
    // throw.
    EXPECT_EQ(std::any_cast<std::string>(r1.lastObjs[0]), "Battle");

    const Objs built{std::any(4), std::any(5)};
    // A ready-made Objs becomes the payload itself and is not wrapped as a single value, hence two
    // entries and not one.
    Send::SendMsg(SendType::ExpChange, built);
    ASSERT_EQ(r1.lastObjs.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(r1.lastObjs[1]), 5);
}

// Handlers compare by receiver and method, however the receiver pointer was spelled.
class Listener {
public:
    virtual ~Listener() = default;
    void OnMsg(const Objs&) {}
    void OnOther(const Objs&) {}
};
// As the first base, with a virtual function and a field, it takes up the start of
// DerivedListener, so on common ABIs the Listener part lies at a different address from the whole
// object.
class Padding {
public:
    virtual ~Padding() = default;
    int pad = 0;
};
class DerivedListener : public Padding, public Listener {};

TEST(BroadcastCallBack, EqualityIsSameReceiverAndSameMethod)
{
    Listener a;
    Listener b;
    DerivedListener d;
    using C = BroadcastCallBack;
    EXPECT_EQ(C::Bind<&Listener::OnMsg>(&a), C::Bind<&Listener::OnMsg>(&a));
    EXPECT_NE(C::Bind<&Listener::OnMsg>(&a), C::Bind<&Listener::OnOther>(&a));
    EXPECT_NE(C::Bind<&Listener::OnMsg>(&a), C::Bind<&Listener::OnMsg>(&b));
    Listener* asBase = &d;
    // Both pointers lead to the same Listener, one as the derived type and one already converted.
    // Comparing the raw addresses as passed could call them different.
    EXPECT_EQ(C::Bind<&Listener::OnMsg>(&d), C::Bind<&Listener::OnMsg>(asBase));
}

struct KindCase {
    SendType type;
    int value;
};

class SendTypeValues : public ::testing::TestWithParam<KindCase> {};

TEST_P(SendTypeValues, KeepTheirNumbers)
{
    EXPECT_EQ(static_cast<int>(GetParam().type), GetParam().value);
}

// Lists the numbers 1 to 18 without a gap, so reordering the enum or inserting a kind in the
// middle fails here. Receiver's cleanup loop relies on the same range.
INSTANTIATE_TEST_SUITE_P(
    All, SendTypeValues,
    ::testing::Values(KindCase{SendType::TimeUpdate, 1}, KindCase{SendType::LoadingProgress, 2},
                      KindCase{SendType::SignChane, 3}, KindCase{SendType::GradeChange, 4},
                      KindCase{SendType::ExpChange, 5}, KindCase{SendType::GoldChange, 6},
                      KindCase{SendType::ScoreChange, 7}, KindCase{SendType::RoleChange, 8},
                      KindCase{SendType::SignDayChange, 9}, KindCase{SendType::TryUnLockItem, 10},
                      KindCase{SendType::UnLockItemSuccess, 11}, KindCase{SendType::UseItemChange, 12},
                      KindCase{SendType::TaskComplete, 13}, KindCase{SendType::TaskValueChange, 14},
                      KindCase{SendType::TotalReset, 15}, KindCase{SendType::StartBattle, 16},
                      KindCase{SendType::SetProgress, 17}, KindCase{SendType::SetMultiple, 18}));

} // namespace
} // namespace game
