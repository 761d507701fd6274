/*
 * Tints the direct children of the preview object, picked by name, with the colours found for an
 * item id.
 */
#include "game/ui/LookPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/gameplay/BladeLook.h"

namespace game {

void LookPreview::Show(int itemId)
{
    const auto look = BladeLook::Of(itemId);
    if (!look)
        return;
    engine::Transform& root = GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.GetChild(i)->GetGameObject();
        auto* image = child.GetComponent<engine::Image>();
        if (!image)
            continue;
        // "bar" has to match in full, but a prefix is enough for blades: "blade1" and "blade2"
        // both take the blade colour.
        if (child.Name() == "bar")
            image->SetColor(look->bar);
        else if (child.Name().starts_with("blade"))
            image->SetColor(look->blade);
    }
}

} // namespace game
