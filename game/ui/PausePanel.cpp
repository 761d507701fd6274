#include "game/ui/PausePanel.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/GameStateMgr.h"
#include "game/services/Util.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

void PausePanel::Awake()
{
    btnResume = Util::GetChildControl<engine::Button>(GetGameObject(), "btnResume");
    btnMenu = Util::GetChildControl<engine::Button>(GetGameObject(), "btnMenu");
    if (btnResume)
        btnResume->OnClick().AddListener([this] { OnResumeClick(); }, this);
    if (btnMenu)
        btnMenu->OnClick().AddListener([this] { OnMenuClick(); }, this);
}

// The window is shown after it counts as open, so an open window's panel pauses the game here;
// showing the panel while the window is being built changes nothing.
void PausePanel::OnEnable()
{
    if (WindowOpen())
        SetPaused(true);
}

// A close starts before the window is hidden (its animation runs in unscaled time): the game goes
// on as soon as the close starts, whatever closed the window.
void PausePanel::Update()
{
    if (m_paused && !WindowOpen())
        SetPaused(false);
}

void PausePanel::OnDisable()
{
    SetPaused(false);
}

void PausePanel::OnDestroy()
{
    SetPaused(false);
}

void PausePanel::OnResumeClick()
{
    SetPaused(false);
    WindowMgr::Instance().CloseWindow<PauseWindow>();
}

void PausePanel::OnMenuClick()
{
    SetPaused(false);
    GameStateMgr& flow = GameStateMgr::Instance();
    flow.AbandonRun();
    flow.SwitchState(GameState::Main);
}

BaseWindow* PausePanel::Window() const
{
    for (engine::Transform* at = &GetTransform(); at; at = at->Parent())
        if (auto* window = at->GetGameObject().GetComponent<BaseWindow>())
            return window;
    return nullptr;
}

bool PausePanel::WindowOpen() const
{
    const BaseWindow* window = Window();
    return window && window->hasOpen;
}

void PausePanel::SetPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    engine::World& world = engine::World::Current();
    world.GetTime().SetTimeScale(paused ? 0.0f : 1.0f);
    if (auto* audio = world.Services().Get<engine::AudioDevice>())
        audio->SetMusicPaused(paused);
}

} // namespace game
