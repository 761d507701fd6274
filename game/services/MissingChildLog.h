#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {
class GameObject;
class World;
}

namespace game {

// The child lookups of one world that found nothing, each said once with the template and the
// path: a template out of step with the code shows in the log, and a view that looks its parts up
// at every refresh does not repeat it.
class MissingChildLog {
public:
    // Where a lookup from an object went, told from the template the object belongs to.
    struct Place {
        // "Prefab/Road", or `the object "CameraCtrl"` for objects made in code.
        std::string origin;
        // The path from that template's root: "Ground/FinishTrigger".
        std::string path;
    };
    static Place Where(const engine::GameObject& obj, std::string_view target);

    // The error line for a lookup from `obj` at `target` that found no object there (an empty
    // `component`) or an object without that component, the first time in the current world.
    static void Report(const engine::GameObject& obj, std::string_view target, std::string_view component);

private:
    static MissingChildLog& Of(engine::World& world);

    std::unordered_set<std::string> m_said;
};

} // namespace game
