/*
 * Lets templates carry the game's user-interface components. RegisterUiFrameworkComponents pairs
 * each class with the name a template uses for it and, where the class takes settings, with a
 * reader that fills a component from the template's fields. The readers go through ComponentFields
 * one field at a time, and the enumerations of WindowInfo pass through ReadEnum, which accepts
 * names as well as numbers.
 */
#include "game/ui/UiFrameworkComponents.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/ui/AnimText.h"
#include "game/ui/BattleWindow.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/ItemInfoLook.h"
#include "game/ui/ListGrid.h"
#include "game/ui/LookPreview.h"
#include "game/ui/MainWindow.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopItemLook.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SignDayLook.h"
#include "game/ui/SignWindow.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"

namespace game {
namespace {

using engine::ComponentFields;

// ReadEnum stores a name's index as the enumeration value, so the order here must follow the
// values of WindowType: "Modal" stands at index 1 and is stored as 1.
constexpr std::array<std::string_view, 4> kWindowTypeNames{"Normal", "Modal", "Tips", "System"};
// Serves both the opening and the closing animation. The order is bound to the values of
// OpenAnimType in the same way, so "Scale" is stored as 2.
constexpr std::array<std::string_view, 6> kAnimTypeNames{"None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"};

// An enumeration field written as its name ("Modal") or as its number; a number outside the
// names is kept, as the framework has an answer for each such value.
template <class E, std::size_t N>
void ReadEnum(ComponentFields& f, std::string_view name, const std::array<std::string_view, N>& names, E& out)
{
    // A field left out of the template is no error: the component keeps the value it already has,
    // such as WindowType::Normal. Past this test the raw value can be used without a null check.
    if (!f.Has(name))
        return;
    const engine::JsonValue* raw = f.Raw(name);
    if (raw->IsString()) {
        const std::string& text = raw->AsString();
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == text) {
                out = static_cast<E>(i);
                return;
            }
        // A misspelt name is reported and leaves the value as it was. The comparison is exact, so
        // "modal" is refused where "Modal" is accepted.
        f.ReportError(name, "is not one of the names of " + engine::TypeNameOf<E>());
        return;
    }
    // The number goes through an int, so a value that cannot be read leaves the enumeration
    // untouched. A windowType of 7 is stored as it is; UIRootTwoD::CanvasOf then answers nullptr
    // for it.
    int number = 0;
    if (f.Read(name, number))
        out = static_cast<E>(number);
}

void ReadWindowInfo(WindowInfo& w, ComponentFields& f)
{
    ReadEnum(f, "windowType", kWindowTypeNames, w.windowType);
    ReadEnum(f, "animType", kAnimTypeNames, w.animType);
    ReadEnum(f, "closeAnimType", kAnimTypeNames, w.closeAnimType);
    f.ReadOptional("animTime", w.animTime);
    f.ReadOptional("closeOnEmpty", w.closeOnEmpty);
    f.ReadOptional("mask", w.mask);
    f.ReadOptional("defaultPos", w.defaultPos);
    f.ReadOptional("openPos", w.openPos);
    f.ReadOptional("group", w.group);
}

void ReadAnimText(AnimText& t, ComponentFields& f)
{
    f.ReadOptional("headStr", t.headStr);
    f.ReadOptional("animTime", t.animTime);
    f.ReadOptional("skipNumLimit", t.skipNumLimit);
    // The label's own fields (text, font size, colour, ...) as any text label reads them.
    if (const auto* text = engine::ComponentRegistry::Find("Text"); text && text->read)
        text->read(t, f);
}

void ReadUiRoot(UIRootTwoD& r, ComponentFields& f)
{
    // These references tell the root which canvas serves which window type. With one left unset,
    // SortWindow finds no canvas and leaves a window of that type under its present parent. A root
    // from CreateDefault gets the same four fields in code instead.
    f.Reference("normalCanvas", r.normalCanvas);
    f.Reference("modalCanvas", r.modalCanvas);
    f.Reference("tipCanvas", r.tipCanvas);
    f.Reference("systemCanvas", r.systemCanvas);
}

void ReadListGrid(ListGrid& g, ComponentFields& f)
{
    // SignWindow::Lay places its days through this component when "panelDay" carries one, so the
    // calendar's layout can be changed in the template alone.
    f.ReadOptional("columns", g.columns);
    f.ReadOptional("firstCell", g.firstCell);
    f.ReadOptional("cellStep", g.cellStep);
    f.ReadOptional("spanLoneLast", g.spanLoneLast);
}

void ReadShopItemLook(ShopItemLook& l, ComponentFields& f)
{
    f.ReadOptional("lockColor", l.lockColor);
    f.ReadOptional("canUseColor", l.canUseColor);
    f.ReadOptional("inUseColor", l.inUseColor);
}

void ReadSignDayLook(SignDayLook& l, ComponentFields& f)
{
    // SignWindow::Lay looks for this component on each day's entry. Its lockColor is separate from
    // the field of the same name in ShopItemLook.
    f.ReadOptional("canSignColor", l.canSignColor);
    f.ReadOptional("signedColor", l.signedColor);
    f.ReadOptional("lockColor", l.lockColor);
}

void ReadSettingPanel(SettingPanel& p, ComponentFields& f)
{
    f.ReadOptional("onColor", p.onColor);
    f.ReadOptional("offColor", p.offColor);
}

} // namespace

void RegisterUiFrameworkComponents()
{
    using engine::ComponentRegistry;
    // The quoted name is the link to the templates: changing it here means changing each template
    // that uses it.
    ComponentRegistry::Register<WindowInfo>("WindowInfo", ReadWindowInfo);
    ComponentRegistry::Register<AnimText>("AnimText", ReadAnimText);
    ComponentRegistry::Register<UIRootTwoD>("UIRootTwoD", ReadUiRoot);
    // Registered without a reader, as the window classes take no settings from their own component
    // entry. SignWindow, for one, finds its controls by path in InitCtrl, and a window's settings
    // come from the WindowInfo beside it.
    ComponentRegistry::Register<LoadingWindow>("LoadingWindow");
    ComponentRegistry::Register<MainWindow>("MainWindow");
    ComponentRegistry::Register<BattleWindow>("BattleWindow");
    ComponentRegistry::Register<GameOverWindow>("GameOverWindow");
    ComponentRegistry::Register<PauseWindow>("PauseWindow");
    ComponentRegistry::Register<SettingWindow>("SettingWindow");
    ComponentRegistry::Register<ShopWindow>("ShopWindow");
    ComponentRegistry::Register<SignWindow>("SignWindow");
    ComponentRegistry::Register<ListGrid>("ListGrid", ReadListGrid);
    ComponentRegistry::Register<ShopItemLook>("ShopItemLook", ReadShopItemLook);
    ComponentRegistry::Register<SignDayLook>("SignDayLook", ReadSignDayLook);
    ComponentRegistry::Register<LookPreview>("LookPreview");
    ComponentRegistry::Register<ItemInfoLook>("ItemInfoLook");
    ComponentRegistry::Register<PausePanel>("PausePanel");
    ComponentRegistry::Register<SettingPanel>("SettingPanel", ReadSettingPanel);
}

} // namespace game
