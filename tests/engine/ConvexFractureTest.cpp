/*
 * Breaks meshes apart with ConvexFracture::Split and checks the geometry of the pieces: closed,
 * facing outward, centred on themselves and together as large as the source. A parameterised suite
 * varies shape, count and seed; the plain tests cover repeatability and the meshes that are
 * refused. Split returns a result whose Ok() is asserted before the fragments are read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/demolition/ConvexFracture.h"
#include "engine/render/Primitives.h"
#include "tests/engine/MeshChecks.h"

namespace engine {
namespace {

// One run of Split. count is what is asked for and expectedCount what comes back, which differ
// when count falls outside 8 to 40. make is a function so that the mesh is built inside the
// running test, not when the cases are registered.
struct SplitCase {
    std::string name;
    std::function<Mesh()> make;
    int count;
    std::uint64_t seed;
    int expectedCount;
};

// GoogleTest finds this by argument lookup and uses it in failure messages in place of a dump of
// the struct's bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class FractureGeometry : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FractureGeometry, ClosedConvexFragmentsThatKeepTheVolume)
{
    const SplitCase& c = GetParam();
    const Mesh mesh = c.make();
    const auto fragments = ConvexFracture::Split(mesh, c.count, c.seed);
    ASSERT_TRUE(fragments.Ok()) << fragments.Error();
    ASSERT_EQ(static_cast<int>(fragments->size()), c.expectedCount);

    double total = 0.0;
    Bounds grown = mesh.GetBounds();
    // Pushes the max corner out by 1e-4 on each axis, then the min corner, so rounding in a
    // fragment's vertices does not fail the containment checks.
    grown.Encapsulate(grown.max + Vector3{1e-4f, 1e-4f, 1e-4f});
    grown.Encapsulate(grown.min - Vector3{1e-4f, 1e-4f, 1e-4f});
    for (std::size_t i = 0; i < fragments->size(); ++i) {
        const ConvexFracture::Fragment& f = (*fragments)[i];
        SCOPED_TRACE("fragment " + std::to_string(i));
        EXPECT_EQ(testing::ClosureFault(f.mesh), "");
        // Centred on its own centre of volume, which lies inside a convex fragment.
        EXPECT_EQ(testing::NormalFault(f.mesh, Vector3::Zero()), "");
        EXPECT_GT(f.volume, 0.0);
        // The stored volume is compared with one recomputed from the triangles, within 0.1
        // percent.
        EXPECT_NEAR(f.mesh.Volume(), f.volume, f.volume * 1e-3);
        EXPECT_LT(f.mesh.Centroid().Magnitude(), 1e-3f);
        EXPECT_TRUE(grown.Contains(f.offset));
        // Fragment vertices are relative to the fragment's own centre; adding offset puts them
        // back in the source mesh's space.
        for (const Vector3& p : f.mesh.Positions())
            ASSERT_TRUE(grown.Contains(p + f.offset));
        total += f.mesh.Volume();
    }
    // Catches lost or doubled pieces, with 2 percent slack: the 3 x 0.1 x 1 board has volume 0.3,
    // so the sum may be off by 0.006.
    EXPECT_NEAR(total, mesh.Volume(), mesh.Volume() * 0.02);
}

const auto kBox = [] { return Primitives::Box(); };

// The name becomes the test's suffix, so a new case needs a unique one made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Meshes, FractureGeometry,
    ::testing::Values(SplitCase{"Box8", kBox, 8, 1, 8}, SplitCase{"Box40", kBox, 40, 7, 40},
                      SplitCase{"Box40OtherSeed", kBox, 40, 123456789, 40}, SplitCase{"Box16", kBox, 16, 42, 16},
                      SplitCase{"TooFewIsRaisedTo8", kBox, 2, 3, 8}, SplitCase{"TooManyIsCutTo40", kBox, 500, 3, 40},
                      SplitCase{"FlatBoard", [] { return Primitives::Box({3, 0.1f, 1}); }, 24, 5, 24},
                      SplitCase{"LargeBox", [] { return Primitives::Box({40, 10, 20}); }, 30, 11, 30},
                      SplitCase{"RoundedBox", [] { return Primitives::RoundedBox({1, 0.6f, 1.4f}, 0.15f, 3); }, 20, 9, 20},
                      SplitCase{"Cylinder", [] { return Primitives::Cylinder(0.5f, 1.0f, 24); }, 12, 4, 12},
                      SplitCase{"Sphere", [] { return Primitives::Sphere(0.5f, 24, 16); }, 40, 99, 40}),
    [](const ::testing::TestParamInfo<SplitCase>& p) { return p.param.name; });

TEST(FractureGeometry, SameSeedSameFragmentsOtherSeedOthers)
{
    const Mesh box = Primitives::Box({1, 2, 1});
    const auto a = ConvexFracture::Split(box, 20, 5);
    const auto b = ConvexFracture::Split(box, 20, 5);
    const auto c = ConvexFracture::Split(box, 20, 6);
    ASSERT_TRUE(a.Ok() && b.Ok() && c.Ok());
    for (std::size_t i = 0; i < a->size(); ++i) {
        // Compared without a tolerance: a seed must reproduce offsets, vertices and indices in the
        // same fragment order.
        EXPECT_EQ((*a)[i].offset, (*b)[i].offset);
        EXPECT_EQ((*a)[i].mesh.Positions(), (*b)[i].mesh.Positions());
        EXPECT_EQ((*a)[i].mesh.Indices(), (*b)[i].mesh.Indices());
    }
    EXPECT_NE((*a)[0].mesh.Positions(), (*c)[0].mesh.Positions());
}

TEST(FractureGeometry, RefusesMeshWithoutVolume)
{
    // A plane encloses nothing, so there is no volume to share out. The empty mesh below must fail
    // too, but its message is left open.
    const auto plane = ConvexFracture::Split(Primitives::Plane(), 10, 1);
    ASSERT_FALSE(plane.Ok());
    EXPECT_NE(plane.Error().find("no volume"), std::string::npos);
    EXPECT_FALSE(ConvexFracture::Split(Mesh{}, 10, 1).Ok());
}

TEST(FractureGeometry, RefusesMeshThatIsNotConvex)
{
    // Two boxes side by side in one mesh: closed, but with a gap between them.
    const Mesh box = Primitives::Box();
    std::vector<Vector3> positions = box.Positions(), normals = box.Normals();
    std::vector<TexCoord> uvs = box.Uvs();
    std::vector<std::uint32_t> indices = box.Indices();
    // Taken before the second box is appended. Its indices are shifted by this much so they point
    // at its own vertices: were a box 24 vertices, index 0 would become 24.
    const auto offset = static_cast<std::uint32_t>(positions.size());
    for (std::size_t i = 0; i < box.VertexCount(); ++i) {
        positions.push_back(box.Positions()[i] + Vector3{3, 0, 0});
        normals.push_back(box.Normals()[i]);
        uvs.push_back(box.Uvs()[i]);
    }
    for (const std::uint32_t i : box.Indices())
        indices.push_back(i + offset);
    const auto twoBoxes = Mesh::Create(positions, normals, uvs, indices, "pair");
    // Mesh::Create accepts the pair, so the refusal checked next comes from Split.
    ASSERT_TRUE(twoBoxes.Ok());
    const auto split = ConvexFracture::Split(*twoBoxes, 10, 1);
    ASSERT_FALSE(split.Ok());
    EXPECT_NE(split.Error().find("not convex"), std::string::npos);
}

} // namespace
} // namespace engine
