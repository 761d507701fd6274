#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"
#include "game/core/ComponentCatalogue.h"
#include "game/gameplay/CameraCtrl.h"
#include "game/services/LocalAssetMgr.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

using engine::Vector3;

struct ViewCase {
    const char* name;
    int width;
    int height;
    bool seesAhead;  // the road's centre 30 m ahead of the row is in view (not so in a narrow portrait)
};

// The shipped camera rig on its start viewpoint, seen through a window of the case's size.
class CameraView : public ::testing::TestWithParam<ViewCase> {
protected:
    CameraView()
    {
        m_world.Services().Provide<engine::Resources>(std::make_unique<engine::Resources>(engine::Resources::DefaultRoots()));
        engine::RenderSystem::UseRenderer(m_world, std::make_unique<engine::NullRenderer>());
        engine::RenderSystem::Of(m_world).SetScreenSize(GetParam().width, GetParam().height);
        RegisterAllComponents();
        engine::Instantiate(*LocalAssetMgr::Instance().Load_Prefab("CameraRig"));
        CameraCtrl::Instance()->Init();
    }

    // Where a world point lands in the window, in pixels from the bottom-left.
    engine::Vector2 OnScreen(Vector3 world) const
    {
        const Vector3 v = engine::Camera::Main()->WorldToViewportPoint(world);
        EXPECT_GT(v.z, 0) << "behind the camera";
        return {v.x * GetParam().width, v.y * GetParam().height};
    }

    engine::World m_world;
};

// The camera keeps its place and angles on every window; its field of view narrows on a wide one,
// so that the road is seen as large as on a tablet instead of small between wide strips of sky.
TEST_P(CameraView, ShowsTheRowAndTheRoadAheadLargeEnough)
{
    const ViewCase& c = GetParam();
    EXPECT_EQ(engine::Camera::Main()->GetTransform().Position(), Vector3(4.2f, 5.8f, -3.5f));
    const Vector3 row{1.65f, 2.0f, 3.6f};  // where a run starts
    const engine::Vector2 at = OnScreen(row);
    EXPECT_GT(at.x, 0.1f * c.width);
    EXPECT_LT(at.x, 0.9f * c.width);
    EXPECT_GT(at.y, 0.1f * c.height);
    EXPECT_LT(at.y, 0.9f * c.height);
    // The road's width at the row, against the window's shorter side.
    const float roadWidth = OnScreen({3, 0, row.z}).x - OnScreen({-3, 0, row.z}).x;
    EXPECT_GE(roadWidth, 0.6f * std::min(c.width, c.height));
    if (c.seesAhead) {
        const engine::Vector2 ahead = OnScreen({0, 0, row.z + 30});
        EXPECT_TRUE(ahead.x >= 0 && ahead.x <= c.width && ahead.y >= 0 && ahead.y <= c.height)
            << "the road 30 m ahead is out of view at (" << ahead.x << ", " << ahead.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CameraView,
                         ::testing::Values(ViewCase{"Portrait540x960", 540, 960, false},
                                           ViewCase{"TallPhone720x1560", 720, 1560, false},
                                           ViewCase{"Tablet768x1024", 768, 1024, true},
                                           ViewCase{"Landscape1280x720", 1280, 720, true},
                                           ViewCase{"Landscape1920x1080", 1920, 1080, true}),
                         testing_support::CaseName<ViewCase>);

} // namespace
} // namespace game
