#pragma once

#include <string>

namespace game {

class ShopItemInfo;

// What a locked shop item asks of the player, in two short lines for its entry: what unlocks it
// ("Sign in 3 days") and how far the player is ("Day 2 of 3", "120 / 250").
struct UnlockText {
    std::string what;
    std::string progress;

    // The lines for `item` as things stand now; both empty for an unlock the tables cannot explain.
    static UnlockText For(const ShopItemInfo& item);
};

} // namespace game
