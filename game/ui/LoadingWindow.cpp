/*
 * Keeps the latest loading progress that arrives as a broadcast while the handler is registered.
 */
#include "game/ui/LoadingWindow.h"

#include <any>

#include "engine/core/Log.h"
#include "game/services/Send.h"

namespace game {

void LoadingWindow::InitMsg()
{
    Send::RegisterMsg(SendType::LoadingProgress, BroadcastCallBack::Bind<&LoadingWindow::OnLoadingProgress>(this));
}

void LoadingWindow::ClearMsg()
{
    Send::UnregisterMsg(SendType::LoadingProgress, BroadcastCallBack::Bind<&LoadingWindow::OnLoadingProgress>(this));
}

void LoadingWindow::OnLoadingProgress(const Objs& objs)
{
    // The pointer form of any_cast gives nullptr on a type mismatch, so an int or double payload
    // is logged like an empty message and the last value stays.
    const float* progress = objs.empty() ? nullptr : std::any_cast<float>(&objs.front());
    if (!progress) {
        engine::Log::Error("LoadingProgress without a float progress");
        return;
    }
    m_lastProgress = *progress;
}

} // namespace game
