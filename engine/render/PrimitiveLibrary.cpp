/*
 * Hands out shared meshes and materials, making each on the first request for its key and
 * returning the same pointer afterwards. The library is looked up in the current World's services,
 * so each World fills its own maps. Entries are not removed, so what was made lives at least as
 * long as the library.
 */
#include "engine/render/PrimitiveLibrary.h"

#include "engine/core/World.h"
#include "engine/render/Primitives.h"

namespace engine {

PrimitiveLibrary& PrimitiveLibrary::Current()
{
    ServiceRegistry& services = World::Current().Services();
    if (PrimitiveLibrary* library = services.Get<PrimitiveLibrary>())
        return *library;
    return services.Provide<PrimitiveLibrary>(std::make_unique<PrimitiveLibrary>());
}

bool PrimitiveLibrary::IsKnown(std::string_view name)
{
    return name == "Box" || name == "RoundedBox" || name == "Cylinder" || name == "Plane" || name == "Sphere";
}

std::shared_ptr<const Mesh> PrimitiveLibrary::MeshOf(const PrimitiveShape& shape)
{
    // This test must come before the map lookup, because operator[] inserts an empty entry for a
    // key it does not find.
    if (!IsKnown(shape.name))
        return nullptr;
    auto& slot = m_meshes[shape.Key()];
    if (slot)
        return slot;
    // The key holds the counts as given, so a Cylinder with 0 segments and one with 24 are
    // separate entries, though both get 24. The final else takes whatever else IsKnown accepts, so
    // a new name needs a branch here too or it becomes a sphere.
    const int segments = shape.segments;
    if (shape.name == "Box")
        slot = std::make_shared<const Mesh>(Primitives::Box(shape.size));
    else if (shape.name == "RoundedBox")
        slot = std::make_shared<const Mesh>(Primitives::RoundedBox(shape.size, shape.radius, segments > 0 ? segments : 3));
    else if (shape.name == "Cylinder")
        slot = std::make_shared<const Mesh>(Primitives::Cylinder(shape.radius, shape.height, segments > 0 ? segments : 24));
    else if (shape.name == "Plane")
        slot = std::make_shared<const Mesh>(Primitives::Plane(shape.size.x, shape.size.z, segments > 0 ? segments : 1));
    else
        slot = std::make_shared<const Mesh>(Primitives::Sphere(shape.radius, segments > 0 ? segments : 24,
                                                               shape.rings > 0 ? shape.rings : 16));
    return slot;
}

// The material is shared and can be modified: a change shows on every holder, and later requests
// for the same look get the changed one.
std::shared_ptr<Material> PrimitiveLibrary::MaterialOf(const SurfaceLook& look)
{
    auto& slot = m_materials[look.Key()];
    if (!slot) {
        slot = std::make_shared<Material>(look.color);
        slot->SetSpecular(look.specular);
        slot->SetShininess(look.shininess);
        slot->SetRim(look.rim);
    }
    return slot;
}

} // namespace engine
