/*
 * Routes gold through the supplied functions or, for each one left empty, through LocalSave; a
 * supplied setter replaces the message too.
 */
#include "game/progression/GoldAccess.h"

#include "game/services/LocalSave.h"
#include "game/services/Send.h"

namespace game {

int GoldAccess::Gold() const
{
    return get ? get() : LocalSave::Gold();
}

void GoldAccess::SetGold(int gold) const
{
    if (set) {
        set(gold);
        return;
    }
    LocalSave::SetGold(gold);
    Send::SendMsg(SendType::GoldChange, gold);
}

} // namespace game
