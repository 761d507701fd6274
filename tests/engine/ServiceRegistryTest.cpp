#include <memory>

#include <gtest/gtest.h>

#include "engine/core/ServiceRegistry.h"

namespace engine {
namespace {

class Counter {
public:
    virtual ~Counter() = default;
    virtual int Value() const = 0;
};

class FixedCounter final : public Counter {
public:
    FixedCounter(int value, int& destroyed) : m_value(value), m_destroyed(destroyed) {}
    ~FixedCounter() override { ++m_destroyed; }
    int Value() const override { return m_value; }

private:
    int m_value;
    int& m_destroyed;
};

class Other {
public:
    virtual ~Other() = default;
};

TEST(ServiceRegistry, ProvidesReplacesAndFreesByInterface)
{
    int destroyed = 0;
    {
        ServiceRegistry services;
        EXPECT_EQ(services.Get<Counter>(), nullptr);
        Counter& first = services.Provide<Counter>(std::make_unique<FixedCounter>(1, destroyed));
        EXPECT_EQ(services.Get<Counter>(), &first);
        EXPECT_EQ(services.Get<Other>(), nullptr);
        services.Provide<Counter>(std::make_unique<FixedCounter>(2, destroyed));
        EXPECT_EQ(destroyed, 1);  // the replaced one is freed at once
        ASSERT_NE(services.Get<Counter>(), nullptr);
        EXPECT_EQ(services.Get<Counter>()->Value(), 2);
    }
    EXPECT_EQ(destroyed, 2);
}

} // namespace
} // namespace engine
