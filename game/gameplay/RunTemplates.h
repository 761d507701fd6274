#pragma once

#include "engine/routine/Routine.h"

namespace game {

// The templates a run builds while it plays (the row, the cuttable soap blocks, the items):
// loading them before the run keeps their first parse out of the frames of a run.
class RunTemplates {
public:
    static void Preload();
    // The same, one template a frame from the next frame on, for the frames of the main menu.
    static engine::Routine PreloadOverFrames();
};

} // namespace game
