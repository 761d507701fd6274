#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/progression/SignState.h"

namespace game {

// How a sign-in day looks in each state (collect now, collected, locked): the card's colour; and
// a day that spans its whole row (the week's last) shows its prize decoration, "imgPrize".
// The day view shows and hides the state's controls; the look of the card is kept here, on the
// day template, so that sprites can take the place of the colours without touching the window.
class SignDayLook : public engine::Cloneable<SignDayLook> {
public:
    // The card (the Image at the day's root) per state.
    engine::Color canSignColor = engine::Color::FromBytes(0xFF, 0xF1, 0xC2);
    engine::Color signedColor = engine::Color::FromBytes(0xD7, 0xF2, 0xE0);
    engine::Color lockColor = engine::Color::FromBytes(0xE3, 0xE6, 0xEE);

    void Show(SignState state);
    // Shows the prize decoration only on a day as wide as more than one column.
    void ShowSpan(int columns);
    // The state last shown.
    SignState ShownState() const { return m_shown; }

private:
    SignState m_shown = SignState::SignLock;
};

} // namespace game
