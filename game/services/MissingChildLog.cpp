/*
 * Turns a failed child lookup into an error line that names the template and the path inside it.
 * Report gets both from Where, then checks a set of lines already said, which lives as a service
 * of the current world and is created on first use.
 */
#include "game/services/MissingChildLog.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

MissingChildLog::Place MissingChildLog::Where(const engine::GameObject& obj, std::string_view target)
{
    // Up to the root of what a template built (or of the whole tree), noting the names below it.
    std::vector<const std::string*> names;
    const engine::GameObject* top = &obj;
    while (top->TemplatePath().empty()) {
        const engine::Transform* parent = top->GetTransform().Parent();
        if (!parent)
            break;
        names.push_back(&top->Name());
        top = &parent->GetGameObject();
    }
    Place place;
    place.origin = top->TemplatePath().empty() ? "the object \"" + top->Name() + "\"" : top->TemplatePath();
    // Names were gathered from the object upward, so they are joined in reverse: for Lamp under
    // Post under the root, with target "Bulb", the list holds Lamp, Post and the path becomes
    // "Post/Lamp/Bulb".
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        place.path += **name + "/";
    place.path += target;
    // An empty target leaves the slash after the last name, as in "Post/Lamp/", which is cut here.
    if (!place.path.empty() && place.path.back() == '/')
        place.path.pop_back();
    return place;
}

void MissingChildLog::Report(const engine::GameObject& obj, std::string_view target, std::string_view component)
{
    const Place place = Where(obj, target);
    // Without a world there is no set to remember the line in, so it is logged at each call.
    if (engine::World::Exists()) {
        std::string key = place.origin + '\n' + place.path + '\n';
        key += component;
        if (!Of(engine::World::Current()).m_said.insert(std::move(key)).second)
            return;
    }
    if (component.empty())
        engine::Log::Error("{0} has no child at \"{1}\"", place.origin, place.path);
    else
        engine::Log::Error("{0} has no {1} at \"{2}\"", place.origin, component, place.path);
}

MissingChildLog& MissingChildLog::Of(engine::World& world)
{
    engine::ServiceRegistry& services = world.Services();
    if (MissingChildLog* log = services.Get<MissingChildLog>())
        return *log;
    return services.Provide<MissingChildLog>(std::make_unique<MissingChildLog>());
}

} // namespace game
