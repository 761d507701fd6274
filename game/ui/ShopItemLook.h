#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/progression/ShopItemState.h"

namespace engine {
class Button;
}

namespace game {

class ShopItemInfo;

// How a shop entry looks for its item: a preview in the look's colours, the look's name, and one
// look per state (locked, usable, in use); a locked entry says what unlocks it and how far the
// player is. Everything that makes the look is here, on the entry template. Children it drives,
// each optional: "imgPreview" (a LookPreview), "txtName", "txtUnlock" (what unlocks a locked
// item), "txtState" (its progress, or the state), "imgLock" (locked badge), "imgInUse" (in-use
// mark) and "btnInfo" (the information button, shown for a locked item only).
class ShopItemLook : public engine::Cloneable<ShopItemLook> {
public:
    // The entry's background (the Image at its root) per state.
    engine::Color lockColor = engine::Color::FromBytes(0x9A, 0xA3, 0xB8);
    engine::Color canUseColor = engine::Color::FromBytes(0xFF, 0xFF, 0xFF);
    engine::Color inUseColor = engine::Color::FromBytes(0x3D, 0xBE, 0x6B);

    // Shows `item` in its current state.
    void Show(const ShopItemInfo& item);
    // The state last shown.
    ShopItemState ShownState() const { return m_shown; }
    // The information button, or nullptr when the template has none.
    engine::Button* InfoButton() const;

    // The name an entry shows for an item: the look table's, else the model table's, else
    // "LOOK " and its number.
    static std::string NameOf(const ShopItemInfo& item);
    // The caption for a state: "LOCKED", "TAP TO USE", "IN USE".
    static const char* StateCaption(ShopItemState state);

private:
    engine::Color ColorOf(ShopItemState state) const;
    void SetChildActive(const char* path, bool active) const;
    void SetChildText(const char* path, const std::string& text) const;

    ShopItemState m_shown = ShopItemState::Lock;
};

} // namespace game
