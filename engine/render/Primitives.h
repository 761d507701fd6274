#pragma once

#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

// Mesh generators. Every solid is closed, centred on the origin, with outward normals; sizes are
// full sizes (not half extents). Counts below their minimum are raised to it.
class Primitives {
public:
    // A box with hard edges: 24 vertices, 12 triangles.
    static Mesh Box(Vector3 size = Vector3::One());
    // A box whose edges and corners are rounded with `radius` (at most half the smallest side),
    // each rounding made of `segments` steps (at least 1).
    static Mesh RoundedBox(Vector3 size, float radius, int segments = 3);
    // An upright cylinder (axis +Y) with flat caps; `segments` around (at least 3).
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // A flat rectangle in the XZ plane facing +Y (one-sided, so not closed), `segments` per side.
    static Mesh Plane(float width = 1.0f, float depth = 1.0f, int segments = 1);
    // A sphere of `segments` around (at least 3) and `rings` from pole to pole (at least 2).
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
};

} // namespace engine
