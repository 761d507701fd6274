#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ServiceRegistry.h"

namespace engine {
namespace {

struct Speaker {
    virtual ~Speaker() = default;
    virtual int Id() const = 0;
};

struct CountedSpeaker final : Speaker {
    CountedSpeaker(int id, int& alive) : m_id(id), m_alive(alive) { ++m_alive; }
    ~CountedSpeaker() override { --m_alive; }
    int Id() const override { return m_id; }
    int m_id;
    int& m_alive;
};

TEST(ServiceRegistry, ProvidesReplacesAndFreesServices)
{
    int alive = 0;
    {
        ServiceRegistry services;
        EXPECT_EQ(services.Get<Speaker>(), nullptr);
        Speaker& first = services.Provide<Speaker>(std::make_unique<CountedSpeaker>(1, alive));
        EXPECT_EQ(services.Get<Speaker>(), &first);
        services.Provide<Speaker>(std::make_unique<CountedSpeaker>(2, alive));
        EXPECT_EQ(alive, 1) << "the replaced service is freed";
        EXPECT_EQ(services.Get<Speaker>()->Id(), 2);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
} // namespace engine
