/*
 * Measures the time between frames and shows it with the renderer's counts in a small text panel
 * above the game's UI. Toggle builds the panel when it is first wanted and afterwards only
 * switches it on or off. Update is meant to run every frame, shown or not, because the smoothed
 * frame time depends on each call.
 */
#include "app/DebugOverlay.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Above any window the game opens.
constexpr int kOverlaySortingOrder = 30000;

} // namespace

// Build leaves the label without text; the next Update fills it in.
void DebugOverlay::Toggle()
{
    m_visible = !m_visible;
    if (m_visible && !m_root)
        Build();
    if (m_root)
        m_root->SetActive(m_visible);
}

void DebugOverlay::Build()
{
    engine::GameObject& root = engine::GameObject::Create("DebugOverlay");
    root.AddComponent<engine::Canvas>().SetSortingOrder(kOverlaySortingOrder);
    m_world.DontDestroyOnLoad(root);

    engine::GameObject& panel = engine::GameObject::Create("panel");
    panel.GetTransform().SetParent(&root.GetTransform(), false);
    panel.AddComponent<engine::RectTransform>().SetFixed({0, 1}, {330, 104}, {0, 1});
    panel.GetTransform().SetLocalPosition({6, -6, 0});
    auto& background = panel.AddComponent<engine::Image>();
    background.SetColor({0, 0, 0, 0.6f});
    // The overlay only shows: presses go through it to the game.
    background.SetRaycastTarget(false);

    engine::GameObject& label = engine::GameObject::Create("text");
    label.GetTransform().SetParent(&panel.GetTransform(), false);
    label.AddComponent<engine::RectTransform>().SetStretch({-12, -8});
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetFontSize(18);
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    text.SetColor({1, 1, 0.6f, 1});
    text.SetRichText(false);
    text.SetWrap(false);
    // The label lies over the panel, so it must let presses through as well.
    text.SetRaycastTarget(false);
    m_root = &root;
    m_text = &text;
}

// Timing comes before the visibility test, so the average is already settled when the overlay is
// opened.
void DebugOverlay::Update(const Figures& figures)
{
    const auto now = std::chrono::steady_clock::now();
    // A default time point marks the first call, which has no earlier frame to measure from.
    if (m_last != std::chrono::steady_clock::time_point{}) {
        const double ms = std::chrono::duration<double, std::milli>(now - m_last).count();
        // The first measurement is taken whole; blending it with zero would show 2 ms for a 20 ms
        // frame. After that a new frame counts for a tenth: an average of 16 ms and a frame of 26
        // ms give 17 ms.
        m_frameMs = m_frameMs == 0.0 ? ms : m_frameMs * 0.9 + ms * 0.1;
    }
    m_last = now;
    if (!m_visible || !m_text)
        return;
    // A negative count means no physics service, while zero is shown as a real count.
    const std::string physics =
        figures.physicsBodies < 0 ? std::string("no physics") : fmt::format("{0} physics bodies", figures.physicsBodies);
    // The rate comes from the smoothed time, so 20 ms reads as 50 fps. Before the first
    // measurement it is given as 0, which avoids a division by zero.
    m_text->SetText(fmt::format("frame {0:.1f} ms ({1:.0f} fps)\ndraw calls {2} (3D {3}, UI {4})\n{5} objects drawn\n{6}",
                                m_frameMs, m_frameMs > 0 ? 1000.0 / m_frameMs : 0.0,
                                figures.drawCalls3d + figures.drawCallsUi, figures.drawCalls3d, figures.drawCallsUi,
                                figures.instances, physics));
}

} // namespace app
