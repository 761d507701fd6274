#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class SignInfo;

// One day of the sign-in calendar: a copy of the day template, bound to a day or free (hidden).
// Its collect button signs the day in; the locked button only gives the locked look.
class SignItemView {
public:
    // Looks up the day's controls and listens to its two buttons for the entry's life.
    explicit SignItemView(engine::GameObject& _signGo);
    SignItemView(const SignItemView&) = delete;
    SignItemView& operator=(const SignItemView&) = delete;
    ~SignItemView();

    // Binds the day, shows the entry and draws it.
    void SetData(SignInfo& _signInfo);
    // Unbinds and hides the entry.
    void ClearData();
    // Shows the controls of the day's state, its reward and "Day " + its number.
    void Refresh();
    // Collects the day (when it can be collected), then draws it again.
    void OnGetClick();
    // Does nothing: the locked button is only the locked look.
    void OnLockClick() {}

    engine::Ref<engine::GameObject> signGo;
    // The day shown, or nullptr while the entry is free.
    SignInfo* signInfo = nullptr;
    engine::Ref<engine::Image> imgGet;
    engine::Ref<engine::Button> btnCanGet;
    engine::Ref<engine::Button> btnLock;
    engine::Ref<engine::Text> txtDay;
    engine::Ref<engine::Text> txtReward;
};

} // namespace game
