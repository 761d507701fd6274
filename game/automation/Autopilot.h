#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace game {

// A bot that plays the run like a good player: it looks at the level just ahead of the blade
// row (objects by tag and extent) and holds to cut soap and duck under high obstacles, and
// releases to pass over low ones. It touches through the pointer input, like a finger.
class Autopilot {
public:
    // Lowest point (world y) that the raised row sweeps: an obstacle that starts above it must
    // be ducked under; one that starts below it must be passed over.
    static constexpr float kRaisedRowBottom = 0.6f;
    // How far ahead of an item the row starts to move (its tween takes 0.2 s at 6 units/s), and
    // how long after the item it keeps its height.
    static constexpr float kLookAhead = 2.0f;
    static constexpr float kHoldAfter = 0.4f;

    // Hooks itself into the world's input stage; it starts switched off.
    explicit Autopilot(engine::World& world);
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;
    ~Autopilot();

    void SetEnabled(bool enabled);
    bool Enabled() const { return m_enabled; }
    // The most blades the row had in the current run, for the run's report.
    int MostBlades() const { return m_mostBlades; }
    // Forgets the run: the next row starts a new count.
    void NewRun();

private:
    void Step();
    // True when the row should be down for what is just ahead.
    bool WantLow(const engine::GameObject& row);

    engine::World& m_world;
    int m_hook = 0;
    bool m_enabled = false;
    bool m_held = false;
    bool m_low = false;
    int m_mostBlades = 0;
};

} // namespace game
