/*
 * Runs the mesh generators through shared checks for closure, outward normals, convexity, bounds,
 * volume and centroid, then tests the plane, array validation and mesh ids separately. Each solid
 * is one SolidCase whose make function builds a fresh mesh inside each test, so no mesh is shared.
 * The fault checks return a text that is empty on success, so a failing comparison prints the
 * reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/render/Primitives.h"
#include "tests/engine/MeshChecks.h"

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;

// One generator call with the bounds and volume expected of it. The solid has to be centred on the
// origin, since the tests use the origin as an inside point and as the expected centroid.
struct SolidCase {
    std::string name;
    std::function<Mesh()> make;
    Bounds bounds;
    double volume;
    double volumeTolerance;  // relative; faceted solids hold a little less than the ideal one
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SolidCase; without it, failures would dump the raw bytes of the struct.
void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }

class ClosedSolids : public ::testing::TestWithParam<SolidCase> {};

TEST_P(ClosedSolids, ClosedWithOutwardNormals)
{
    const Mesh mesh = GetParam().make();
    EXPECT_EQ(testing::ClosureFault(mesh), "");
    EXPECT_EQ(testing::NormalFault(mesh, Vector3::Zero()), "");
    // Every generator makes convex solids (to well within what fracturing tolerates).
    const Vector3 size = mesh.GetBounds().Size();
    // The limit grows with the largest side, so big and small solids are judged alike: for the 1 x
    // 2 x 3 box it is 3 * 5e-4 = 0.0015.
    EXPECT_LT(testing::ConvexityViolation(mesh), 5e-4f * std::max({size.x, size.y, size.z}));
}

TEST_P(ClosedSolids, BoundsAndVolume)
{
    const SolidCase& c = GetParam();
    const Mesh mesh = c.make();
    const Bounds& b = mesh.GetBounds();
    for (const auto& [got, want] : {std::pair{b.min, c.bounds.min}, std::pair{b.max, c.bounds.max}}) {
        EXPECT_NEAR(got.x, want.x, 1e-4);
        EXPECT_NEAR(got.y, want.y, 1e-4);
        EXPECT_NEAR(got.z, want.z, 1e-4);
    }
    // The relative tolerance becomes an absolute one here: for FlatBox 0.4 * 1e-5 = 4e-6.
    EXPECT_NEAR(mesh.Volume(), c.volume, c.volume * c.volumeTolerance);
    const Vector3 centroid = mesh.Centroid();
    EXPECT_NEAR(centroid.Magnitude(), 0.0f, 1e-4f);
}

// Exact volume of a box with rounded edges and corners; holds only while 2 * r is no larger than
// the smallest side.
double RoundedBoxVolume(double x, double y, double z, double r)
{
    // Inner box, six slabs, twelve quarter cylinders, eight sphere octants.
    const double a = x - 2 * r, b = y - 2 * r, c = z - 2 * r;
    // For 1, 2, 3 and r = 0.2 the inner box is 0.6 x 1.6 x 2.6, and the sum is 2.496 + 2.672 +
    // 0.603 + 0.034 = 5.805.
    return a * b * c + 2 * r * (a * b + b * c + a * c) + kPi * r * r * (a + b + c) + 4.0 / 3.0 * kPi * r * r * r;
}

// The out-of-range cases pin down how arguments are limited. A radius of 5 on a unit box is
// expected to act as 0.5, which gives a sphere of volume 0.524. One cylinder segment is raised to
// 3, a prism over a triangle of area 3 * sqrt(3) / 4. The names become part of the test names, so
// they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Generators, ClosedSolids,
    ::testing::Values(
        SolidCase{"UnitBox", [] { return Primitives::Box(); }, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, 1.0, 1e-6},
        SolidCase{"FlatBox", [] { return Primitives::Box({2, 0.2f, 1}); }, {{-1, -0.1f, -0.5f}, {1, 0.1f, 0.5f}}, 0.4,
                  1e-5},
        SolidCase{"RoundedBox", [] { return Primitives::RoundedBox({1, 2, 3}, 0.2f, 4); },
                  {{-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}}, RoundedBoxVolume(1, 2, 3, 0.2), 5e-3},
        SolidCase{"RoundedBoxRadiusTooLarge", [] { return Primitives::RoundedBox({1, 1, 1}, 5.0f, 6); },
                  {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, 4.0 / 3.0 * kPi * 0.125, 3e-2},
        SolidCase{"RoundedBoxNoRadius", [] { return Primitives::RoundedBox({1, 1, 1}, 0.0f); },
                  {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, 1.0, 1e-6},
        SolidCase{"Cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f, 48); }, {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                  kPi * 0.25 * 2, 4e-3},
        SolidCase{"CylinderFewSegments", [] { return Primitives::Cylinder(1.0f, 1.0f, 1); },
                  {{-0.5f, -0.5f, -0.8660254f}, {1, 0.5f, 0.8660254f}}, 3 * std::sqrt(3.0) / 4, 1e-4},
        SolidCase{"Sphere", [] { return Primitives::Sphere(1.0f, 48, 32); }, {{-1, -1, -1}, {1, 1, 1}},
                  4.0 / 3.0 * kPi, 1e-2},
        // Counts below the minimum are raised to 3 segments and 2 rings: a double pyramid.
        SolidCase{"SphereCoarse", [] { return Primitives::Sphere(0.5f, 2, 1); },
                  {{-0.25f, -0.5f, -0.4330127f}, {0.5f, 0.5f, 0.4330127f}}, std::sqrt(3.0) / 16, 1e-4}),
    [](const ::testing::TestParamInfo<SolidCase>& p) { return p.param.name; });

TEST(PlaneGenerator, FacesUpAndSpansItsSize)
{
    const Mesh plane = Primitives::Plane(4, 2, 3);
    // 3 x 3 cells with two triangles each make 18.
    EXPECT_EQ(plane.TriangleCount(), 18u);
    EXPECT_EQ(plane.GetBounds(), (Bounds{{-2, 0, -1}, {2, 0, 1}}));
    const auto& p = plane.Positions();
    const auto& idx = plane.Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        // The cross product follows the winding order, so this checks the index order separately
        // from the stored normals tested below.
        const Vector3 face = Vector3::Cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        EXPECT_GT(face.y, 0.0f) << "triangle " << t / 3;
    }
    for (const Vector3& n : plane.Normals())
        EXPECT_EQ(n, Vector3::Up());
}

TEST(MeshCreate, RefusesInconsistentArrays)
{
    // One valid call proves the base data good; each later call then breaks a single thing: one
    // normal for three vertices, an index count that is no multiple of 3, and index 3 where the
    // last vertex is 2.
    const std::vector<Vector3> three{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<TexCoord> uvs(3);
    EXPECT_TRUE(Mesh::Create(three, three, uvs, {0, 1, 2}).Ok());
    EXPECT_FALSE(Mesh::Create(three, {{0, 0, 1}}, uvs, {0, 1, 2}).Ok());
    EXPECT_FALSE(Mesh::Create(three, three, uvs, {0, 1}).Ok());
    const auto bad = Mesh::Create(three, three, uvs, {0, 1, 3}, "tri");
    ASSERT_FALSE(bad.Ok());
    EXPECT_NE(bad.Error().find("index 3"), std::string::npos);
}

TEST(MeshIdentity, IdsFollowContentsNotAddresses)
{
    // Not const, because it is moved from below. Equal contents built twice still get different
    // ids; a copy shares the id, and a move takes it along and leaves 0, the id of an empty mesh.
    Mesh a = Primitives::Box();
    const Mesh b = Primitives::Box();
    EXPECT_NE(a.Id(), 0u);
    EXPECT_NE(a.Id(), b.Id());
    const Mesh copy = a;
    EXPECT_EQ(copy.Id(), a.Id());
    const std::uint64_t id = a.Id();
    const Mesh moved = std::move(a);
    EXPECT_EQ(moved.Id(), id);
    EXPECT_EQ(a.Id(), 0u);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(a.VertexCount(), 0u);
    EXPECT_EQ(Mesh{}.Id(), 0u);
}

} // namespace
} // namespace engine
