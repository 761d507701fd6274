/*
 * Drives a FramePacer with a simulated clock, so the timing checks are repeatable and take no real
 * time. Each Frame call adds the work time to the clock and reports the frame as shown; the pacer
 * may then sleep, which is recorded and moves the clock on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/platform/FramePacer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A pacer on a clock that moves only by the frames' own work and by the pacer's sleeps.
class PacedLoop {
public:
    // The callbacks reach the clock and the sleeps through this, so the loop must not be copied or
    // moved. Both members are declared before the pacer and are ready when it is built.
    PacedLoop(int rate, bool vsync)
        : m_pacer(
              rate, vsync, [this] { return m_now; },
              [this](FramePacer::TimePoint until) {
                  sleeps.push_back(until - m_now);
                  m_now = until;
              })
    {
    }
    // A frame that took `work` to make and show; returns when the next may start.
    FramePacer::TimePoint Frame(std::chrono::nanoseconds work)
    {
        m_now += work;
        m_pacer.FrameShown();
        return m_now;
    }
    const FramePacer& Pacer() const { return m_pacer; }
    std::vector<std::chrono::nanoseconds> sleeps;

private:
    FramePacer::TimePoint m_now{};
    FramePacer m_pacer;
};

TEST(FramePacer, WithoutVsyncFramesComeAtTheRefreshRate)
{
    PacedLoop loop(50, false);
    EXPECT_TRUE(loop.Pacer().Pacing());
    // The first frame sets the starting point, so the 100 after it must span exactly 100 periods
    // without drift.
    const auto start = loop.Frame(1ms);
    auto end = start;
    for (int i = 0; i < 100; ++i)
        end = loop.Frame(1ms);
    EXPECT_EQ(end - start, 100 * 20ms);
}

TEST(FramePacer, AnUnknownRateCountsAsSixty)
{
    PacedLoop loop(0, false);
    EXPECT_EQ(loop.Pacer().Period(), std::chrono::nanoseconds(1'000'000'000LL / 60));
}

TEST(FramePacer, VsyncThatHoldsIsLeftAlone)
{
    PacedLoop loop(60, true);
    for (int i = 0; i < 200; ++i)
        loop.Frame(std::chrono::nanoseconds(1'000'000'000LL / 60));  // showing waited for the display
    EXPECT_FALSE(loop.Pacer().Pacing());
    EXPECT_TRUE(loop.sleeps.empty());
}

TEST(FramePacer, VsyncThatDoesNotHoldIsNoticedAndPaced)
{
    PacedLoop loop(60, true);
    for (int i = 0; i <= FramePacer::kProbeFrames; ++i)
        loop.Frame(2ms);
    ASSERT_TRUE(loop.Pacer().Pacing());
    const auto start = loop.Frame(2ms);
    const auto end = [&] {
        auto at = start;
        for (int i = 0; i < 60; ++i)
            at = loop.Frame(2ms);
        return at;
    }();
    EXPECT_NEAR(std::chrono::duration<double>(end - start).count(), 1.0, 1e-6);
}

TEST(FramePacer, ASlowFrameDoesNotMakeTheNextOnesHurry)
{
    PacedLoop loop(50, false);
    loop.Frame(1ms);
    loop.Frame(100ms);  // five periods late
    loop.sleeps.clear();
    loop.Frame(1ms);
    loop.Frame(1ms);
    ASSERT_EQ(loop.sleeps.size(), 2u);
    // One period of 20 ms less 1 ms of work: the lost time is dropped, not caught up by shorter
    // sleeps.
    EXPECT_EQ(loop.sleeps[0], 19ms);
    EXPECT_EQ(loop.sleeps[1], 19ms);
}

} // namespace
} // namespace engine
