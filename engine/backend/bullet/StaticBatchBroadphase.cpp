#include "engine/backend/bullet/StaticBatchBroadphase.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <span>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {
namespace {

// A waiting proxy is in no tree yet and keeps its place in the waiting list in its stage.
int WaitingIndex(const btDbvtProxy& proxy) { return -1 - proxy.stage; }
int WaitingStage(std::size_t index) { return -1 - static_cast<int>(index); }
bool IsWaiting(const btDbvtProxy& proxy) { return proxy.stage < 0; }

// Nodes come from Bullet's own allocator, as its tree's do: the tree frees them.
btDbvtNode* NewNode(btDbvtNode* parent)
{
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = parent;
    node->childs[0] = nullptr;
    node->childs[1] = nullptr;
    return node;
}

void FreeNode(btDbvtNode* node) { btAlignedFree(node); }

struct Arrival {
    std::uint64_t order;  // place along a Morton curve through the arrivals' centres
    btDbvtNode* leaf;
};

// Positions along each axis of the curve: 21 bits, three axes in 63.
constexpr btScalar kCurveTop = (1 << 21) - 1;

// Spreads the low 21 bits of v to every third bit.
std::uint64_t Spread(std::uint64_t v)
{
    v &= 0x1fffff;
    v = (v | v << 32) & 0x1f00000000ffffull;
    v = (v | v << 16) & 0x1f0000ff0000ffull;
    v = (v | v << 8) & 0x100f00f00f00f00full;
    v = (v | v << 4) & 0x10c30c30c30c30c3ull;
    v = (v | v << 2) & 0x1249249249249249ull;
    return v;
}

// Orders the arrivals along a Morton curve: one scale for all axes, so that a long road is split
// along its length first. Neighbours on the curve are neighbours in space.
// A stable radix sort by order: equal places keep the order the arrivals came in.
void SortByOrder(std::vector<Arrival>& arrivals)
{
    constexpr int kDigitBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
    std::vector<Arrival> sorted(arrivals.size());
    for (int shift = 0; shift < 64; shift += kDigitBits) {
        std::array<std::size_t, kBuckets> start{};
        for (const Arrival& a : arrivals)
            ++start[(a.order >> shift) & (kBuckets - 1)];
        std::size_t sum = 0;
        for (std::size_t& s : start)
            sum += std::exchange(s, sum);
        for (const Arrival& a : arrivals)
            sorted[start[(a.order >> shift) & (kBuckets - 1)]++] = a;
        arrivals.swap(sorted);
    }
}

// Orders the arrivals along a Morton curve: one scale for all axes, so that a long road is split
// along its length first. Neighbours on the curve are neighbours in space.
void OrderAlongCurve(std::vector<Arrival>& arrivals)
{
    const auto centre = [](const Arrival& a) {
        const auto* p = static_cast<const btDbvtProxy*>(a.leaf->data);
        return (p->m_aabbMin + p->m_aabbMax) * 0.5f;
    };
    btVector3 low = centre(arrivals[0]);
    btVector3 high = low;
    for (const Arrival& a : arrivals) {
        low.setMin(centre(a));
        high.setMax(centre(a));
    }
    const btScalar scale = kCurveTop / std::max((high - low).length(), btScalar(1e-6));
    const auto bits = [](btScalar f) { return static_cast<std::uint64_t>(std::clamp(f, btScalar(0), kCurveTop)); };
    for (Arrival& a : arrivals) {
        const btVector3 q = (centre(a) - low) * scale;
        a.order = Spread(bits(q.x())) << 2 | Spread(bits(q.y())) << 1 | Spread(bits(q.z()));
    }
    SortByOrder(arrivals);
}

// Halves the run of leaves in curve order, down to single leaves; the inner nodes come from
// `nodes`, made beforehand.
btDbvtNode* Build(std::span<const Arrival> arrivals, btDbvtNode* parent, std::vector<btDbvtNode*>& nodes)
{
    if (arrivals.size() == 1) {
        arrivals[0].leaf->parent = parent;
        return arrivals[0].leaf;
    }
    const std::size_t half = arrivals.size() / 2;
    btDbvtNode* node = nodes.back();
    nodes.pop_back();
    node->parent = parent;
    node->childs[0] = Build(arrivals.first(half), node, nodes);
    node->childs[1] = Build(arrivals.subspan(half), node, nodes);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

// Adds the pair of two overlapping leaves; the pair cache applies the filters.
struct PairFinder final : btDbvt::ICollide {
    explicit PairFinder(btOverlappingPairCache& cache) : pairs(cache) {}

    void Process(const btDbvtNode* a, const btDbvtNode* b) override
    {
        auto* pa = static_cast<btBroadphaseProxy*>(a->data);
        auto* pb = static_cast<btBroadphaseProxy*>(b->data);
        if (pa != pb)
            pairs.addOverlappingPair(pa, pb);
    }
    void Process(const btDbvtNode* leaf) override { Process(leaf, query); }

    btOverlappingPairCache& pairs;
    const btDbvtNode* query = nullptr;
};

} // namespace

StaticBatchBroadphase::StaticBatchBroadphase(int batchedGroups) : m_batchedGroups(batchedGroups) {}

btBroadphaseProxy* StaticBatchBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                      void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                      btDispatcher* dispatcher)
{
    const bool batched = (collisionFilterGroup & m_batchedGroups) != 0 && (collisionFilterMask & m_batchedGroups) == 0;
    if (!batched)
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    // As Bullet makes one, so that its own removal frees it.
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = ++m_gid;
    proxy->stage = WaitingStage(m_waiting.size());
    // Its leaf and one inner node are made now rather than in the step: n arrivals need n - 1
    // inner nodes and one more to join the resting tree.
    proxy->leaf = NewNode(nullptr);
    proxy->leaf->volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->leaf->data = proxy;
    m_waiting.push_back({proxy, NewNode(nullptr)});
    return proxy;
}

void StaticBatchBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher)
{
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!IsWaiting(*proxy)) {
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
        return;
    }
    Waiting& waiting = m_waiting[static_cast<std::size_t>(WaitingIndex(*proxy))];
    FreeNode(waiting.node);
    FreeNode(proxy->leaf);
    waiting = {};  // it has no pairs yet
    ++m_destroyedWaiting;
    btAlignedFree(proxy);
}

void StaticBatchBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                    btDispatcher* dispatcher)
{
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!IsWaiting(*proxy)) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->leaf->volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
}

void StaticBatchBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher)
{
    // After Bullet's own search, which then need not walk the arrivals.
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    InsertWaiting();
    Rebalance();
}

void StaticBatchBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                    btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                    const btVector3& aabbMax)
{
    InsertWaiting();
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void StaticBatchBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                     btBroadphaseAabbCallback& callback)
{
    InsertWaiting();
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
}

int StaticBatchBroadphase::WaitingCount() const
{
    return static_cast<int>(m_waiting.size()) - m_destroyedWaiting;
}

void StaticBatchBroadphase::InsertWaiting()
{
    std::erase_if(m_waiting, [](const Waiting& w) { return w.proxy == nullptr; });
    m_destroyedWaiting = 0;
    if (m_waiting.empty())
        return;
    if (kSubtreeShare * static_cast<int>(m_waiting.size()) < m_sets[FIXED_SET].m_leaves)
        InsertOneByOne();
    else
        InsertAsSubtree();
    m_waiting.clear();
}

void StaticBatchBroadphase::InsertOneByOne()
{
    // Bullet's insertion makes its own nodes.
    btDbvt& resting = m_sets[FIXED_SET];
    for (const auto& [proxy, node] : m_waiting) {
        FreeNode(node);
        const btDbvtVolume volume = proxy->leaf->volume;
        FreeNode(proxy->leaf);
        Enlist(*proxy, resting.insert(volume, proxy));
    }
    // Batched proxies never pair with each other: searching the whole trees finds only the others.
    PairFinder finder(*m_paircache);
    for (const auto& [proxy, node] : m_waiting) {
        finder.query = proxy->leaf;
        for (const btDbvt& tree : m_sets)
            tree.collideTV(tree.m_root, proxy->leaf->volume, finder);
    }
}

void StaticBatchBroadphase::InsertAsSubtree()
{
    std::vector<Arrival> arrivals;
    std::vector<btDbvtNode*> nodes;
    arrivals.reserve(m_waiting.size());
    nodes.reserve(m_waiting.size());
    for (const auto& [proxy, node] : m_waiting) {
        arrivals.push_back({0, proxy->leaf});
        nodes.push_back(node);
        Enlist(*proxy, proxy->leaf);
    }
    OrderAlongCurve(arrivals);
    btDbvtNode* subtree = Build(arrivals, nullptr, nodes);
    PairFinder finder(*m_paircache);
    for (btDbvt& tree : m_sets)
        if (tree.m_root)
            tree.collideTTpersistentStack(subtree, tree.m_root, finder);
    btDbvt& resting = m_sets[FIXED_SET];
    if (resting.m_root) {
        btDbvtNode* top = nodes.back();
        top->childs[0] = resting.m_root;
        top->childs[1] = subtree;
        resting.m_root->parent = top;
        subtree->parent = top;
        Merge(top->childs[0]->volume, top->childs[1]->volume, top->volume);
        resting.m_root = top;
    } else {
        resting.m_root = subtree;
        FreeNode(nodes.back());
    }
    resting.m_leaves += static_cast<int>(arrivals.size());
    // The new part is balanced and the old one was kept so: no rebuild for what was just built.
    m_balancedLeaves = std::max(m_balancedLeaves, resting.m_leaves);
}

void StaticBatchBroadphase::Enlist(btDbvtProxy& proxy, btDbvtNode* leaf)
{
    proxy.leaf = leaf;
    proxy.stage = STAGECOUNT;  // resting, in Bullet's list of resting proxies
    proxy.links[0] = nullptr;
    proxy.links[1] = m_stageRoots[STAGECOUNT];
    if (m_stageRoots[STAGECOUNT])
        m_stageRoots[STAGECOUNT]->links[0] = &proxy;
    m_stageRoots[STAGECOUNT] = &proxy;
}

void StaticBatchBroadphase::Rebalance()
{
    // Split top-down to small groups: Bullet's default pairs up the last 128 leaves by an
    // all-pairs search, some ten million instructions in one step for a hundred bodies.
    btDbvt& resting = m_sets[FIXED_SET];
    if (resting.m_leaves >= 2 * m_balancedLeaves) {
        resting.optimizeTopDown(kBottomUpLeaves);
        m_balancedLeaves = resting.m_leaves;
    } else if (4 * resting.m_leaves < m_balancedLeaves) {
        m_balancedLeaves = std::max(kFirstRebalanceAt / 2, resting.m_leaves);  // emptied: start over
    }
}

} // namespace engine
