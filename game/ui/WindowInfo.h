#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "game/ui/OpenAnimType.h"
#include "game/ui/WindowType.h"

namespace game {

// The settings of one window, kept on the root of its window template; the game only reads them.
class WindowInfo : public engine::Cloneable<WindowInfo> {
public:
    WindowType windowType = WindowType::Normal;
    OpenAnimType animType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    bool closeOnEmpty = false;
    bool mask = false;
    // Start of the Position open animation and end of the Position close animation.
    engine::Vector3 defaultPos;
    // Local position of the open window.
    engine::Vector3 openPos;
    // Opening a window of a group other than 0 closes the open windows of that group.
    int group = 0;
};

} // namespace game
