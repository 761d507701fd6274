#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "game/services/Objs.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/SignItemView.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

// The sign-in calendar: one day entry per row of the sign-in table, copied from the hidden
// template "panelDay/dayPrefab" and reused from one opening to the next; refreshed whenever the
// signed-day count or the local date changes while the window is open.
class SignWindow : public BaseWindowWrapper<SignWindow> {
public:
    SignWindow() = default;
    // A copy is a window of its own: it finds its controls and makes its entries afresh.
    SignWindow(const SignWindow& other) : BaseWindowWrapper<SignWindow>(other) {}

    // Every day entry made so far, in list order; never shrunk.
    std::vector<std::unique_ptr<SignItemView>> signProxyList;
    engine::Ref<engine::GameObject> dayPrefab;
    // The object whose children are the template and the entries.
    engine::Ref<engine::GameObject> transListParent;
    engine::Ref<engine::Button> btnClose;

    // Binds one entry to each day of the calendar, in its order; spare entries are hidden.
    void RefreshList();
    void OnSignDayChange(const Objs& objs);
    void OnCloseClick();

protected:
    void InitCtrl() override;
    void OnPreOpen() override { RefreshList(); }
    void OnOpen() override {}
    // An open window shows the calendar of today: a date change (midnight) recomputes the days.
    void Update() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    SignItemView& EntryAt(std::size_t index);
    // Places the entry of day `index` of `count` on the list's grid, as wide as its cell spans.
    void Lay(SignItemView& entry, std::size_t index, std::size_t count) const;

    // The local date the entries were last shown for.
    engine::DateTime m_shownDate;
};

} // namespace game
