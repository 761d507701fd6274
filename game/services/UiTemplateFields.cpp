/*
 * Lets window templates name an image's sprite. The engine's components are registered first, then
 * Image with a reader that handles the engine's own fields before the sprite. A malformed or
 * unknown sprite name ends in ReportError on the field.
 */
#include "game/services/UiTemplateFields.h"

#include <string>

#include "engine/core/JsonValue.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateJson.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "game/services/LocalAssetMgr.h"

namespace game {
namespace {

// "atlas/sprite": the sprite's name follows the last "/", so an atlas may sit in a folder.
void ReadSprite(engine::Image& image, engine::ComponentFields& f)
{
    if (!f.Has("sprite"))
        return;
    const engine::JsonValue* value = f.Raw("sprite");
    if (value->IsNull()) {
        image.SetSprite(nullptr);
        return;
    }
    // A value of another kind becomes an empty text, which has no slash and so falls into the
    // error below.
    const std::string text = value->IsString() ? value->AsString() : std::string();
    const std::size_t slash = text.rfind('/');
    // Both names must be non-empty: "ui/common/btn" splits into "ui/common" and "btn", while
    // "btn", "/btn" and "ui/" are reported and leave the image's sprite untouched.
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) {
        f.ReportError("sprite", "expected \"atlas/sprite\" or null, found " +
                                    (value->IsString() ? "'" + text + "'" : engine::template_json::KindName(*value)));
        return;
    }
    engine::SpritePtr sprite = LocalAssetMgr::Instance().Load_UISprite(text.substr(0, slash), text.substr(slash + 1));
    if (!sprite)
        f.ReportError("sprite", "no sprite '" + text + "'; the image shows its colour");
    image.SetSprite(std::move(sprite));
}

} // namespace

void RegisterUiComponents()
{
    engine::RegisterUiComponents();
    engine::ComponentRegistry::Register<engine::Image>("Image", [](engine::Image& image, engine::ComponentFields& f) {
        engine::ui_fields::ReadImageFields(image, f);
        ReadSprite(image, f);
    });
}

} // namespace game
