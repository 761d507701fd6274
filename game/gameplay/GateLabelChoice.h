#pragma once

#include <vector>

namespace game {

// What a gate label's choice needs to know of its gate.
struct GateMark {
    float height = 0.0f;  // of the gate's middle
    bool lit = false;     // the row has entered it
};

// Which gates carry a label: the gate the row is in (the highest lit one) and the next ones above
// it, `count` in all; before the row reaches the zone, the lowest `count`. Seen from below, all
// seven labels of a zone stack over each other and over the row; the next few are what the player
// plays for. The result is in the order of `gates`.
std::vector<bool> ChooseLabelledGates(const std::vector<GateMark>& gates, int count);

} // namespace game
