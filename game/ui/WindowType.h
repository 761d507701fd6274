#pragma once

namespace game {

// The canvas of the user-interface root a window lives under.
enum class WindowType {
    Normal = 0,
    Modal = 1,
    Tips = 2,
    System = 3,
};

} // namespace game
