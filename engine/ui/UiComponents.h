#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/resources/ComponentFields.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class Image;
class Outline;
class RawImage;
class RectTransform;
class Text;

// Registers the user-interface components for templates under their class names: RectTransform,
// Canvas, CanvasScaler, CanvasGroup, Image, RawImage, Text, Outline, Button, EventTrigger. Image's
// sprite needs an asset loader of the game's; a module that has one registers Image again with
// ReadImageFields plus its own "sprite" field. Every field is optional:
//   RectTransform  anchorMin, anchorMax, pivot, sizeDelta: [x, y] (position: the transform's x, y)
//   Canvas         sortingOrder
//   CanvasScaler   referenceResolution: [w, h], screenMatchMode: "MatchWidthOrHeight"|"Expand",
//                  matchWidthOrHeight
//   CanvasGroup    alpha, interactable, blocksRaycasts, ignoreParentGroups
//   every graphic  color, raycastTarget
//   Image          type: "Simple"|"Filled"|"Sliced", fillMethod: "Horizontal"|"Vertical"|"Radial360",
//                  fillOrigin, fillAmount, preserveAspect, borderScale
//   RawImage       texture (a resource path), uvRect: [x, y, w, h]
//   Text           text, fontSize, alignment ("UpperLeft" ... "MiddleCenter" ... "LowerRight"),
//                  wrap, richText, lineSpacing
//   Outline        effectColor, effectDistance: [x, y]
//   Button         interactable, tints: {"normal", "pressed", "disabled"} colours, pressedScale
void RegisterUiComponents();

namespace ui_fields {

// An optional [x, y] field: absent leaves `out` as it is; anything but two numbers is an error.
bool ReadVector2(ComponentFields& f, std::string_view name, Vector2& out);

void ReadRectTransform(RectTransform& rect, ComponentFields& f);
void ReadCanvas(Canvas& canvas, ComponentFields& f);
void ReadCanvasScaler(CanvasScaler& scaler, ComponentFields& f);
void ReadCanvasGroup(CanvasGroup& group, ComponentFields& f);
void ReadGraphicFields(Graphic& graphic, ComponentFields& f);
// Every field of an Image but its sprite.
void ReadImageFields(Image& image, ComponentFields& f);
void ReadRawImage(RawImage& image, ComponentFields& f);
void ReadText(Text& text, ComponentFields& f);
void ReadOutline(Outline& outline, ComponentFields& f);
void ReadButton(Button& button, ComponentFields& f);

} // namespace ui_fields
} // namespace engine
