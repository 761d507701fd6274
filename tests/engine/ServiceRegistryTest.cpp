#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ServiceRegistry.h"

namespace engine {
namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int Id() const = 0;
};

struct CountedGreeter final : Greeter {
    CountedGreeter(int id, int& alive) : m_id(id), m_alive(alive) { ++m_alive; }
    ~CountedGreeter() override { --m_alive; }
    int Id() const override { return m_id; }
    int m_id;
    int& m_alive;
};

TEST(ServiceRegistry, ProvidesGetsAndReplacesByInterface)
{
    int alive = 0;
    {
        ServiceRegistry services;
        EXPECT_EQ(services.Get<Greeter>(), nullptr);
        Greeter& first = services.Provide<Greeter>(std::make_unique<CountedGreeter>(1, alive));
        EXPECT_EQ(&first, services.Get<Greeter>());
        services.Provide<Greeter>(std::make_unique<CountedGreeter>(2, alive));
        ASSERT_NE(services.Get<Greeter>(), nullptr);
        EXPECT_EQ(services.Get<Greeter>()->Id(), 2);
        EXPECT_EQ(alive, 1) << "the replaced service is freed";
    }
    EXPECT_EQ(alive, 0) << "the registry frees what it holds";
}

} // namespace
} // namespace engine
