/*
 * Turns clicks on three switches into changes of the shared settings and draws the switches from
 * them. The panel keeps no copy of the values: a click handler reads the stored one, writes its
 * opposite and calls Show, which reads all three again. Awake has to find the buttons before Show
 * can draw them, as a button that was not found is skipped.
 */
#include "game/ui/SettingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/SettingsMgr.h"
#include "game/services/Util.h"

namespace game {

void SettingPanel::Awake()
{
    btnMusic = Util::GetChildControl<engine::Button>(GetGameObject(), "btnMusic");
    btnVibration = Util::GetChildControl<engine::Button>(GetGameObject(), "btnVibration");
    btnRecord = Util::GetChildControl<engine::Button>(GetGameObject(), "btnRecord");
    if (btnMusic)
        btnMusic->OnClick().AddListener([this] { OnMusicClick(); }, this);
    if (btnVibration)
        btnVibration->OnClick().AddListener([this] { OnVibrationClick(); }, this);
    if (btnRecord)
        btnRecord->OnClick().AddListener([this] { OnRecordClick(); }, this);
}

void SettingPanel::OnMusicClick()
{
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenMusic(!settings.OpenMusic());
    Show();
}

void SettingPanel::OnVibrationClick()
{
    SettingsMgr& settings = SettingsMgr::Instance();
    // The new value is stored before the buzz is asked for, so Vibrate runs under the setting just
    // chosen.
    settings.SetOpenVirate(!settings.OpenVirate());
    // Turning it on answers with a buzz, so the player feels what was switched on.
    settings.Vibrate();
    Show();
}

void SettingPanel::OnRecordClick()
{
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenRecord(!settings.OpenRecord());
    Show();
}

void SettingPanel::Show()
{
    const SettingsMgr& settings = SettingsMgr::Instance();
    ShowSwitch(btnMusic, settings.OpenMusic());
    ShowSwitch(btnVibration, settings.OpenVirate());
    ShowSwitch(btnRecord, settings.OpenRecord());
}

void SettingPanel::ShowSwitch(const engine::Ref<engine::Button>& button, bool on) const
{
    if (!button)
        return;
    engine::GameObject& go = button->GetGameObject();
    if (auto* image = go.GetComponent<engine::Image>())
        image->SetColor(on ? onColor : offColor);
    // The text is looked up below this button, so the three switches can each have a child of the
    // same name.
    if (auto* state = Util::GetChildControl<engine::Text>(go, "txtState"))
        state->SetText(on ? "ON" : "OFF");
}

} // namespace game
