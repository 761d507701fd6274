#pragma once

#include <string>

#include "engine/core/JsonValue.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class KeyValueStore;
class World;
} // namespace engine

namespace app {

// The notice that progress is not being saved: a banner across the top of the screen, above
// every window, from the moment the store first refuses a write (or cannot be written at all)
// to the end of the game.
class SaveNotice {
public:
    explicit SaveNotice(engine::World& world) : m_world(world) {}

    // Called once a frame: shows the banner once the store reports a failure.
    void Update(const engine::KeyValueStore& store);
    bool Shown() const { return static_cast<bool>(m_root); }
    // For the state report: {"kept": true}, or {"kept": false, "problem": why, "notice": shown}.
    engine::JsonValue Report(const engine::KeyValueStore& store) const;

    static constexpr const char* kText = "Progress cannot be saved: nothing from now on will be kept.";

private:
    void Build();

    engine::World& m_world;
    engine::Ref<engine::GameObject> m_root;
};

} // namespace app
