/*
 * Checks the rotation conventions and the parent-child rules of transforms. The Euler tests turn
 * angles into a quaternion and look at the angles read back or at a rotated vector. The hierarchy
 * tests build small trees in a World of their own, then read world placement through the parent or
 * look children up by path.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/VectorChecks.h"

namespace engine {
namespace {


using testing_support::ExpectNear;
using testing_support::kEps;

struct EulerCase {
    Vector3 in;
    Vector3 out;  // as read back, each angle in (-180, 180]
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackInRange)
{
    const auto& c = GetParam();
    // A quaternion holds the orientation and not the angles it was made from, so 200 about Y reads
    // back as 200 - 360 = -160, and both 180 and -180 as 180.
    ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{30, 0, 0}, {30, 0, 0}},
                                           EulerCase{{0, 90, 0}, {0, 90, 0}}, EulerCase{{0, 0, -45}, {0, 0, -45}},
                                           EulerCase{{29.81f, -29.155f, -5.727f}, {29.81f, -29.155f, -5.727f}},
                                           EulerCase{{0, 270, 0}, {0, -90, 0}}, EulerCase{{0, 180, 0}, {0, 180, 0}},
                                           EulerCase{{0, -180, 0}, {0, 180, 0}},
                                           EulerCase{{10, 200, 30}, {10, -160, 30}}));

TEST(EulerConvention, PositiveXTiltsForwardDown)
{
    const Vector3 f = Quaternion::Euler(30, 0, 0) * Vector3::Forward();
    EXPECT_LT(f.y, 0.0f);
    // Forward is +Z, so a tilt of 30 degrees leaves cos 30 = 0.866 on Z and puts sin 30 = 0.5 on
    // Y, pointing down.
    ExpectNear(f, {0, -0.5f, 0.8660254f});
}

TEST(EulerConvention, AppliesZThenXThenY)
{
    // The rightmost factor acts on the vector first, so this product turns about Z, then X, then
    // Y.
    const Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 60);
    const Vector3 v{0.3f, -0.7f, 0.2f};
    ExpectNear(Quaternion::Euler(20, 40, 60) * v, composed * v);
}

TEST(TransformHierarchy, ChildWorldPlacementFollowsParent)
{
    World world;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // With false the child keeps its local values, so its local scale of 1 becomes a world scale
    // of 2 under this parent. Keeping the world placement would leave it at 1.
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // Local +Z of a parent turned 90 degrees about Y is world +X, scaled by 2.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});

    parent.GetTransform().SetPosition({0, 5, 0});
    // The parent keeps its turn and scale, so the child is still 2 along world X from it: 0 + 2 =
    // 2.
    ExpectNear(child.GetTransform().Position(), {2, 5, 0});
}

TEST(TransformHierarchy, SetParentKeepsWorldPlacementWhenAsked)
{
    World world;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    parent.GetTransform().SetPosition({1, 2, 3});
    parent.GetTransform().SetEulerAngles({0, 45, 0});
    child.GetTransform().SetPosition({4, 5, 6});
    child.GetTransform().SetEulerAngles({10, 20, 30});

    child.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(child.GetTransform().Position(), {4, 5, 6});
    ExpectNear(child.GetTransform().EulerAngles(), {10, 20, 30});

    child.GetTransform().SetParent(nullptr, true);
    ExpectNear(child.GetTransform().Position(), {4, 5, 6});
    // Detaching with nullptr makes the child a root of its scene again, so FindRoot has to reach
    // this same object.
    EXPECT_EQ(&child.GetScene().FindRoot("child")->GetTransform(), &child.GetTransform());
}

TEST(TransformHierarchy, FindByChildPath)
{
    World world;
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    a.GetTransform().SetParent(&root.GetTransform());
    b.GetTransform().SetParent(&a.GetTransform());

    EXPECT_EQ(root.GetTransform().Find("a/b"), &b.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("a"), &a.GetTransform());
    EXPECT_EQ(root.GetTransform().Find(""), &root.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("a/c"), nullptr);
    // Each path step looks at direct children only, and b is a grandchild of root.
    EXPECT_EQ(root.GetTransform().Find("b"), nullptr);
    // Root has one child, at index 0; an index on either side of the range gives null.
    EXPECT_EQ(root.GetTransform().GetChild(1), nullptr);
    EXPECT_EQ(root.GetTransform().GetChild(-1), nullptr);
}

TEST(TransformHierarchy, FindSkipsAChildDestroyedThisFrame)
{
    World world;
    GameObject& root = GameObject::Create("root");
    GameObject& old = GameObject::Create("item");
    old.GetTransform().SetParent(&root.GetTransform());
    Destroy(old);  // still a child until the end of the frame
    EXPECT_EQ(root.GetTransform().Find("item"), nullptr);
    GameObject& fresh = GameObject::Create("item");
    fresh.GetTransform().SetParent(&root.GetTransform());
    // The old object was attached first under the same name, so a search by name alone would meet
    // it before the new one.
    EXPECT_EQ(root.GetTransform().Find("item"), &fresh.GetTransform());
}

} // namespace
} // namespace engine
