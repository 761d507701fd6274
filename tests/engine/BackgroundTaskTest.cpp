#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/BackgroundTask.h"

namespace engine {
namespace {

TEST(BackgroundTask, HandsOverWhatItMadeOnAnotherThread)
{
    const std::thread::id caller = std::this_thread::get_id();
    BackgroundTask<std::unique_ptr<std::string>> task([caller] {
        return std::make_unique<std::string>(std::this_thread::get_id() == caller ? "caller" : "worker");
    });
    const auto made = task.Take();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(*made, "worker");
}

TEST(BackgroundTask, WhatTheWorkThrowsComesOutOfTake)
{
    BackgroundTask<int> task([]() -> int { throw std::runtime_error("the atlas is gone"); });
    try {
        task.Take();
        FAIL() << "Take returned";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the atlas is gone");
    }
}

// A caller that gives up (its window did not open) still waits for the work to end, so the work
// never outlives what it reads.
TEST(BackgroundTask, ATaskNeverTakenIsWaitedFor)
{
    std::atomic<bool> done = false;
    {
        BackgroundTask<int> task([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = true;
            return 1;
        });
    }
    EXPECT_TRUE(done);
}

} // namespace
} // namespace engine
