/*
 * Fills the sign-in calendar and keeps it current while the window is open. RefreshList draws
 * SignMgr's days when the window is about to open, on a SignDayChange broadcast, and from Update
 * once the local date moves. Entries are reused by index, so each pass binds and places them anew.
 * InitCtrl must have found the template and its parent first, or no entry can be made.
 */
#include "game/ui/SignWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/SignMgr.h"
#include "game/services/DeviceClock.h"
#include "game/services/Send.h"
#include "game/ui/ListGrid.h"
#include "game/ui/SignDayLook.h"

namespace game {

void SignWindow::InitCtrl()
{
    btnClose = FindControl<engine::Button>("btnClose");
    dayPrefab = FindControl<engine::GameObject>("panelDay/dayPrefab");
    // The template shares its parent with the entries, so unhidden it would show as an extra day.
    if (dayPrefab)
        dayPrefab->SetActive(false);
    transListParent = FindControl<engine::GameObject>("panelDay");
}

void SignWindow::InitMsg()
{
    // The window itself is the listener's key, by which ClearMsg removes it again.
    if (btnClose)
        btnClose->OnClick().AddListener([this] { OnCloseClick(); }, this);
    Send::RegisterMsg(SendType::SignDayChange, BroadcastCallBack::Bind<&SignWindow::OnSignDayChange>(this));
}

void SignWindow::ClearMsg()
{
    if (btnClose)
        btnClose->OnClick().RemoveListener(this);
    Send::UnregisterMsg(SendType::SignDayChange, BroadcastCallBack::Bind<&SignWindow::OnSignDayChange>(this));
}

void SignWindow::RefreshList()
{
    // Noted before the entries are drawn: if midnight passes during the loop, Update still sees a
    // difference and refreshes again.
    m_shownDate = DeviceClock().LocalNow().Date();
    const auto& days = SignMgr::Instance().SignInfoList();
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Without a template there is nothing to copy: no day can be shown.
        if (i >= signProxyList.size() && (!dayPrefab || !transListParent))
            break;
        SignItemView& entry = EntryAt(i);
        entry.SetData(*days[i]);
        Lay(entry, i, days.size());
    }
    // With 5 days and 7 entries, entries 5 and 6 are unbound but kept for later.
    for (std::size_t i = days.size(); i < signProxyList.size(); ++i)
        signProxyList[i]->ClearData();
}

SignItemView& SignWindow::EntryAt(std::size_t index)
{
    if (index < signProxyList.size())
        return *signProxyList[index];
    // RefreshList counts up from 0, so index equals the list's size here and the new entry lands
    // at its own index.
    engine::GameObject& copy = engine::Instantiate(*dayPrefab, &transListParent->GetTransform());
    return *signProxyList.emplace_back(std::make_unique<SignItemView>(copy));
}

void SignWindow::Lay(SignItemView& entry, std::size_t index, std::size_t count) const
{
    const auto* grid = transListParent->GetComponent<ListGrid>();
    const auto* cell = dayPrefab->GetComponent<engine::RectTransform>();
    if (!grid || !cell)
        return;
    const int at = static_cast<int>(index);
    const int of = static_cast<int>(count);
    grid->Place(entry.signGo->GetTransform(), at, of, cell->SizeDelta().x);
    if (auto* look = entry.signGo->GetComponent<SignDayLook>())
        look->ShowSpan(grid->ColumnsSpanned(at, of));
}

void SignWindow::Update()
{
    if (!hasOpen || DeviceClock().LocalNow().Date() == m_shownDate)
        return;
    // SignMgr goes first because the entries are drawn from its list; RefreshList then stores the
    // new date, which ends the mismatch.
    SignMgr::Instance().RefreshList();
    RefreshList();
}

void SignWindow::OnSignDayChange(const Objs&)
{
    RefreshList();
}

void SignWindow::OnCloseClick()
{
    WindowMgr::Instance().CloseWindow<SignWindow>();
}

} // namespace game
