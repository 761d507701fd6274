#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/VisibilityListener.h"

namespace game {

// Hides its object once no camera sees its renderer any more.
class DisableHelper : public engine::Cloneable<DisableHelper>, public engine::VisibilityListener {
public:
    void OnBecameInvisible() override { GetGameObject().SetActive(false); }
};

} // namespace game
