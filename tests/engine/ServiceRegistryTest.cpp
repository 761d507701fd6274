#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ServiceRegistry.h"

namespace engine {
namespace {

class Service {
public:
    explicit Service(int* destroyed) : m_destroyed(destroyed) {}
    virtual ~Service() { ++*m_destroyed; }

private:
    int* m_destroyed;
};

TEST(ServiceRegistry, ProvideGetAndReplace)
{
    int destroyed = 0;
    {
        ServiceRegistry services;
        EXPECT_EQ(services.Get<Service>(), nullptr);
        Service& first = services.Provide<Service>(std::make_unique<Service>(&destroyed));
        EXPECT_EQ(services.Get<Service>(), &first);
        // A replacement frees the service it replaces.
        Service& second = services.Provide<Service>(std::make_unique<Service>(&destroyed));
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(services.Get<Service>(), &second);
    }
    EXPECT_EQ(destroyed, 2);
}

} // namespace
} // namespace engine
