/*
 * Fills user-interface components from the fields of a JSON template. RegisterUiComponents ties
 * each component name to a reader function, and each reader pulls its fields one by one and passes
 * good values to the component's setters. A field that is absent or bad leaves the component's
 * current value alone, and a bad one does not stop the fields after it. Problems found here are
 * reported through ComponentFields under the field's name. The small helpers at the top hold these
 * rules, so readers mostly pair a field name with a setter.
 */
#include "engine/ui/UiComponents.h"

#include <array>
#include <string>
#include <utility>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A plain array searched from the front; its order is also the order of the names in the error
// message.
template <class Enum, std::size_t N>
using NameTable = std::array<std::pair<std::string_view, Enum>, N>;

constexpr NameTable<TextAnchor, 9> kAnchors{{
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};
constexpr NameTable<Image::Type, 3> kImageTypes{
    {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}, {"Sliced", Image::Type::Sliced}}};
constexpr NameTable<Image::FillMethod, 3> kFillMethods{{{"Horizontal", Image::FillMethod::Horizontal},
                                                        {"Vertical", Image::FillMethod::Vertical},
                                                        {"Radial360", Image::FillMethod::Radial360}}};
constexpr NameTable<CanvasScaler::ScreenMatchMode, 2> kMatchModes{
    {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
     {"Expand", CanvasScaler::ScreenMatchMode::Expand}}};

// An optional field naming one value of an enumeration; any other text is an error line that
// lists the names.
template <class Enum, std::size_t N>
void ReadName(ComponentFields& f, std::string_view field, const NameTable<Enum, N>& table, Enum& out)
{
    // `out` is written only on a match, so callers load it with the current value first and can
    // set it back without checking.
    std::string name;
    if (!f.ReadOptional(field, name))
        return;
    // Collected while searching and used only when no name matches, for example
    // "MatchWidthOrHeight, Expand".
    std::string choices;
    for (const auto& [known, value] : table) {
        if (known == name) {
            out = value;
            return;
        }
        choices += (choices.empty() ? "" : ", ") + std::string(known);
    }
    f.ReportError(field, "unknown name '" + name + "'; one of " + choices);
}

// An optional field read into a setter: absent or bad leaves the component as it is.
template <class T, class Setter>
void ReadInto(ComponentFields& f, std::string_view field, Setter&& set)
{
    // The setter runs only after a successful read, so the default value here never reaches the
    // component.
    T value{};
    if (f.ReadOptional(field, value))
        set(value);
}

// [n0, n1, ...] of exactly `count` numbers.
template <std::size_t Count>
std::optional<std::array<float, Count>> Numbers(const JsonValue& value)
{
    // The length must match exactly: [1, 2, 3] is not accepted where two numbers are expected.
    if (!value.IsArray() || value.Size() != Count)
        return std::nullopt;
    std::array<float, Count> numbers{};
    for (std::size_t i = 0; i < Count; ++i) {
        if (!value.AsArray()[i].IsNumber())
            return std::nullopt;
        numbers[i] = static_cast<float>(value.AsArray()[i].AsDouble());
    }
    return numbers;
}

void ReadTints(Button& button, ComponentFields& f)
{
    if (!f.Has("tints"))
        return;
    // The pointer is used without a null test, which relies on the Has check above.
    const JsonValue* tints = f.Raw("tints");
    if (!tints->IsObject()) {
        f.ReportError("tints", "expected an object of \"normal\", \"pressed\" and \"disabled\" colours, found " +
                                   template_json::KindName(*tints));
        return;
    }
    // Edits a copy of the current tints, so a key the template leaves out keeps its colour.
    Button::Tints read = button.GetTints();
    for (const auto& [key, value] : tints->AsObject()) {
        // Points at the member of the copy that the key names, or is null for an unknown key.
        Color* target = key == "normal" ? &read.normal : key == "pressed" ? &read.pressed
                                                       : key == "disabled" ? &read.disabled : nullptr;
        // Converted before the key is checked, but an unknown key is reported first, so one entry
        // gives at most one error line here.
        const auto colour = template_json::ToColour(value);
        if (!target)
            f.ReportError("tints", "unknown tint '" + key + "'; one of normal, pressed, disabled");
        else if (!colour)
            f.ReportError("tints", "tint '" + key + "': expected a colour, found " + template_json::KindName(value));
        else
            *target = *colour;
    }
    // Set once at the end; entries that were good take effect even when others were reported.
    button.SetTints(read);
}

} // namespace

namespace ui_fields {

// Returns true only when `out` was written. False covers both an absent field and a reported one,
// so callers need no error handling of their own.
bool ReadVector2(ComponentFields& f, std::string_view name, Vector2& out)
{
    if (!f.Has(name))
        return false;
    const JsonValue* value = f.Raw(name);
    const auto numbers = Numbers<2>(*value);
    if (!numbers) {
        f.ReportError(name, "expected [x, y], found " + template_json::KindName(*value));
        return false;
    }
    out = {(*numbers)[0], (*numbers)[1]};
    return true;
}

void ReadRectTransform(RectTransform& rect, ComponentFields& f)
{
    // One scratch value serves all four fields. Each call loads it with the property's current
    // value first, and the setter runs only when the field was read, so nothing carries over from
    // one property to the next.
    Vector2 v;
    if (ReadVector2(f, "anchorMin", v = rect.AnchorMin()))
        rect.SetAnchorMin(v);
    if (ReadVector2(f, "anchorMax", v = rect.AnchorMax()))
        rect.SetAnchorMax(v);
    if (ReadVector2(f, "pivot", v = rect.Pivot()))
        rect.SetPivot(v);
    if (ReadVector2(f, "sizeDelta", v = rect.SizeDelta()))
        rect.SetSizeDelta(v);
}

void ReadCanvas(Canvas& canvas, ComponentFields& f)
{
    ReadInto<int>(f, "sortingOrder", [&](int v) { canvas.SetSortingOrder(v); });
}

void ReadCanvasScaler(CanvasScaler& scaler, ComponentFields& f)
{
    Vector2 v;
    if (ReadVector2(f, "referenceResolution", v)) {
        // The pair is taken or refused as a whole: [1920, 0] is reported and the old resolution
        // stays, height and width alike.
        if (v.x > 0 && v.y > 0)
            scaler.SetReferenceResolution(v);
        else
            f.ReportError("referenceResolution", "width and height must be above 0");
    }
    // Starts from the current mode, so the unconditional set below changes nothing when the field
    // is absent or its name unknown.
    CanvasScaler::ScreenMatchMode mode = scaler.MatchMode();
    ReadName(f, "screenMatchMode", kMatchModes, mode);
    scaler.SetMatchMode(mode);
    ReadInto<float>(f, "matchWidthOrHeight", [&](float m) { scaler.SetMatchWidthOrHeight(m); });
}

// The four fields are independent: a bad alpha leaves the opacity as it was while the three flags
// are still applied.
void ReadCanvasGroup(CanvasGroup& group, ComponentFields& f)
{
    ReadInto<float>(f, "alpha", [&](float a) { group.SetAlpha(a); });
    ReadInto<bool>(f, "interactable", [&](bool b) { group.SetInteractable(b); });
    ReadInto<bool>(f, "blocksRaycasts", [&](bool b) { group.SetBlocksRaycasts(b); });
    ReadInto<bool>(f, "ignoreParentGroups", [&](bool b) { group.SetIgnoreParentGroups(b); });
}

// The part shared by images, raw images and text, whose readers call it before reading their own
// fields. A field added here becomes available to all three.
void ReadGraphicFields(Graphic& graphic, ComponentFields& f)
{
    ReadInto<Color>(f, "color", [&](Color c) { graphic.SetColor(c); });
    ReadInto<bool>(f, "raycastTarget", [&](bool b) { graphic.SetRaycastTarget(b); });
}

void ReadImageFields(Image& image, ComponentFields& f)
{
    ReadGraphicFields(image, f);
    // Type and fill method follow the same pattern: load the current value, let ReadName replace
    // it on a match, and set it back.
    Image::Type type = image.GetType();
    ReadName(f, "type", kImageTypes, type);
    image.SetType(type);
    Image::FillMethod method = image.GetFillMethod();
    ReadName(f, "fillMethod", kFillMethods, method);
    image.SetFillMethod(method);
    ReadInto<int>(f, "fillOrigin", [&](int o) { image.SetFillOrigin(o); });
    ReadInto<float>(f, "fillAmount", [&](float a) { image.SetFillAmount(a); });
    ReadInto<bool>(f, "preserveAspect", [&](bool b) { image.SetPreserveAspect(b); });
    // The range check sits inside the setter callback, so it runs only on a value that was read as
    // a number; 0 or less is reported and the old scale kept.
    ReadInto<float>(f, "borderScale", [&](float s) {
        if (s > 0)
            image.SetBorderScale(s);
        else
            f.ReportError("borderScale", "must be above 0");
    });
}

void ReadRawImage(RawImage& image, ComponentFields& f)
{
    ReadGraphicFields(image, f);
    ReadInto<std::string>(f, "texture", [&](std::string t) { image.SetTexture(std::move(t)); });
    // Leaves the function, so a new field must be read above this point or it would be skipped
    // whenever uvRect is absent.
    if (!f.Has("uvRect"))
        return;
    const JsonValue* value = f.Raw("uvRect");
    // The last two numbers are a size, not a far corner: [0.5, 0, 0.5, 1] spans x from 0.5 to 1.
    if (const auto n = Numbers<4>(*value))
        image.SetUvRect({{(*n)[0], (*n)[1]}, {(*n)[2], (*n)[3]}});
    else
        f.ReportError("uvRect", "expected [x, y, width, height], found " + template_json::KindName(*value));
}

void ReadText(Text& text, ComponentFields& f)
{
    ReadGraphicFields(text, f);
    ReadInto<std::string>(f, "text", [&](std::string t) { text.SetText(std::move(t)); });
    // A size of 0 or below is reported and the label keeps the size it had.
    ReadInto<float>(f, "fontSize", [&](float s) {
        if (s > 0)
            text.SetFontSize(s);
        else
            f.ReportError("fontSize", "must be above 0");
    });
    // Preloaded with the current anchor because ReadName leaves it untouched when there is no
    // match.
    TextAnchor anchor = text.Alignment();
    ReadName(f, "alignment", kAnchors, anchor);
    text.SetAlignment(anchor);
    ReadInto<bool>(f, "wrap", [&](bool b) { text.SetWrap(b); });
    ReadInto<bool>(f, "richText", [&](bool b) { text.SetRichText(b); });
    ReadInto<float>(f, "lineSpacing", [&](float s) { text.SetLineSpacing(s); });
}

void ReadOutline(Outline& outline, ComponentFields& f)
{
    ReadInto<Color>(f, "effectColor", [&](Color c) { outline.SetEffectColor(c); });
    // Needs no reset on failure: the setter is called only when both numbers were read.
    Vector2 d = outline.EffectDistance();
    if (ReadVector2(f, "effectDistance", d))
        outline.SetEffectDistance(d);
}

void ReadButton(Button& button, ComponentFields& f)
{
    ReadInto<bool>(f, "interactable", [&](bool b) { button.SetInteractable(b); });
    // Tints are an object with their own keys, so they have a reader that merges them instead of a
    // single ReadInto.
    ReadTints(button, f);
    // Must be above 0, as a scale of 0 would shrink the button to nothing; a refused value leaves
    // the old scale.
    ReadInto<float>(f, "pressedScale", [&](float s) {
        if (s > 0)
            button.SetPressedScale(s);
        else
            f.ReportError("pressedScale", "must be above 0");
    });
}

} // namespace ui_fields

// The strings are the "type" names templates use, so renaming one breaks the templates that
// mention it.
void RegisterUiComponents()
{
    using namespace ui_fields;
    ComponentRegistry::Register<RectTransform>("RectTransform", ReadRectTransform);
    ComponentRegistry::Register<Canvas>("Canvas", ReadCanvas);
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler", ReadCanvasScaler);
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup", ReadCanvasGroup);
    ComponentRegistry::Register<Image>("Image", ReadImageFields);
    ComponentRegistry::Register<RawImage>("RawImage", ReadRawImage);
    ComponentRegistry::Register<Text>("Text", ReadText);
    ComponentRegistry::Register<Outline>("Outline", ReadOutline);
    ComponentRegistry::Register<Button>("Button", ReadButton);
    // Registered without a reader, since no fields are read for it here.
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
}

} // namespace engine
