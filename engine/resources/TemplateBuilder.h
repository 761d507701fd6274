#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/resources/ComponentFields.h"
#include "engine/resources/Template.h"

namespace engine {

// Builds scene objects from templates through the component registry. The whole tree is built
// and its references resolved before anything in it wakes; then it wakes at once, as a copy made
// by Instantiate does. Unknown components and bad fields are error lines; the rest is built.
class TemplateBuilder {
public:
    // The template's root at a world position and rotation, under `parent` (nullptr: a root of the
    // scene where new objects go).
    static GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    // The template's root under `parent` with the placement the template gives it, as local values.
    static GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
    // One object of the template (`node` must belong to it) and its subtree, placed as the
    // template says; references resolve from `node`. Scenes build their root objects this way.
    static GameObject& InstantiateNode(const Template& source, const TemplateNode& node, Transform* parent = nullptr);

private:
    struct Placement {
        Vector3 position;
        Quaternion rotation;
    };

    static GameObject& Build(const Template& source, const TemplateNode& node, Transform* parent,
                             const Placement* world);
    static GameObject& BuildTree(const Template& source, const TemplateNode& node, Transform* parent,
                                 const std::string& objectPath, std::vector<PendingReference>& references);
    static void AddComponents(const Template& source, const TemplateNode& node, GameObject& object,
                              const std::string& objectPath, std::vector<PendingReference>& references);
    static void ResolveReferences(const Template& source, GameObject& root,
                                  const std::vector<PendingReference>& references);
};

// Instantiate for templates, beside the one for scene objects.
inline GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr)
{
    return TemplateBuilder::Instantiate(source, position, rotation, parent);
}
inline GameObject& Instantiate(const Template& source, Transform* parent = nullptr)
{
    return TemplateBuilder::Instantiate(source, parent);
}

} // namespace engine
