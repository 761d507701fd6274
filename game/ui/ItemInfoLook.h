#pragma once

#include "engine/core/Component.h"

namespace game {

class ShopItemInfo;

// How the item information panel looks for its item, beside the texts ItemInfoView writes: a
// title that says whether the look is free, still to unlock or unlocked, a preview in the look's
// colours with the look's name, and the progress line's backing only when there is progress to
// show. Children it drives, each optional: "txtTitle", "imgPreview" (a LookPreview), "txtName",
// "Message/imgProcess".
class ItemInfoLook : public engine::Cloneable<ItemInfoLook> {
public:
    void Show(const ShopItemInfo& item);
    // The panel's title for `item`: "IT'S FREE!", "HOW TO UNLOCK" or "UNLOCKED".
    static const char* TitleOf(const ShopItemInfo& item);
};

} // namespace game
