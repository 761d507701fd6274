#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// On a level object: the cuttable version of each whole soap block ("ChangeTrigger") of the
// level, built after the level is loaded and kept asleep under an inactive holder. The swap in
// the middle of a run then only places and wakes a block instead of building fifty-odd objects in
// one frame. A copy of the level has no pool: its swaps build their blocks.
class SmashSoapPool : public engine::Component {
public:
    static constexpr const char* kHolderName = "SmashSoapPool";

    // Builds a block for every "ChangeTrigger" below the level object, one a frame from the next
    // frame on: the level, and the menu shown over it, need not wait for blocks that only a run
    // uses. A block swapped in before its turn is built by the swap itself, and the pool then
    // leaves it out. A name without a cuttable template is reported once, when its turn comes.
    void Prepare();
    // Whether the pool has come to `trigger`: it holds its block, or knows it has none.
    bool Has(const engine::GameObject& trigger) const;
    // The prepared block of `trigger`, still under the inactive holder: the caller places it and
    // moves it into the level, which wakes it. Null once taken, or when its template was missing.
    engine::GameObject* Take(const engine::GameObject& trigger);

protected:
    void OnDestroy() override;

private:
    // The "ChangeTrigger" objects below the level object, in the level's order.
    std::vector<engine::GameObject*> Triggers();
    // Builds the block of `trigger` unless the pool has one.
    void PrepareOne(engine::GameObject& trigger);
    engine::Routine PrepareEachFrame(std::vector<engine::Ref<engine::GameObject>> triggers);
    // The inactive object the waiting blocks sit under, made with the first of them.
    engine::GameObject& Holder();

    struct Entry {
        engine::Ref<engine::GameObject> trigger;
        engine::Ref<engine::GameObject> block;
    };

    engine::Ref<engine::GameObject> m_holder;
    std::vector<Entry> m_entries;
};

} // namespace game
