/*
 * Turns the children of a template's root into the build steps of a registered scene.
 */
#include "engine/resources/TemplateScene.h"

#include "engine/resources/TemplateBuilder.h"
#include "engine/resources/TemplateJson.h"

namespace engine {

void RegisterTemplateScene(SceneManager& scenes, std::string name, std::shared_ptr<const Template> scene)
{
    const TemplateNode& root = scene->Root();
    // Reported once, at registration, and the scene is registered all the same.
    if (!root.components.empty() || root.position != Vector3::Zero() || root.euler != Vector3::Zero() ||
        root.scale != Vector3::One())
        template_json::ReportError(scene->File(), root.name,
                                   "a scene's root lists its objects only; its components and placement are not built");
    std::vector<SceneManager::SceneStep> steps;
    // Each step holds its own shared pointer, so the template outlives this call until the last
    // step is gone.
    for (std::size_t i = 0; i < root.children.size(); ++i)
        steps.push_back([scene, i] { TemplateBuilder::InstantiateNode(*scene, scene->Root().children[i]); });
    scenes.Register(std::move(name), std::move(steps));
}

} // namespace engine
