#include "game/ui/UIRootTwoD.h"

#include <array>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Far enough apart that a window may use sorting orders of its own in between.
constexpr int kSortingStep = 100;

engine::Canvas& AddCanvas(engine::GameObject& root, const char* name, int order)
{
    engine::GameObject& object = engine::GameObject::Create(name);
    object.GetTransform().SetParent(&root.GetTransform(), false);
    object.SetLayer(root.Layer());
    object.AddComponent<engine::RectTransform>().SetStretch();
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(order);
    engine::CanvasScaler& scaler = object.AddComponent<engine::CanvasScaler>();
    // The whole portrait reference is always on screen: windows sized for it are never cut off,
    // and edge-anchored controls follow the extra width of a landscape window.
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    return canvas;
}

} // namespace

void UIRootTwoD::Awake()
{
    if (s_instance && s_instance.Get() != this) {
        engine::Destroy(GetGameObject());
        engine::Log::Info(" UIRoot2D Already Awaked !!! ");
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

UIRootTwoD& UIRootTwoD::Ensure()
{
    if (UIRootTwoD* root = Instance())
        return *root;
    engine::Log::Info("No user-interface root in the scene; building the default one");
    return CreateDefault();
}

UIRootTwoD& UIRootTwoD::CreateDefault()
{
    engine::GameObject& object = engine::GameObject::Create("UIRoot");
    // The canvases first, so that the root sees them set when it wakes.
    const std::array<engine::Canvas*, 4> canvases{
        &AddCanvas(object, "NormalCanvas", 0 * kSortingStep),
        &AddCanvas(object, "ModalCanvas", 1 * kSortingStep),
        &AddCanvas(object, "TipCanvas", 2 * kSortingStep),
        &AddCanvas(object, "SystemCanvas", 3 * kSortingStep),
    };
    // A root added to an active object wakes at once, so the fields are set on a disabled one.
    object.SetActive(false);
    UIRootTwoD& root = object.AddComponent<UIRootTwoD>();
    root.normalCanvas = canvases[0];
    root.modalCanvas = canvases[1];
    root.tipCanvas = canvases[2];
    root.systemCanvas = canvases[3];
    object.SetActive(true);
    return root;
}

engine::Canvas* UIRootTwoD::CanvasOf(WindowType winType) const
{
    switch (winType) {
    case WindowType::Normal: return normalCanvas.Get();
    case WindowType::Modal: return modalCanvas.Get();
    case WindowType::Tips: return tipCanvas.Get();
    case WindowType::System: return systemCanvas.Get();
    }
    return nullptr;
}

void UIRootTwoD::SortWindow(engine::Transform& winTransform, WindowType winType) const
{
    engine::Canvas* canvas = CanvasOf(winType);
    if (!canvas)
        return;
    winTransform.SetParent(&canvas->GetTransform(), false);
}

void UIRootTwoD::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(normalCanvas);
    map.Remap(modalCanvas);
    map.Remap(tipCanvas);
    map.Remap(systemCanvas);
}

} // namespace game
