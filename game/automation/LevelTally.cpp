/*
 * Sums run outcomes per level and divides only when a mean is asked for, so rounding in the JSON
 * never feeds back into the totals.
 */
#include "game/automation/LevelTally.h"

#include <cmath>

namespace game {
namespace {

double TwoDecimals(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

void LevelTally::Add(const RunOutcome& run)
{
    // The first run of a level creates its entry, zeroed by the member defaults.
    Totals& totals = m_levels[run.level];
    ++totals.runs;
    totals.won += run.won ? 1 : 0;
    totals.score += run.score;
    totals.blades += run.blades;
    totals.gates += run.gates;
}

LevelTally::Totals LevelTally::Of(int level) const
{
    // Uses find, so asking about an unplayed level adds no entry to the report.
    const auto it = m_levels.find(level);
    return it == m_levels.end() ? Totals{} : it->second;
}

engine::JsonValue LevelTally::ToJson() const
{
    engine::JsonValue levels = engine::JsonValue::MakeArray();
    // The map iterates by ascending level, which fixes the array's order.
    for (const auto& [level, totals] : m_levels) {
        engine::JsonValue entry = engine::JsonValue::MakeObject();
        entry["level"] = level;
        entry["runs"] = totals.runs;
        entry["won"] = totals.won;
        entry["meanScore"] = TwoDecimals(totals.MeanScore());
        entry["meanBlades"] = TwoDecimals(totals.MeanBlades());
        entry["meanGates"] = TwoDecimals(totals.MeanGates());
        levels.Push(std::move(entry));
    }
    return levels;
}

} // namespace game
