/*
 * Checks that Singleton builds its object on the first Instance() call and hands that same object,
 * with its state, to the next call.
 */
#include <gtest/gtest.h>

#include "game/core/Singleton.h"

namespace game {
namespace {

class Counted : public Singleton<Counted> {
public:
    static inline int constructions = 0;
    int value = 0;

protected:
    // The constructor is protected, so the base class needs friendship to build the object.
    friend class Singleton<Counted>;
    Counted() { ++constructions; }
};

TEST(Singleton, IsConstructedOnceOnFirstUse)
{
    const int before = Counted::constructions;
    Counted& first = Counted::Instance();
    first.value = 7;
    Counted& second = Counted::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.value, 7);
    EXPECT_EQ(Counted::constructions, before + 1);
}

} // namespace
} // namespace game
