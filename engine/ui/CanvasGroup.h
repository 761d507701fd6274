#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// One opacity for an element and everything under it; nested groups multiply. It can also make
// its subtree ignore the pointer (interactable off) or let the pointer pass through it.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { m_ignoreParentGroups = v; }

    // What the groups above (and on) an object add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace engine
