#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// The shape of a primitive mesh, by name: "Box", "RoundedBox", "Cylinder", "Plane", "Sphere".
struct PrimitiveShape {
    std::string name = "Box";
    Vector3 size = Vector3::One();  // Box, RoundedBox; Plane uses x and z
    float radius = 0.5f;            // RoundedBox (edge rounding), Cylinder, Sphere
    float height = 1.0f;            // Cylinder
    int segments = 0;               // 0: the primitive's default
    int rings = 0;                  // Sphere; 0: the default

    // Every value, for ordering shapes.
    auto Key() const { return std::tuple(name, size.x, size.y, size.z, radius, height, segments, rings); }
};

// A plain-colour surface as templates give it.
struct SurfaceLook {
    Color color = Color::White();
    float specular = 0.2f;
    float shininess = 32.0f;
    float rim = 0.0f;

    auto Key() const { return std::array<float, 7>{color.r, color.g, color.b, color.a, specular, shininess, rim}; }
};

// Meshes and plain-colour materials shared by everything built from templates in one World, so
// that equal objects are drawn in one instanced batch. A service of the World, installed on
// first use.
class PrimitiveLibrary {
public:
    static PrimitiveLibrary& Current();
    // True for the names above.
    static bool IsKnown(std::string_view name);
    // The mesh of `shape` (made once), or nullptr for an unknown name.
    std::shared_ptr<const Mesh> MeshOf(const PrimitiveShape& shape);
    // One material per look.
    std::shared_ptr<Material> MaterialOf(const SurfaceLook& look);

private:
    std::map<decltype(PrimitiveShape{}.Key()), std::shared_ptr<const Mesh>> m_meshes;
    std::map<std::array<float, 7>, std::shared_ptr<Material>> m_materials;
};

} // namespace engine
