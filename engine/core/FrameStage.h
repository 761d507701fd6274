#pragma once

namespace engine {

// The stages of a frame that backends and services plug into, in the order they run. The
// component and routine stages between them are the World's own.
enum class FrameStage {
    Input,       // 1. pointer pressed/released this frame
    FixedStep,   // 2. once per fixed step of 0.02 s (physics and its callbacks)
    // 3. Start of new components, then Update
    // 4. scene loads advanced, routines resumed
    Tweens,      // 5. tweens advanced
    // 6. LateUpdate
    Render,      // 7. render, visibility
    // 8. deferred destroys
    EndOfFrame,  // after the destroys: bookkeeping that must see the settled world
};

} // namespace engine
