#pragma once

#include <map>

#include "engine/core/JsonValue.h"

namespace game {

// The outcome of one run, as the bot's reports give it.
struct RunOutcome {
    int level = 0;
    bool won = false;
    int score = 0;
    int blades = 0;  // the most blades the row had
    int gates = 0;   // multiplier gates entered
};

// Runs added up per level: how many, how many won, and the mean score, blades and gates.
class LevelTally {
public:
    struct Totals {
        int runs = 0;
        int won = 0;
        long long score = 0;
        long long blades = 0;
        long long gates = 0;

        double WinRate() const { return runs ? static_cast<double>(won) / runs : 0.0; }
        double MeanScore() const { return Mean(score); }
        double MeanBlades() const { return Mean(blades); }
        double MeanGates() const { return Mean(gates); }

    private:
        double Mean(long long sum) const { return runs ? static_cast<double>(sum) / runs : 0.0; }
    };

    void Add(const RunOutcome& run);
    // The totals of a level (all zero for a level with no run).
    Totals Of(int level) const;
    const std::map<int, Totals>& Levels() const { return m_levels; }
    // [{"level":1,"runs":4,"won":3,"meanScore":41.25,"meanBlades":5.5,"meanGates":5.25}, ...],
    // means to two decimals.
    engine::JsonValue ToJson() const;

private:
    std::map<int, Totals> m_levels;
};

} // namespace game
