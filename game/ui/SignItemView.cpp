/*
 * Binds a sign-in day to the controls of one day object and passes a collect click on to SignMgr.
 * SetData stores a pointer to the day and draws it, Refresh draws again from that pointer, and
 * ClearData drops it and hides the object. The view does not own the day, so the SignInfo has to
 * outlive the binding.
 */
#include "game/ui/SignItemView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/SignInfo.h"
#include "game/progression/SignMgr.h"
#include "game/services/Util.h"
#include "game/ui/SignDayLook.h"

namespace game {
namespace {

template <class T>
void SetShown(const engine::Ref<T>& control, bool shown)
{
    if (control)
        control->GetGameObject().SetActive(shown);
}

} // namespace

SignItemView::SignItemView(engine::GameObject& _signGo) : signGo(&_signGo)
{
    btnCanGet = Util::GetChildControl<engine::Button>(_signGo, "btnCanGet");
    btnLock = Util::GetChildControl<engine::Button>(_signGo, "btnLock");
    imgGet = Util::GetChildControl<engine::Image>(_signGo, "imgGet");
    txtDay = Util::GetChildControl<engine::Text>(_signGo, "txtDay");
    txtReward = Util::GetChildControl<engine::Text>(_signGo, "txtReward");
    if (btnCanGet)
        btnCanGet->OnClick().AddListener([this] { OnGetClick(); }, this);
    if (btnLock)
        btnLock->OnClick().AddListener([this] { OnLockClick(); }, this);
}

SignItemView::~SignItemView()
{
    // The listeners capture this view, so they have to go before it does; a button that outlived
    // it would call into a destroyed object.
    if (btnCanGet)
        btnCanGet->OnClick().RemoveListener(this);
    if (btnLock)
        btnLock->OnClick().RemoveListener(this);
}

void SignItemView::SetData(SignInfo& _signInfo)
{
    signInfo = &_signInfo;
    if (signGo)
        signGo->SetActive(true);
    Refresh();
}

void SignItemView::ClearData()
{
    signInfo = nullptr;
    if (signGo)
        signGo->SetActive(false);
}

void SignItemView::Refresh()
{
    if (!signInfo)
        return;
    const SignState state = signInfo->signState;
    // The three tests exclude one another, so a signed day shows imgGet and hides both buttons.
    SetShown(btnCanGet, state == SignState::CanSign);
    SetShown(btnLock, state == SignState::SignLock);
    SetShown(imgGet, state == SignState::Signed);
    if (txtReward)
        txtReward->SetText(std::to_string(signInfo->refSign->RewardNum));
    if (txtDay)
        txtDay->SetText("Day " + std::to_string(signInfo->refSign->Day));
    if (auto* look = signGo ? signGo->GetComponent<SignDayLook>() : nullptr)
        look->Show(state);
}

void SignItemView::OnGetClick()
{
    // A free entry is hidden; only a scripted click reaches it, and there is no day to collect.
    if (!signInfo)
        return;
    SignMgr::Instance().TrySign(signInfo->refSign->Day);
    // Runs whatever came of the attempt: the state is read again from the bound day, so an
    // unchanged day is simply drawn as before.
    Refresh();
}

} // namespace game
