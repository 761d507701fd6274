#pragma once

#include <chrono>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class World;
} // namespace engine

namespace app {

// The desktop's debug overlay (F3): frame time, draw calls and physics bodies as text on a canvas
// above every other. Built on first show and kept across scene loads.
class DebugOverlay {
public:
    struct Figures {
        int drawCalls3d = 0;
        int drawCallsUi = 0;
        int instances = 0;
        int physicsBodies = -1;  // -1: the world has no physics service
    };

    explicit DebugOverlay(engine::World& world) : m_world(world) {}

    void Toggle();
    bool Visible() const { return m_visible; }
    // Called once a frame before the UI is laid out; shows the last frame's figures.
    void Update(const Figures& figures);

private:
    void Build();

    engine::World& m_world;
    bool m_visible = false;
    engine::Ref<engine::GameObject> m_root;
    engine::Ref<engine::Text> m_text;
    std::chrono::steady_clock::time_point m_last{};
    double m_frameMs = 0.0;  // smoothed
};

} // namespace app
