/*
 * Counts a block's pieces once on waking, for PlayerProxy to compare its cuts with, and then
 * watches the row's position each update.
 */
#include "game/gameplay/OnDisableHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/services/Util.h"

namespace game {

void OnDisableHelper::Awake()
{
    const engine::Transform* pieces = Util::GetChildControl<engine::Transform>(GetGameObject(), kPiecesChild);
    smashCount = pieces ? pieces->ChildCount() : 0;
}

void OnDisableHelper::Update()
{
    const engine::GameObject* row = PlayerCtrl::Instance().Player();
    if (!row)
        return;
    // Measured along Z alone: a block at z = 40 is hidden when the row reaches z = 50.
    if (row->GetTransform().Position().z - GetTransform().Position().z >= kHideDistance)
        GetGameObject().SetActive(false);
}

} // namespace game
