#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/resources/Template.h"

namespace engine {

// Registers the scene `name` as built from a scene template: each child of the template's root is
// one root object of the scene, built in its own step, so an asynchronous load reports progress
// object by object. References resolve within each root object. The root itself is only the
// list: components or a placement on it are an error line and are not built.
void RegisterTemplateScene(SceneManager& scenes, std::string name, std::shared_ptr<const Template> scene);

} // namespace engine
