#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsEventListener.h"
#include "engine/routine/Routine.h"

namespace game {

// The blade row's contact rules: cuts soap pieces and counts them, adds a blade for a block cut
// to 95 %, takes one at each multiplier gate, swaps whole soap blocks for cuttable ones, enters
// the bonus mode at the finish line, and breaks the row on an obstacle, which loses the run 2 s
// later. Its object carries the row's rigid body and colliders; its children are the blades, in
// the order they are switched on; its grandparent is the holder that slides sideways.
class PlayerProxy : public engine::Cloneable<PlayerProxy>, public engine::PhysicsEventListener {
public:
    static constexpr int kPiecesPerScore = 20;
    static constexpr float kPassShare = 0.95f;
    static constexpr float kBladeSpacing = 0.08f;
    static constexpr float kHolderTweenTime = 0.25f;
    static constexpr float kCutForceUp = 250.0f;
    static constexpr float kCutForceSideMax = 30.0f;
    static constexpr float kKnifeMass = 0.2f;           // a fixed blade falling off a broken row
    static constexpr float kKnifeMinThickness = 0.1f;   // of its collider
    static constexpr double kGameOverDelay = 2.0;
    static constexpr std::string_view kSmashPrefix = "SmashSoap/";

    bool alive = true;
    int cutCount = 0;
    engine::RoutineHandle delay;
    int cut = 0;
    bool canCheck = false;
    int blade = 0;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Switches on the next blade, if one is left.
    void TryAdd();
    // Switches off the last blade switched on; losing the last one stops the row.
    void TryDecrease();
    // The holder that slides sideways as blades change: this object's grandparent, or nullptr.
    engine::Transform* Holder() const;
    // The 95 % rule for a block of `count` pieces; `cut` starts again from 0.
    void CheckSmash(int count);
    // Waits 2 s, clears the row's fragments and loses the run.
    engine::Routine DelayGameOver();

    // The world Euler angles a cuttable block named `name` takes, placed for a trigger turned by
    // `triggerEuler`; nothing for a name that keeps no rotation.
    static bool SmashEuler(std::string_view name, engine::Vector3 triggerEuler, engine::Vector3& out);

protected:
    // No blade is on yet; a row without its holder says so here, once a run.
    void Start() override;

private:
    void Break();
    // The fixed blades under the row's "Knives" fall with the wreck instead of hanging on.
    void DropKnives();
    void CutPiece(engine::GameObject& piece);
    void ChangeSoap(engine::GameObject& trigger);
    // The level's prepared block for `trigger`, or one built at `position` when there is none.
    static engine::GameObject* SmashBlockFor(const engine::GameObject& trigger, engine::GameObject* level,
                                             engine::Vector3 position);
    void SlideHolder();
};

} // namespace game
