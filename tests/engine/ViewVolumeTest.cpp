#include <gtest/gtest.h>

#include <string>

#include "engine/core/Quaternion.h"
#include "engine/render/ViewVolume.h"

namespace engine {
namespace {

struct OverlapCase {
    std::string name;
    Bounds box;
    bool throughLight;  // measured in a light's space instead of the world's
    bool seen;          // whether the camera sees any of it
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class ViewVolumeOverlap : public ::testing::TestWithParam<OverlapCase> {
protected:
    // A portrait camera up and behind, looking down the road as in a run; far at 60 m.
    static Matrix4x4 ViewProjection()
    {
        const Matrix4x4 view = Matrix4x4::Rotate(Quaternion::Euler(30, -29, -6).Inverse()) *
                               Matrix4x4::Translate(-Vector3{4.2f, 5.8f, -3.5f});
        return Matrix4x4::Perspective(60, 540.0f / 960.0f, 0.3f, 60.0f) * view;
    }
    static Matrix4x4 Light()
    {
        return Matrix4x4::Scale({0.05f, 0.05f, 0.02f}) * Matrix4x4::Rotate(Quaternion::Euler(50, -30, 0).Inverse());
    }
    // The bounds of the box's points that the camera sees, sampled on a fine grid.
    static Bounds Sampled(const Bounds& box, const Matrix4x4& toSpace)
    {
        const Frustum frustum = Frustum::FromViewProjection(ViewProjection());
        constexpr int kSteps = 60;
        const Vector3 size = box.Size();
        Bounds seen;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j)
                for (int k = 0; k <= kSteps; ++k) {
                    const Vector3 p = box.min + Vector3{size.x * static_cast<float>(i) / kSteps,
                                                        size.y * static_cast<float>(j) / kSteps,
                                                        size.z * static_cast<float>(k) / kSteps};
                    if (frustum.Contains(p))
                        seen.Encapsulate(toSpace.MultiplyPoint(p));
                }
        return seen;
    }
};

// The measured overlap holds every seen point and little more: within a grid step of the
// sampled one on each side.
TEST_P(ViewVolumeOverlap, BoundsWhatTheCameraSeesOfTheBox)
{
    const OverlapCase& c = GetParam();
    const Matrix4x4 toSpace = c.throughLight ? Light() : Matrix4x4::Identity();
    const Bounds overlap = ViewVolume(ViewProjection()).OverlapIn(c.box, toSpace);
    const Bounds sampled = Sampled(c.box, toSpace);
    ASSERT_EQ(!sampled.IsEmpty(), c.seen);
    if (!c.seen) {
        EXPECT_TRUE(overlap.IsEmpty());
        return;
    }
    ASSERT_FALSE(overlap.IsEmpty());
    // One grid step of the box, carried into the space measured in.
    const Vector3 step = Bounds({}, c.box.Size() * (1.0f / 60.0f)).Transformed(toSpace).Size();
    const Vector3 slack = step + Vector3{1e-3f, 1e-3f, 1e-3f};
    for (const auto& [low, high, sampledLow, sampledHigh] :
         {std::tuple{overlap.min.x, overlap.max.x, sampled.min.x, sampled.max.x},
          std::tuple{overlap.min.y, overlap.max.y, sampled.min.y, sampled.max.y},
          std::tuple{overlap.min.z, overlap.max.z, sampled.min.z, sampled.max.z}}) {
        EXPECT_LE(low, sampledLow + 1e-3f);
        EXPECT_GE(high, sampledHigh - 1e-3f);
        EXPECT_GE(low, sampledLow - slack.x - slack.y - slack.z);
        EXPECT_LE(high, sampledHigh + slack.x + slack.y + slack.z);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ViewVolumeOverlap,
    ::testing::Values(OverlapCase{"RoadPastTheFarPlane", {{-3, -0.5f, -5}, {3, 0, 245}}, false, true},
                      OverlapCase{"RoadInTheLightsSpace", {{-3, -0.5f, -5}, {3, 0, 245}}, true, true},
                      OverlapCase{"WhollySeen", {{-0.5f, 0, 9.5f}, {0.5f, 1, 10.5f}}, false, true},
                      OverlapCase{"AcrossTheNearPlane", {{3, 5, -4}, {5, 7, -2}}, true, true},
                      OverlapCase{"BehindTheCamera", {{-1, 0, -30}, {1, 1, -20}}, false, false},
                      OverlapCase{"BelowTheView", {{-3, -40, -5}, {3, -30, 0}}, false, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& test) { return test.param.name; });

TEST(ViewVolumeOverlapEdges, AnEmptyBoxMeetsNothing)
{
    EXPECT_TRUE(ViewVolume(Matrix4x4::Perspective(60, 1, 0.3f, 50)).OverlapIn({}, Matrix4x4::Identity()).IsEmpty());
}

} // namespace
} // namespace engine
