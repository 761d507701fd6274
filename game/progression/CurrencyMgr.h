#pragma once

#include <string_view>

#include "game/core/Singleton.h"

namespace game {

// The player's gold. It lives in the store, so every read goes there; every write stores the
// amount and posts GoldChange with it.
class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    static constexpr std::string_view GOLD = "Gold";

    // The stored gold, 0 when none was ever stored.
    int Gold() const;
    // Stores `value` and posts GoldChange [value], also when the amount does not change.
    void SetGold(int value);

private:
    friend class Singleton<CurrencyMgr>;
    CurrencyMgr() = default;

    int m_gold = 0;  // the payload of the last change message
};

} // namespace game
