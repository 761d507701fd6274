#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// The controls of the setting window, on a child of its template: three switches, music,
// vibration and the recording of games, kept by SettingsMgr. Each switch is a button whose Image
// shows `onColor` or `offColor` and whose child "txtState" reads "ON" or "OFF". Children:
// "btnMusic", "btnVibration", "btnRecord".
class SettingPanel : public engine::Cloneable<SettingPanel> {
public:
    engine::Color onColor = engine::Color::FromBytes(0x3D, 0xBE, 0x6B);
    engine::Color offColor = engine::Color::FromBytes(0x9A, 0xA3, 0xB8);

    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::Button> btnVibration;
    engine::Ref<engine::Button> btnRecord;

    void OnMusicClick();
    void OnVibrationClick();
    void OnRecordClick();
    // Draws both switches as SettingsMgr has them.
    void Show();

protected:
    void Awake() override;
    void OnEnable() override { Show(); }

private:
    void ShowSwitch(const engine::Ref<engine::Button>& button, bool on) const;
};

} // namespace game
