#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

namespace engine {
namespace {

// A service that hooks into a frame stage and takes its hook away when it goes, as services do.
class HookedService {
public:
    explicit HookedService(World& world, int& ticks) : m_world(world)
    {
        m_hook = m_world.AddStageHook(FrameStage::Input, [&ticks] { ++ticks; });
    }
    ~HookedService() { m_world.RemoveStageHook(m_hook); }

private:
    World& m_world;
    int m_hook;
};

// The World frees its services while its stage hooks still exist (AddressSanitizer watches this).
TEST(WorldTeardown, ServicesMayRemoveTheirHooksWhenTheWorldEnds)
{
    int ticks = 0;
    {
        World world;
        world.Services().Provide<HookedService>(std::make_unique<HookedService>(world, ticks));
        world.Tick();
    }
    EXPECT_EQ(ticks, 1);
}

} // namespace
} // namespace engine
