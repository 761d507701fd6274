/*
 * Keeps gold in LocalSave and stores a new amount before posting GoldChange, so handlers calling
 * Gold see it.
 */
#include "game/progression/CurrencyMgr.h"

#include "game/services/LocalSave.h"
#include "game/services/Send.h"

namespace game {

int CurrencyMgr::Gold() const
{
    return LocalSave::GetInt(GOLD, 0);
}

void CurrencyMgr::SetGold(int value)
{
    m_gold = value;
    LocalSave::SetInt(GOLD, value);
    Send::SendMsg(SendType::GoldChange, m_gold);
}

} // namespace game
