#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/Task.h"

namespace engine {
namespace {

Task<int> HandBackThen(int handBacks, int value, std::vector<std::string>& log)
{
    log.push_back("start " + std::to_string(value));
    for (int i = 0; i < handBacks; ++i)
        co_await HandBack{};
    log.push_back("end " + std::to_string(value));
    co_return value;
}

Task<int> Sum(std::vector<std::string>& log)
{
    const int a = co_await HandBackThen(2, 1, log);
    const int b = co_await HandBackThen(0, 2, log);
    const int c = co_await HandBackThen(1, 3, log);
    co_return a + b + c;
}

// Nothing runs before the first Resume; a nested task's hand-backs are its caller's, and a task
// that does not hand back costs its caller no resumption.
TEST(Task, NestedHandBacksReachTheDriverInOrder)
{
    std::vector<std::string> log;
    Task<int> task = Sum(log);
    EXPECT_TRUE(log.empty());
    int resumptions = 0;
    while (task.Resume())
        ++resumptions;
    EXPECT_EQ(resumptions, 3);
    EXPECT_EQ(task.TakeResult(), 6);
    EXPECT_EQ(log, (std::vector<std::string>{"start 1", "end 1", "start 2", "end 2", "start 3", "end 3"}));
}

Task<> Nothing()
{
    co_return;
}

// Many tasks that end at once, one after the other: the caller goes on in place instead of
// nesting a call for each (which would overflow the stack).
TEST(Task, ALongLoopOfTasksThatEndAtOnceDoesNotNest)
{
    const auto loop = []() -> Task<int> {
        int n = 0;
        for (; n < 1'000'000; ++n)
            co_await Nothing();
        co_await HandBack{};
        co_return n;
    };
    EXPECT_EQ(loop().RunToEnd(), 1'000'000);
}

Task<int> Throws()
{
    co_await HandBack{};
    throw std::runtime_error("broken");
}

TEST(Task, WhatEscapesAnInnerTaskReachesItsCallerThenTheDriver)
{
    const auto caught = []() -> Task<std::string> {
        try {
            co_await Throws();
        } catch (const std::runtime_error& e) {
            co_return std::string("caught ") + e.what();
        }
        co_return std::string("not thrown");
    };
    EXPECT_EQ(caught().RunToEnd(), "caught broken");

    const auto passes = []() -> Task<> { co_await Throws(); };
    Task<> task = passes();
    EXPECT_TRUE(task.Resume());
    EXPECT_FALSE(task.Resume());
    EXPECT_THROW(task.TakeResult(), std::runtime_error);
}

struct Counted {
    int& alive;
    explicit Counted(int& a) : alive(a) { ++alive; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --alive; }
};

Task<> HoldsOne(int& alive)
{
    const Counted held(alive);
    co_await HandBack{};
}

// A task given up while it waits frees what it and the task it waits on hold.
TEST(Task, DestroyingAPausedTaskDestroysTheTasksItWaitsOn)
{
    int alive = 0;
    {
        const auto outer = [](int& count) -> Task<> {
            const Counted mine(count);
            co_await HoldsOne(count);
        };
        Task<> task = outer(alive);
        EXPECT_TRUE(task.Resume());
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
} // namespace engine
