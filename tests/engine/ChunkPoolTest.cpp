#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/ChunkPool.h"

namespace engine {
namespace {

// Counts the live instances; throws when built from a negative value.
struct Counted {
    explicit Counted(int v, int& live) : value(v), m_live(live)
    {
        if (v < 0)
            throw std::invalid_argument("negative");
        ++m_live;
    }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --m_live; }

    int value;
    alignas(16) float padding[5] = {};

private:
    int& m_live;
};

TEST(ChunkPool, ObjectsMadeInARowLieSideBySideAcrossChunks)
{
    int live = 0;
    ChunkPool<Counted, 4> pool;
    std::vector<Counted*> made;
    for (int i = 0; i < 10; ++i)
        made.push_back(&pool.Make(i, live));
    EXPECT_EQ(live, 10);
    EXPECT_EQ(pool.Capacity(), 12u);
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->value, static_cast<int>(i));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made[i]) % alignof(Counted), 0u);
        if (i % 4 != 0) {  // within a chunk, the next slot
            EXPECT_EQ(made[i], made[i - 1] + 1);
        }
    }
    for (Counted* c : made)
        pool.Release(*c);
    EXPECT_EQ(live, 0);
}

TEST(ChunkPool, AReleasedSlotIsReusedBeforeTheChunkGrows)
{
    int live = 0;
    ChunkPool<Counted, 2> pool;
    Counted& a = pool.Make(1, live);
    Counted& b = pool.Make(2, live);
    pool.Release(a);
    Counted& c = pool.Make(3, live);
    EXPECT_EQ(&c, &a);
    EXPECT_EQ(pool.Capacity(), 2u);
    EXPECT_EQ(live, 2);
    pool.Release(b);
    pool.Release(c);
    EXPECT_EQ(live, 0);
}

TEST(ChunkPool, AConstructorThatThrowsLeavesItsSlotFree)
{
    int live = 0;
    ChunkPool<Counted, 2> pool;
    EXPECT_THROW(pool.Make(-1, live), std::invalid_argument);
    Counted& a = pool.Make(1, live);
    Counted& b = pool.Make(2, live);
    EXPECT_EQ(&b, &a + 1);  // the failed slot was the first one, handed out again
    EXPECT_EQ(pool.Capacity(), 2u);
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(live, 0);
}

// A free slot holds the list's link: objects smaller than a pointer still get slots apart.
TEST(ChunkPool, ObjectsSmallerThanALinkDoNotOverlap)
{
    ChunkPool<std::uint8_t, 4> pool;
    std::vector<std::uint8_t*> made;
    for (std::uint8_t i = 0; i < 6; ++i)
        made.push_back(&pool.Make(i));
    for (std::uint8_t i = 0; i < 6; ++i)
        EXPECT_EQ(*made[i], i);
    pool.Release(*made[1]);
    pool.Release(*made[4]);
    EXPECT_EQ(&pool.Make(std::uint8_t{7}), made[4]);  // the latest freed first
    EXPECT_EQ(&pool.Make(std::uint8_t{8}), made[1]);
    EXPECT_EQ(pool.Capacity(), 8u);
    EXPECT_EQ(*made[0], 0);
    EXPECT_EQ(*made[5], 5);
}

} // namespace
} // namespace engine
