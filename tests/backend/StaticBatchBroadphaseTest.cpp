#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/backend/bullet/StaticBatchBroadphase.h"

namespace engine {
namespace {

constexpr int kStaticGroup = 1;  // batched: never meets its own group
constexpr int kMoverGroup = 2;

// The broadphase alone, with Bullet's pair cache: proxies are bare boxes named by an index.
class Broadphase {
public:
    Broadphase() : m_dispatcher(&m_configuration) {}
    Broadphase(const Broadphase&) = delete;
    Broadphase& operator=(const Broadphase&) = delete;

    ~Broadphase()
    {
        for (btBroadphaseProxy* proxy : m_proxies)
            if (proxy)
                broadphase.destroyProxy(proxy, &m_dispatcher);
    }

    // A unit box at `at`; statics are batched, movers are not.
    int Add(btVector3 at, bool mover = false)
    {
        const btVector3 half(0.5f, 0.5f, 0.5f);
        const int name = static_cast<int>(m_proxies.size());
        m_proxies.push_back(broadphase.createProxy(at - half, at + half, BOX_SHAPE_PROXYTYPE,
                                                   reinterpret_cast<void*>(static_cast<std::intptr_t>(name)),
                                                   mover ? kMoverGroup : kStaticGroup,
                                                   mover ? kStaticGroup | kMoverGroup : kMoverGroup, &m_dispatcher));
        return name;
    }

    void Remove(int name)
    {
        broadphase.destroyProxy(m_proxies[static_cast<std::size_t>(name)], &m_dispatcher);
        m_proxies[static_cast<std::size_t>(name)] = nullptr;
    }

    void Move(int name, btVector3 at)
    {
        const btVector3 half(0.5f, 0.5f, 0.5f);
        broadphase.setAabb(m_proxies[static_cast<std::size_t>(name)], at - half, at + half, &m_dispatcher);
    }

    void Step(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            broadphase.calculateOverlappingPairs(&m_dispatcher);
    }

    std::set<std::pair<int, int>> Pairs()
    {
        std::set<std::pair<int, int>> pairs;
        btOverlappingPairCache& cache = *broadphase.getOverlappingPairCache();
        for (int i = 0; i < cache.getNumOverlappingPairs(); ++i) {
            const btBroadphasePair& pair = cache.getOverlappingPairArray()[i];
            const int a = NameOf(pair.m_pProxy0);
            const int b = NameOf(pair.m_pProxy1);
            pairs.insert({std::min(a, b), std::max(a, b)});
        }
        return pairs;
    }

    int RestingLeaves() const { return broadphase.m_sets[btDbvtBroadphase::FIXED_SET].m_leaves; }
    int RestingDepth() const { return btDbvt::maxdepth(broadphase.m_sets[btDbvtBroadphase::FIXED_SET].m_root); }

    StaticBatchBroadphase broadphase{kStaticGroup};

private:
    static int NameOf(const btBroadphaseProxy* proxy)
    {
        return static_cast<int>(reinterpret_cast<std::intptr_t>(proxy->m_clientObject));
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    std::vector<btBroadphaseProxy*> m_proxies;
};

// A row of `count` static unit boxes 1.5 apart along z from `from`.
std::vector<int> AddRow(Broadphase& bp, int count, btVector3 from)
{
    std::vector<int> names;
    for (int i = 0; i < count; ++i)
        names.push_back(bp.Add(from + btVector3(0.0f, 0.0f, 1.5f * static_cast<float>(i))));
    return names;
}

enum class Mover { Moving, ComesToRest, Resting };

struct Arrival {
    const char* name;
    int resting;   // statics already in the resting tree
    int arriving;  // statics added in one frame
    Mover mover;   // what the box they overlap does meanwhile
};

class StaticArrivals : public ::testing::TestWithParam<Arrival> {};

// The arrivals pair with the mover they overlap in the step after they were added, whether they
// go into the tree one by one or as a subtree, and whether the mover is moving, resting, or
// comes to rest in that very step; never with each other, though they overlap; and the tree
// holds every leaf at a logarithmic depth.
TEST_P(StaticArrivals, PairWithTheMoverInTheFirstStepAndNeverWithEachOther)
{
    const Arrival& c = GetParam();
    Broadphase bp;
    AddRow(bp, c.resting, {100.0f, 0.0f, 0.0f});
    const btVector3 at(0.0f, 0.3f, 3.0f);
    const int mover = bp.Add(at, true);
    // Moved a little before every step, as Bullet updates an awake body; or left alone, so that
    // Bullet moves it to its resting tree two steps after it was added.
    const auto step = [&](int i) {
        if (c.mover == Mover::Moving)
            bp.Move(mover, at + btVector3(0.0f, 0.0f, 0.001f * static_cast<float>(i % 2)));
        bp.Step();
    };
    const int before = c.mover == Mover::ComesToRest ? 1 : 3;
    for (int i = 0; i < before; ++i)
        step(i);
    ASSERT_TRUE(bp.Pairs().empty());

    // Two rows that overlap each other; the mover spans y -0.2..0.8 and z 2.5..3.5: it overlaps
    // the box at z 3 of each.
    const std::vector<int> lower = AddRow(bp, c.arriving, {0.0f, 0.0f, 0.0f});
    const std::vector<int> upper = AddRow(bp, c.arriving, {0.0f, 0.9f, 0.0f});
    EXPECT_EQ(bp.broadphase.WaitingCount(), 2 * c.arriving);
    step(before);

    EXPECT_EQ(bp.broadphase.WaitingCount(), 0);
    EXPECT_EQ(bp.Pairs(), (std::set<std::pair<int, int>>{{mover, lower[2]}, {mover, upper[2]}}));
    EXPECT_EQ(bp.RestingLeaves(), c.resting + 2 * c.arriving + (c.mover == Mover::Moving ? 0 : 1));
    const int leaves = bp.RestingLeaves();
    EXPECT_LE(bp.RestingDepth(), 2 * static_cast<int>(std::ceil(std::log2(leaves))) + 2) << leaves << " leaves";
}

INSTANTIATE_TEST_SUITE_P(Broadphase, StaticArrivals,
                         ::testing::Values(Arrival{"AsASubtreeIntoAnEmptyTreeBesideAMover", 0, 500, Mover::Moving},
                                           Arrival{"AsASubtreeBesideOthersAndAResting", 300, 500, Mover::Resting},
                                           Arrival{"AsASubtreeAsTheMoverComesToRest", 0, 500, Mover::ComesToRest},
                                           Arrival{"OneByOneBesideAMover", 2000, 10, Mover::Moving},
                                           Arrival{"OneByOneBesideAResting", 2000, 10, Mover::Resting},
                                           Arrival{"OneByOneAsTheMoverComesToRest", 2000, 10, Mover::ComesToRest}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(StaticBatchBroadphase, AProxyRemovedBeforeTheStepNeverEntersTheTree)
{
    Broadphase bp;
    const int mover = bp.Add({0.0f, 0.0f, 0.0f}, true);
    const int gone = bp.Add({0.0f, 0.0f, 0.2f});
    const int kept = bp.Add({0.0f, 0.0f, -0.2f});
    bp.Remove(gone);
    EXPECT_EQ(bp.broadphase.WaitingCount(), 1);
    bp.Step();
    EXPECT_EQ(bp.RestingLeaves(), 1);
    EXPECT_EQ(bp.Pairs(), (std::set<std::pair<int, int>>{{mover, kept}}));
}

TEST(StaticBatchBroadphase, AProxyMovedBeforeTheStepIsPairedWhereItNowIs)
{
    Broadphase bp;
    const int here = bp.Add({0.0f, 0.0f, 0.0f}, true);
    const int there = bp.Add({0.0f, 0.0f, 50.0f}, true);
    const int moved = bp.Add({0.0f, 0.0f, 0.2f});
    bp.Move(moved, {0.0f, 0.0f, 50.2f});
    bp.Step();
    EXPECT_EQ(bp.Pairs(), (std::set<std::pair<int, int>>{{there, moved}}));
    (void)here;
}

// Queries between steps find proxies added since the last one.
TEST(StaticBatchBroadphase, AQueryBeforeTheStepSeesTheWaitingProxies)
{
    struct Count final : btBroadphaseAabbCallback {
        int seen = 0;
        bool process(const btBroadphaseProxy*) override { return ++seen, true; }
    };
    Broadphase bp;
    AddRow(bp, 3, {0.0f, 0.0f, 0.0f});
    Count count;
    bp.broadphase.aabbTest(btVector3(-1, -1, -1), btVector3(1, 1, 10), count);
    EXPECT_EQ(count.seen, 3);
}

} // namespace
} // namespace engine
