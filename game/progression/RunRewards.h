#pragma once

namespace game {

// What a finished run gives besides its gold: its score as experience (at least 1), so the grade
// rises with play, and the task counters of runs played, best score and grade.
class RunRewards {
public:
    static void Grant(int score);
};

} // namespace game
