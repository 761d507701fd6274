#pragma once

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// Bullet's tree broadphase, with static bodies added in batches.
//
// Bullet puts a new proxy in its tree of moving proxies, searches both trees for its pairs at
// once, and moves it into the tree of resting proxies two steps later, one insertion at a time.
// A level of thousands of pieces appearing then pays each of those twice over a tree that grows
// deep as it is filled along the road: tens of milliseconds in the frame it appears and again
// two steps later.
//
// Here a proxy of the batched groups that never meets those groups (a static piece: statics
// never pair) waits until the next step's pair search. At its end everything that arrived is
// built into one balanced subtree of the resting tree and paired with what is in both trees,
// so every pair exists before the step's contacts are computed, as before.
//
// The resting tree is also rebuilt balanced whenever it has doubled since it last was: bodies
// that come to rest are still moved into it one at a time.
class StaticBatchBroadphase final : public btDbvtBroadphase {
public:
    explicit StaticBatchBroadphase(int batchedGroups);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    // Queries see the waiting proxies too.
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;

    // Proxies added since the last pair search, not yet in a tree.
    int WaitingCount() const;

private:
    // Few arrivals against many resting leaves go in one at a time; more are built as a subtree.
    static constexpr int kSubtreeShare = 4;
    static constexpr int kFirstRebalanceAt = 256;
    static constexpr int kBottomUpLeaves = 8;

    void InsertWaiting();
    void InsertOneByOne();
    void InsertAsSubtree();
    void Enlist(btDbvtProxy& proxy, btDbvtNode* leaf);
    void Rebalance();

    int m_batchedGroups;
    struct Waiting {
        btDbvtProxy* proxy = nullptr;  // null once destroyed
        btDbvtNode* node = nullptr;    // an inner node made for the subtree it will join
    };
    std::vector<Waiting> m_waiting;
    int m_destroyedWaiting = 0;
    int m_balancedLeaves = kFirstRebalanceAt / 2;
};

} // namespace engine
