#pragma once

#include <functional>

namespace game {

// How the progression managers reach the player's gold. Start-up points it at the currency
// manager; left empty, it reads the stored gold and, on a write, stores it and posts GoldChange
// itself, so the managers work on their own.
struct GoldAccess {
    std::function<int()> get;
    std::function<void(int)> set;

    int Gold() const;
    void SetGold(int gold) const;
};

} // namespace game
