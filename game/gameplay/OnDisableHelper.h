#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace game {

// On a cuttable soap block: counts its pieces (the children of "Smash") when it wakes, and
// hides the block once the blade row is 10 units past it.
class OnDisableHelper : public engine::Cloneable<OnDisableHelper> {
public:
    static constexpr std::string_view kPiecesChild = "Smash";
    static constexpr float kHideDistance = 10.0f;

    int smashCount = 0;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace game
