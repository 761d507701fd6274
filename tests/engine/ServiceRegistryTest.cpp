/*
 * Checks that a registry returns null for a service it lacks, hands out the one provided last, and
 * owns its services, freeing them on replacement and at its own end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ServiceRegistry.h"

namespace engine {
namespace {

struct Counter {
    virtual ~Counter() = default;
    virtual int Value() const = 0;
};

struct Fixed final : Counter {
    Fixed(int v, int* deaths) : value(v), freed(deaths) {}
    ~Fixed() override { ++*freed; }
    int Value() const override { return value; }
    int value;
    // Points to a counter outside the registry, which must outlive this object because the
    // destructor writes to it.
    int* freed;
};

TEST(ServiceRegistry, ProvidesReplacesAndFreesServices)
{
    int freed = 0;
    {
        ServiceRegistry services;
        EXPECT_EQ(services.Get<Counter>(), nullptr);
        services.Provide<Counter>(std::make_unique<Fixed>(1, &freed));
        ASSERT_NE(services.Get<Counter>(), nullptr);
        EXPECT_EQ(services.Get<Counter>()->Value(), 1);
        services.Provide<Counter>(std::make_unique<Fixed>(2, &freed));
        EXPECT_EQ(freed, 1);  // the replaced one is gone at once
        EXPECT_EQ(services.Get<Counter>()->Value(), 2);
    }
    // Leaving the block destroyed the registry and with it the second service.
    EXPECT_EQ(freed, 2);
}

} // namespace
} // namespace engine
