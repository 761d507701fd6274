#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class BaseWindow;

// The controls of the pause window, on a child of its template: the game stands still (time
// scale 0, the music held) while the window is open and goes on (time scale 1) once it closes by
// any route; "resume" closes the window, "main menu" leaves the run unpaid and goes back to the main menu.
// Children: "btnResume", "btnMenu".
class PausePanel : public engine::Cloneable<PausePanel> {
public:
    engine::Ref<engine::Button> btnResume;
    engine::Ref<engine::Button> btnMenu;

    void OnResumeClick();
    // Stops the pending game-over routines, resets the run and switches to Main.
    void OnMenuClick();
    // Whether this panel holds the game still now.
    bool Paused() const { return m_paused; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The window this panel belongs to: the nearest window above it.
    BaseWindow* Window() const;
    bool WindowOpen() const;
    void SetPaused(bool paused);

    bool m_paused = false;
};

} // namespace game
