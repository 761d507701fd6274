#pragma once

#include "engine/core/Component.h"

namespace game {

// A small picture of a look: its children "bar" and "blade…" are images drawn near white, and
// Show tints them in the bar and blade colours of the look table, so the shop shows what the
// row will wear.
class LookPreview : public engine::Cloneable<LookPreview> {
public:
    // Tints the preview for shop item `itemId`; a look that cannot be had leaves it as it was.
    void Show(int itemId);
};

} // namespace game
