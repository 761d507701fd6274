/*
 * Turns a template's node tree into scene objects in two passes. The public entry points differ
 * only in the node they start from and in whether a world placement overrides the template's, and
 * all of them go through Build. BuildTree creates objects and components depth first, while object
 * references found in the fields gather in one list shared by the whole recursion.
 * ResolveReferences then fills them in against the finished tree, before the root is switched on.
 */
#include "engine/resources/TemplateBuilder.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateJson.h"

namespace engine {

GameObject& TemplateBuilder::Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                                         Transform* parent)
{
    const Placement world{position, rotation};
    return Build(source, source.Root(), parent, &world);
}

GameObject& TemplateBuilder::Instantiate(const Template& source, Transform* parent)
{
    return Build(source, source.Root(), parent, nullptr);
}

GameObject& TemplateBuilder::InstantiateNode(const Template& source, const TemplateNode& node, Transform* parent)
{
    return Build(source, node, parent, nullptr);
}

GameObject& TemplateBuilder::Build(const Template& source, const TemplateNode& node, Transform* parent,
                                   const Placement* world)
{
    // References wait here because a field may name an object that comes later in the tree and
    // does not exist yet.
    std::vector<PendingReference> references;
    // Built below an inactive root, so nothing wakes half-built; switched to the template's flag
    // at the end, which wakes the whole tree in order.
    GameObject& root = BuildTree(source, node, nullptr, node.name, references);
    root.SetTemplatePath(source.Path());
    root.SetActive(false);
    ResolveReferences(source, root, references);
    if (parent)
        root.GetTransform().SetParent(parent, false);
    // Must follow SetParent, which keeps local values: parented afterwards, the root would be
    // shifted by its parent's own placement. This replaces the node's position and rotation, but
    // its scale stays.
    if (world)
        root.GetTransform().SetPositionAndRotation(world->position, world->rotation);
    root.SetActive(node.active);
    return root;
}

GameObject& TemplateBuilder::BuildTree(const Template& source, const TemplateNode& node, Transform* parent,
                                       const std::string& objectPath, std::vector<PendingReference>& references)
{
    GameObject& object = GameObject::Create(node.name);
    // Inactive before it holds anything: a root stays asleep, a child follows its parent anyway.
    object.SetActive(parent ? node.active : false);
    if (parent)
        object.GetTransform().SetParent(parent, false);
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalEulerAngles(node.euler);
    transform.SetLocalScale(node.scale);
    AddComponents(source, node, object, objectPath, references);
    // The path grows by one name per level, so child "Frame" of "Gate" is reported as
    // "Gate/Frame". It serves error lines only.
    for (const TemplateNode& child : node.children)
        BuildTree(source, child, &transform, objectPath + "/" + child.name, references);
    return object;
}

void TemplateBuilder::AddComponents(const Template& source, const TemplateNode& node, GameObject& object,
                                    const std::string& objectPath, std::vector<PendingReference>& references)
{
    for (const TemplateComponent& spec : node.components) {
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(spec.type);
        if (!entry) {
            template_json::ReportError(source.File(), objectPath,
                                       "unknown component '" + spec.type + "'; left out");
            continue;
        }
        Component& component = object.AddComponent(entry->create());
        ComponentFields fields(spec.fields, source.File(), objectPath, spec.type, references);
        // A registered type may have no reader; its component is still added, and the check for
        // unread fields still runs.
        if (entry->read)
            entry->read(component, fields);
        for (const std::string& unread : fields.UnreadFields())
            fields.ReportError(unread, "not a field of this component; ignored");
    }
}

void TemplateBuilder::ResolveReferences(const Template& source, GameObject& root,
                                        const std::vector<PendingReference>& references)
{
    for (const PendingReference& ref : references) {
        // Paths start at the root being built, not at the object holding the field. An empty path
        // or "." means that root itself.
        Transform* target = ref.path.empty() || ref.path == "." ? &root.GetTransform()
                                                                 : root.GetTransform().Find(ref.path);
        const std::string where = "component '" + ref.component + "', field '" + ref.field + "': ";
        if (!target) {
            template_json::ReportError(source.File(), ref.object,
                                       where + "no object at the path '" + ref.path + "'");
            continue;
        }
        // The assignment fails when the target lacks what the field wants; the remaining
        // references are still resolved.
        if (!ref.assign(target->GetGameObject()))
            template_json::ReportError(source.File(), ref.object,
                                       where + "the object at '" + ref.path + "' has no " + ref.wanted);
    }
}

} // namespace engine
