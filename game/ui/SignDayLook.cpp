/*
 * Colours a sign-in day's card by its state and switches the prize decoration by its width.
 */
#include "game/ui/SignDayLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/services/Util.h"

namespace game {

void SignDayLook::Show(SignState state)
{
    // Stored before the image is looked up, so ShownState follows the call even when there is no
    // card to colour.
    m_shown = state;
    engine::Image* card = GetGameObject().GetComponent<engine::Image>();
    if (!card)
        return;
    switch (state) {
    case SignState::CanSign:
        card->SetColor(canSignColor);
        break;
    case SignState::Signed:
        card->SetColor(signedColor);
        break;
    case SignState::SignLock:
        card->SetColor(lockColor);
        break;
    }
}

void SignDayLook::ShowSpan(int columns)
{
    if (auto* prize = Util::GetChildControl<engine::GameObject>(GetGameObject(), "imgPrize"))
        prize->SetActive(columns > 1);
}

} // namespace game
