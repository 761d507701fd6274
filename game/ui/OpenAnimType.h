#pragma once

namespace game {

// How a window appears when it opens and, separately, how it leaves when it closes.
enum class OpenAnimType {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5,
};

} // namespace game
