/*
 * Fills physics components from the fields of a template. Each reader starts from the component's
 * current value and calls a setter only for a field that was read, so absent fields keep the
 * component's defaults. The three collider readers go through ReadColliderBase first and then read
 * their own sizes, while the Rigidbody reader hands its constraint list to ReadConstraints.
 */
#include "engine/physics/PhysicsComponentFields.h"

#include <array>
#include <string>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

namespace {

// The last three names stand for several flags at once, so a list may mix them with single axes:
// "FreezePositionY" (4) and "FreezeRotation" (16 + 32 + 64 = 112) combine to 116.
constexpr std::array<std::pair<const char*, RigidbodyConstraints>, 9> kConstraintNames{{
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
}};

void ReadConstraints(Rigidbody& body, ComponentFields& f)
{
    // This test has to come first, because the result of Raw is dereferenced below without a null
    // check.
    if (!f.Has("constraints"))
        return;
    const JsonValue* list = f.Raw("constraints");
    if (!list->IsArray()) {
        f.ReportError("constraints", "is not a list of constraint names");
        return;
    }
    // The list replaces the body's constraints instead of adding to them, so an empty list clears
    // them all. A value that is not a list has returned above and changes nothing.
    RigidbodyConstraints set = RigidbodyConstraints::None;
    for (const JsonValue& item : list->AsArray()) {
        bool known = false;
        for (const auto& [name, flag] : kConstraintNames)
            if (item.IsString() && item.AsString() == name) {
                set = set | flag;
                known = true;
            }
        // An unknown entry is reported and skipped, and the rest of the list still counts. Dump is
        // used because the entry may not be a string.
        if (!known)
            f.ReportError("constraints", "holds an unknown constraint " + item.Dump());
    }
    body.SetConstraints(set);
}

void ReadRigidbody(Rigidbody& body, ComponentFields& f)
{
    float mass = body.Mass();
    if (f.ReadOptional("mass", mass))
        body.SetMass(mass);
    bool flag = body.IsKinematic();
    if (f.ReadOptional("isKinematic", flag))
        body.SetIsKinematic(flag);
    flag = body.UseGravity();
    if (f.ReadOptional("useGravity", flag))
        body.SetUseGravity(flag);
    ReadConstraints(body, f);
}

void ReadColliderBase(Collider& collider, ComponentFields& f)
{
    Vector3 center = collider.Center();
    if (f.ReadOptional("center", center))
        collider.SetCenter(center);
    bool trigger = collider.IsTrigger();
    if (f.ReadOptional("isTrigger", trigger))
        collider.SetIsTrigger(trigger);
}

} // namespace

void RegisterPhysicsComponents()
{
    ComponentRegistry::Register<Rigidbody>("Rigidbody", ReadRigidbody);
    ComponentRegistry::Register<BoxCollider>("BoxCollider", [](BoxCollider& box, ComponentFields& f) {
        ReadColliderBase(box, f);
        Vector3 size = box.Size();
        if (f.ReadOptional("size", size))
            box.SetSize(size);
    });
    ComponentRegistry::Register<SphereCollider>("SphereCollider", [](SphereCollider& sphere, ComponentFields& f) {
        ReadColliderBase(sphere, f);
        float radius = sphere.Radius();
        if (f.ReadOptional("radius", radius))
            sphere.SetRadius(radius);
    });
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider", [](CapsuleCollider& capsule, ComponentFields& f) {
        ReadColliderBase(capsule, f);
        float value = capsule.Radius();
        if (f.ReadOptional("radius", value))
            capsule.SetRadius(value);
        value = capsule.Height();
        if (f.ReadOptional("height", value))
            capsule.SetHeight(value);
        int axis = capsule.Direction();
        if (f.ReadOptional("direction", axis))
            capsule.SetDirection(axis);
    });
}

} // namespace engine
