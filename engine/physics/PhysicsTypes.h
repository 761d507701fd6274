#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// Plain value types shared by the physics world and its backends.

// Names one body of a physics world; ids are never reused within a world.
using BodyId = std::uint32_t;
constexpr BodyId kNoBody = 0;

// How a body moves: not at all (moved only by its Transform), by its Transform with the
// physics pushing others out of its way, or by the simulation.
enum class MotionType { Static, Kinematic, Dynamic };

// Axes a dynamic body may not move along or turn about (world axes), combinable with |.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) != 0;
}

enum class ShapeType { Box, Sphere, Capsule };

// One collision shape of a body, in the body's frame, already scaled to world size.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // Box
    float radius = 0.5f;                   // Sphere, Capsule
    float height = 2.0f;                   // Capsule, end to end including the caps
    int axis = 1;                          // Capsule: 0 = X, 1 = Y, 2 = Z
};

struct Pose {
    Vector3 position;
    Quaternion rotation;

    bool operator==(const Pose&) const = default;
};

// Everything a backend needs to build or rebuild a body.
struct BodyDesc {
    MotionType motion = MotionType::Static;
    bool trigger = false;  // overlaps are reported, nothing is pushed
    float mass = 1.0f;     // Dynamic only
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    int layer = 0;  // 0..31, filtered by the layer matrix
    std::vector<ShapeDesc> shapes;  // empty: the body touches nothing
    Pose pose;
};

// Two bodies that touch (or overlap, for triggers) after a step; a < b.
struct ContactPair {
    BodyId a = kNoBody;
    BodyId b = kNoBody;
    Vector3 point;   // a world point of the contact
    Vector3 normal;  // from b towards a

    std::uint64_t Key() const { return (static_cast<std::uint64_t>(a) << 32) | b; }
};

} // namespace engine
