/*
 * Builds objects from JSON templates and checks that the fields written there arrive in the
 * physics, render, demolition and animation components. The fixture registers the four families
 * first, then Build wraps a component list into a template and instantiates it, and the tests read
 * the values back through the components' getters. Several tests also count error lines in the
 * log, because a value that is refused is reported there while building goes on.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/AnimationComponentFields.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/demolition/Blast.h"
#include "engine/demolition/DemolitionComponentFields.h"
#include "engine/demolition/Fracture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponentFields.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponentFields.h"
#include "engine/resources/TemplateBuilder.h"

namespace engine {
namespace {

class ComponentFieldReaders : public ::testing::Test {
protected:
    ComponentFieldReaders()
    {
        // Registration comes before any Build, so that the type names in a template can be matched
        // to components. The constructor runs anew for each test, so these calls are repeated
        // within one process and must stand that.
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterDemolitionComponents();
        RegisterAnimationComponents();
    }

    // Builds a one-object template with the given components.
    static GameObject& Build(const std::string& components)
    {
        // The argument has to be a complete JSON array, brackets included, because it is pasted in
        // as the value of "components".
        const auto parsed = JsonValue::Parse(R"({"name": "Thing", "components": )" + components + "}");
        EXPECT_TRUE(parsed.Ok()) << components;
        const auto tpl = Template::FromJson(*parsed, "Prefab/Thing", "Thing.json");
        return Instantiate(*tpl);
    }

    // Instantiate is handed no world, so the fixture keeps one alive for the whole test. The
    // references that Build returns should not be used beyond it.
    World m_world;
};

TEST_F(ComponentFieldReaders, PhysicsComponentsTakeTheirFields)
{
    // The capture has to exist before Build, since the errors it counts are logged while the
    // components are made.
    LogCapture log;
    GameObject& thing = Build(R"([
        {"type": "Rigidbody", "fields": {"mass": 2.5, "isKinematic": true, "useGravity": false,
                                         "constraints": ["FreezeRotation", "FreezePositionY"]}},
        {"type": "BoxCollider", "fields": {"size": [3, 0.2, 0.4], "center": [0, 0.1, 0], "isTrigger": true}},
        {"type": "SphereCollider", "fields": {"radius": 0.25}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.5, "direction": 2}}])");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const auto* body = thing.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 2.5f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    // The names in the "constraints" list are combined into one set of flags, so their order does
    // not matter.
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    const auto* box = thing.GetComponent<BoxCollider>();
    EXPECT_FLOAT_EQ(box->Size().x, 3.0f);
    EXPECT_FLOAT_EQ(box->Center().y, 0.1f);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_FLOAT_EQ(thing.GetComponent<SphereCollider>()->Radius(), 0.25f);
    const auto* capsule = thing.GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->Height(), 1.5f);
    EXPECT_EQ(capsule->Direction(), 2);
}

TEST_F(ComponentFieldReaders, RenderersShareOneMeshAndOneMaterialPerLook)
{
    // The first two objects are built separately from the same text, so equal pointers below mean
    // the reader found the existing mesh and material by their description. Changing such a shared
    // material in place would therefore change every renderer with that look.
    GameObject& a = Build(R"([{"type": "MeshRenderer", "fields": {"mesh": "Box", "size": [1, 2, 3], "color": "#FF8000"}}])");
    GameObject& b = Build(R"([{"type": "MeshRenderer", "fields": {"mesh": "Box", "size": [1, 2, 3], "color": "#FF8000"}}])");
    GameObject& c = Build(R"([{"type": "MeshRenderer", "fields": {"mesh": "Sphere", "radius": 0.5, "color": "#00FF00"}}])");
    const auto* ra = a.GetComponent<MeshRenderer>();
    const auto* rb = b.GetComponent<MeshRenderer>();
    const auto* rc = c.GetComponent<MeshRenderer>();
    ASSERT_TRUE(ra->GetMesh() && ra->GetMaterial());
    EXPECT_EQ(ra->GetMesh(), rb->GetMesh());
    EXPECT_EQ(ra->GetMaterial(), rb->GetMaterial());
    EXPECT_NE(ra->GetMesh(), rc->GetMesh());
    EXPECT_NE(ra->GetMaterial(), rc->GetMaterial());
    EXPECT_NEAR(ra->GetMesh()->GetBounds().Size().z, 3.0f, 1e-5);
    // The green part of #FF8000 is hex 80, which is 128 of 255, or about 0.502.
    EXPECT_NEAR(ra->GetMaterial()->GetColor().g, 128.0f / 255.0f, 1e-3);
}

TEST_F(ComponentFieldReaders, ASurfaceLookGivesItsOwnMaterialAndColourAloneKeepsTheDefaults)
{
    // Both objects have the same colour, so only the surface numbers can make their materials
    // differ. If those numbers were left out of what identifies a material, the second object
    // would get the first one's.
    GameObject& plain = Build(R"([{"type": "MeshRenderer", "fields": {"mesh": "Box", "color": "#FF8000"}}])");
    GameObject& waxy = Build(R"([{"type": "MeshRenderer", "fields": {"mesh": "Box", "color": "#FF8000",
                                  "specular": 0.3, "shininess": 14, "rim": 0.45}}])");
    GameObject& rimOnly = Build(R"([{"type": "MeshRenderer", "fields": {"mesh": "Box", "rim": 0.2}}])");
    const Material& p = *plain.GetComponent<MeshRenderer>()->GetMaterial();
    const Material& w = *waxy.GetComponent<MeshRenderer>()->GetMaterial();
    EXPECT_NE(&p, &w);
    // With only a colour given, the material keeps the defaults: specular 0.2, shininess 32 and no
    // rim.
    EXPECT_FLOAT_EQ(p.Specular(), 0.2f);
    EXPECT_FLOAT_EQ(p.Shininess(), 32.0f);
    EXPECT_FLOAT_EQ(p.Rim(), 0.0f);
    EXPECT_FLOAT_EQ(w.Specular(), 0.3f);
    EXPECT_FLOAT_EQ(w.Shininess(), 14.0f);
    EXPECT_FLOAT_EQ(w.Rim(), 0.45f);
    // One surface field without a colour is enough to get a material.
    ASSERT_NE(rimOnly.GetComponent<MeshRenderer>()->GetMaterial(), nullptr);
    EXPECT_FLOAT_EQ(rimOnly.GetComponent<MeshRenderer>()->GetMaterial()->Rim(), 0.2f);
}

TEST_F(ComponentFieldReaders, ARendererCastsShadowsUnlessItsTemplateSaysNot)
{
    // The field is absent here, which shows that casting shadows is the default and only the
    // explicit false below turns it off.
    GameObject& caster = Build(R"([{"type": "MeshRenderer", "fields": {"mesh": "Box"}}])");
    GameObject& ground = Build(R"([{"type": "MeshRenderer", "fields": {"mesh": "Box", "castShadows": false}}])");
    EXPECT_TRUE(caster.GetComponent<MeshRenderer>()->CastsShadows());
    EXPECT_FALSE(ground.GetComponent<MeshRenderer>()->CastsShadows());
}

TEST_F(ComponentFieldReaders, AnUnknownMeshOrModeIsAnErrorLineAndTheRestIsBuilt)
{
    LogCapture log;
    GameObject& thing = Build(R"([{"type": "MeshRenderer", "fields": {"mesh": "Teapot"}},
                                  {"type": "Light", "fields": {"kind": "spot", "intensity": 0.5}},
                                  {"type": "Rigidbody", "fields": {"constraints": ["FreezeTime"]}}])");
    // One error for each bad value: the mesh "Teapot", the light kind "spot" and the constraint
    // "FreezeTime".
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // The component is still added, only without a mesh, so code that uses a renderer must be
    // ready for a null mesh.
    EXPECT_EQ(thing.GetComponent<MeshRenderer>()->GetMesh(), nullptr);
    // The intensity follows the refused kind in the same component: one bad field does not stop
    // the others from being read.
    EXPECT_FLOAT_EQ(thing.GetComponent<Light>()->Intensity(), 0.5f);
}

TEST_F(ComponentFieldReaders, CamerasLightsFracturesBlastsAndAnimators)
{
    LogCapture log;
    // The two clips take different forms: "Shake" is described by numbers from which its motion is
    // made, "Bob" by explicit keys. The first key of "Bob" gives only a time, so a key may leave
    // its position out.
    GameObject& thing = Build(R"([
        {"type": "Camera", "fields": {"fieldOfView": 50, "maxHorizontalFieldOfView": 80, "near": 0.5, "far": 300, "clear": "color",
                                      "clearColor": "#88CCEE", "depth": 1}},
        {"type": "Light", "fields": {"kind": "ambient", "color": "#FFEEDD", "intensity": 0.4}},
        {"type": "MeshRenderer", "fields": {"mesh": "Box"}},
        {"type": "Fracture", "fields": {"demolitionType": "none", "fragmentCount": 12, "seed": 7, "mass": 3}},
        {"type": "Blast", "fields": {"radius": 4, "strength": 9, "offset": [0, 1, 0]}},
        {"type": "Animator", "fields": {
            "clips": [{"name": "Shake", "shake": {"duration": 0.3, "distance": 0.1, "angle": 1, "steps": 6}},
                      {"name": "Bob", "keys": [{"time": 0}, {"time": 1, "position": [0, 1, 0]}]}],
            "triggers": {"CameraShakeTrigger": "Shake"}}}])");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const auto* camera = thing.GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
    EXPECT_FLOAT_EQ(camera->MaxHorizontalFieldOfView(), 80.0f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 300.0f);
    EXPECT_EQ(camera->ClearMode(), CameraClear::SolidColor);
    EXPECT_EQ(camera->Depth(), 1);
    EXPECT_EQ(thing.GetComponent<Light>()->Type(), LightType::Ambient);
    const auto* fracture = thing.GetComponent<Fracture>();
    EXPECT_EQ(fracture->GetDemolitionType(), DemolitionType::None);
    EXPECT_EQ(fracture->FragmentCount(), 12);
    EXPECT_EQ(fracture->Seed(), 7u);
    EXPECT_FLOAT_EQ(thing.GetComponent<Blast>()->Radius(), 4.0f);
    auto* animator = thing.GetComponent<Animator>();
    ASSERT_EQ(animator->Clips().size(), 2u);
    // The last key of "Bob" is at time 1, and that gives the clip its length.
    EXPECT_FLOAT_EQ(animator->Clips()[1].Length(), 1.0f);
    // The trigger's name is not a clip's name: the "triggers" table maps it to "Shake". The clip
    // counts as playing straight after the call, with no frame update in between.
    animator->SetTrigger("CameraShakeTrigger");
    EXPECT_EQ(animator->PlayingClip(), "Shake");
}

} // namespace
} // namespace engine
