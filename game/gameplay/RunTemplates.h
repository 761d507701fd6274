#pragma once

namespace game {

// The templates a run builds while it plays (the row, the cuttable soap blocks, the items):
// loading them at start-up keeps their first parse out of the frames of a run.
class RunTemplates {
public:
    static void Preload();
};

} // namespace game
