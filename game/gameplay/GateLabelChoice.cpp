/*
 * Sorts indices by height instead of the gates themselves, so the flags can be written back in the
 * caller's order.
 */
#include "game/gameplay/GateLabelChoice.h"

#include <algorithm>
#include <numeric>

namespace game {

std::vector<bool> ChooseLabelledGates(const std::vector<GateMark>& gates, int count)
{
    std::vector<std::size_t> order(gates.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return gates[a].height < gates[b].height; });
    // From the highest lit gate up; from the bottom when none is lit.
    std::size_t first = 0;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (gates[order[i]].lit)
            first = i;
    std::vector<bool> labelled(gates.size(), false);
    // Heights {3, 1, 2} with the last gate lit and a count of 2 give the order 1, 2, 0 and first =
    // 1, so the result is {true, false, true}. A negative count labels nothing.
    for (std::size_t i = first; i < order.size() && i < first + static_cast<std::size_t>(std::max(count, 0)); ++i)
        labelled[order[i]] = true;
    return labelled;
}

} // namespace game
