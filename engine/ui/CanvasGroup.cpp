/*
 * Combines the canvas groups on an object and its ancestors into one effect by walking up the
 * parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object)
{
    Effect effect;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
        if (!group || !group->Enabled())
            continue;
        effect.alpha *= group->m_alpha;
        effect.interactable = effect.interactable && group->m_interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->m_blocksRaycasts;
        // Checked last, so this group's own values still count and only the groups above it are
        // left out.
        if (group->m_ignoreParentGroups)
            break;
    }
    return effect;
}

} // namespace engine
