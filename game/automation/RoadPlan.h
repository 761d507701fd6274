#pragma once

#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace game {

// Where a good player presses and releases along a level: read from the extents of the level's
// soap blocks and obstacles and from how the row moves (its blades' reach, its height tween),
// so each switch lies in the middle of the stretch of road where it is safe.
class RoadPlan {
public:
    // How much room, in seconds, a good player likes to leave on each side of a switch: more
    // from an obstacle (a mistake there ends the run) than from a soap block (one lost block).
    static constexpr float kObstacleLead = 0.5f;
    static constexpr float kSoapLead = 0.12f;
    // A switch acts one frame after it is made (the pointer's queue); 0.1 units at 6 units/s.
    static constexpr float kInputLatency = 0.1f;
    // Kept from the edge of what the geometry allows, for the physics step.
    static constexpr float kSafety = 0.05f;
    // How deep into a soap block the blades must reach to cut its lowest pieces.
    static constexpr float kSoapDepth = 0.1f;

    // A stretch of the row's z over which the row must be low (or must be up); `obstacle` when
    // missing it breaks the row, not when it only loses a block.
    struct Need {
        float start;
        float end;
        bool low;
        bool obstacle;
    };
    // At row z `z`, the row goes down (low) or up.
    struct Switch {
        float z;
        bool low;
    };

    // The needs of the level's items for this row, in order along the road.
    static std::vector<Need> Needs(const engine::GameObject& row, const engine::GameObject& level);
    // The switches that meet `needs` (sorted by start), the row starting up: between two needs of
    // different heights, as close to the next one as its lead allows, and in a stretch too short
    // for both leads, shared between them in proportion. A held row stays down between needs to
    // be low, and after the last one.
    static std::vector<Switch> Switches(const std::vector<Need>& needs);
    static std::vector<Switch> Build(const engine::GameObject& row, const engine::GameObject& level)
    {
        return Switches(Needs(row, level));
    }
};

} // namespace game
