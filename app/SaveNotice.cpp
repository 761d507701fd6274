#include "app/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Above the windows, below the debug overlay.
constexpr int kNoticeSortingOrder = 29000;

} // namespace

void SaveNotice::Update(const engine::KeyValueStore& store)
{
    if (!m_root && store.WriteFailure())
        Build();
}

engine::JsonValue SaveNotice::Report(const engine::KeyValueStore& store) const
{
    engine::JsonValue report = engine::JsonValue::MakeObject();
    const auto failure = store.WriteFailure();
    report["kept"] = !failure;
    if (failure) {
        report["problem"] = *failure;
        report["notice"] = Shown();
    }
    return report;
}

void SaveNotice::Build()
{
    engine::GameObject& root = engine::GameObject::Create("SaveNotice");
    root.AddComponent<engine::Canvas>().SetSortingOrder(kNoticeSortingOrder);
    // Sized in the game's portrait units, as its windows are: it fits a phone's screen whole.
    engine::CanvasScaler& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    m_world.DontDestroyOnLoad(root);

    engine::GameObject& panel = engine::GameObject::Create("panel");
    panel.GetTransform().SetParent(&root.GetTransform(), false);
    // At the foot of the screen: the top holds the run's score, level and pause button, and the
    // windows' titles and close buttons; the foot is open road or a card's margin.
    panel.AddComponent<engine::RectTransform>().SetFixed({0.5f, 0}, {1040, 132}, {0.5f, 0});
    panel.GetTransform().SetLocalPosition({0, 20, 0});
    auto& background = panel.AddComponent<engine::Image>();
    background.SetColor({0.55f, 0.05f, 0.05f, 0.85f});
    // The notice only tells: presses go through it to the game.
    background.SetRaycastTarget(false);

    engine::GameObject& label = engine::GameObject::Create("txtNotice");
    label.GetTransform().SetParent(&panel.GetTransform(), false);
    label.AddComponent<engine::RectTransform>().SetStretch({-40, -16});
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetText(kText);
    text.SetFontSize(44);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor({1, 1, 1, 1});
    text.SetRichText(false);
    text.SetWrap(true);
    text.SetRaycastTarget(false);
    m_root = &root;
}

} // namespace app
