#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/services/Objs.h"

namespace game {

// A simple placer of level items: seven models and seven obstacles along the road. The start-up
// does not use it; levels come from their templates.
class ItemCtrl : public Singleton<ItemCtrl> {
public:
    static constexpr std::string_view kModelPrefab = "Model";
    static constexpr std::string_view kObstaclePrefab = "Obstacle";

    void Init();
    void InitMsg();
    void ClearMsg();
    // Models at (0, 1, 10..70), then obstacles at (0, 0.5, 15..75), every 10 units.
    void InitItem();
    // Destroys the placed items, last first, and places them again.
    void TotalReset(const Objs& objs);

    const std::vector<engine::Ref<engine::GameObject>>& Items() const { return goList; }

private:
    friend class Singleton<ItemCtrl>;
    ItemCtrl() = default;

    void Place(std::string_view prefab, engine::Vector3 position);

    std::vector<engine::Ref<engine::GameObject>> goList;
};

} // namespace game
