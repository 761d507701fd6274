#pragma once

#include "game/services/Objs.h"
#include "game/ui/BaseWindowWrapper.h"

namespace game {

// Shown while the game loads; it listens to the loading progress but shows only its template.
class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    // Handler of LoadingProgress ([0] float).
    void OnLoadingProgress(const Objs& objs);
    // The last progress received while open.
    float LastProgress() const { return m_lastProgress; }

protected:
    void InitCtrl() override {}
    void OnPreOpen() override {}
    void OnOpen() override {}
    void InitMsg() override;
    void ClearMsg() override;

private:
    float m_lastProgress = 0.0f;
};

} // namespace game
