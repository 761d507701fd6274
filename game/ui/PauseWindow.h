#pragma once

#include "game/ui/BaseWindowWrapper.h"

namespace game {

// A window with only the framework's behaviour; its template is all it shows.
class PauseWindow : public BaseWindowWrapper<PauseWindow> {
protected:
    void InitCtrl() override {}
    void OnOpen() override {}
    void OnClose() override { BaseWindow::OnClose(); }
    void InitMsg() override {}
    void ClearMsg() override {}
};

} // namespace game
