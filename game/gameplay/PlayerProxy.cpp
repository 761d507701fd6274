/*
 * Turns the contacts of the blade row into the events of a run. A collision either breaks the row
 * on an obstacle or cuts a soap piece; triggers swap a soap for its block of pieces, judge the
 * cuts when the row leaves a block, and lead it through the finish and the gates. A passed block
 * adds a blade and a gate left behind takes one, and losing the last one stops the row. The number
 * of blades also sets how far the holder is shifted. A break ends cutting at once and reports the
 * loss after a delay.
 */
#include "game/gameplay/PlayerProxy.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/demolition/Blast.h"
#include "engine/demolition/Fracture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/tween/Tween.h"
#include "game/core/BattleCtrl.h"
#include "game/core/CoDelegator.h"
#include "game/core/LevelCtrl.h"
#include "game/core/ScoreMgr.h"
#include "game/gameplay/CameraCtrl.h"
#include "game/gameplay/LittleCubeProxy.h"
#include "game/gameplay/OnDisableHelper.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/RunEffects.h"
#include "game/gameplay/RunPhysics.h"
#include "game/gameplay/SmashSoapPool.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/MissingChildLog.h"
#include "game/services/Send.h"
#include "game/services/Util.h"

namespace game {

namespace {

// A free coroutine that takes a Ref by value, so its frame keeps its own copy and no bare pointer
// to the proxy has to survive the wait.
engine::Routine WaitThenLose(engine::Ref<PlayerProxy> proxy, double seconds)
{
    co_await engine::WaitForSeconds{seconds};
    // A row destroyed by a reset meanwhile loses nothing: the run it belonged to is over.
    PlayerProxy* self = proxy.Get();
    if (!self)
        co_return;
    self->delay = {};
    if (auto* fracture = self->GetGameObject().GetComponentInChildren<engine::Fracture>(true))
        fracture->RemoveFragments();
    BattleCtrl::Instance().GameOver(false);
}

} // namespace

void PlayerProxy::Start()
{
    // Zero is both the count of blades and the index of the child that TryAdd switches on first.
    blade = 0;
    if (!Holder()) {
        const MissingChildLog::Place place = MissingChildLog::Where(GetGameObject(), "");
        engine::Log::Error("{0}: the blades at \"{1}\" have no holder above their parent; the row stays put as "
                           "blades change",
                           place.origin, place.path);
    }
}

void PlayerProxy::OnCollisionEnter(const engine::Collision& collision)
{
    engine::GameObject& other = collision.gameObject;
    if (other.CompareTag("obstacle")) {
        // One crash can touch several obstacles. The flag lets the first contact alone break the
        // row, so the knives drop once and one game-over delay starts.
        if (alive)
            Break();
        return;
    }
    if (other.CompareTag("cube") || !alive)
        return;
    // Checking canCollision here keeps a piece that touches the row again from being counted
    // twice.
    if (auto* piece = other.GetComponent<LittleCubeProxy>(); piece && piece->canCollision)
        CutPiece(other);
}

void PlayerProxy::Break()
{
    alive = false;
    // Stops the drive in PlayerCtrl::m_Update, which would otherwise go on setting the row's
    // position while physics moves the wreck.
    PlayerCtrl::Instance().canMove = false;
    // While it is kinematic the body does not answer to forces or gravity, so that is switched off
    // along with the constraints to let the wreck fall.
    if (auto* own = GetGameObject().GetComponent<engine::Rigidbody>()) {
        own->SetIsKinematic(false);
        own->SetConstraints(engine::RigidbodyConstraints::None);
        own->SetUseGravity(true);
    }
    // The search starts at the parent so that it looks for a body above this object, not the one
    // just released.
    if (engine::Transform* parent = GetTransform().Parent())
        if (auto* above = parent->GetGameObject().GetComponentInParent<engine::Rigidbody>()) {
            above->SetConstraints(engine::RigidbodyConstraints::None);
            above->SetUseGravity(true);
        }
    CameraCtrl::Instance()->startFollow = false;
    if (auto* fracture = GetGameObject().GetComponentInChildren<engine::Fracture>())
        fracture->Demolish();
    if (auto* blast = GetGameObject().GetComponentInParent<engine::Blast>())
        blast->Explode(0.0f);
    DropKnives();
    delay = CoDelegator::Coroutine(DelayGameOver(), "PlayerProxy.DelayGameOver");
    RunEffects::Instance()->RowBroke();
}

// The knives are looked up beside this object, under the shared parent. Without a parent or a
// "Knives" child the loop does not run.
void PlayerProxy::DropKnives()
{
    engine::Transform* row = GetTransform().Parent();
    engine::Transform* knives = row ? row->Find("Knives") : nullptr;
    for (int i = 0; knives && i < knives->ChildCount(); ++i) {
        engine::GameObject& knife = knives->GetChild(i)->GetGameObject();
        const auto* renderer = knife.GetComponent<engine::MeshRenderer>();
        // Without a mesh there is no size for the collider, and a knife that already has a body is
        // left as it is.
        if (!renderer || !renderer->GetMesh() || knife.GetComponent<engine::Rigidbody>())
            continue;
        // Debris, like the cut pieces: it meets the ground and nothing else, so the wreck decides
        // nothing. The collider is thicker than the blade so that a fast fall cannot pass through.
        knife.SetLayer(RunPhysics::kDebris);
        engine::Vector3 size = renderer->GetMesh()->GetBounds().Size();
        size.x = std::max(size.x, kKnifeMinThickness);
        knife.AddComponent<engine::BoxCollider>().SetSize(size);
        auto& body = knife.AddComponent<engine::Rigidbody>();
        body.SetMass(kKnifeMass);
        // Bounced back off the obstacle, up and a little out from the middle of the row, tipping
        // outwards so that each lands on its side (not balanced on its end) and on the road.
        const float side = knife.GetTransform().LocalPosition().x;
        // The sign of the local x decides the direction: a knife at x = -0.5 gets a sideways speed
        // of -0.2 and a spin of 5 about Z, one at x = 0.5 gets 0.2 and -5.
        body.SetVelocity({side * 0.4f, 2.5f, -1.5f});
        body.SetAngularVelocity({3.0f, 0.0f, side < 0.0f ? 5.0f : -5.0f});
    }
}

// The caller must have checked that the piece has a LittleCubeProxy that can still be cut; the
// pointer is used here without a test.
void PlayerProxy::CutPiece(engine::GameObject& piece)
{
    piece.GetComponent<LittleCubeProxy>()->canCollision = false;
    piece.SetLayer(RunPhysics::kDebris);  // before its body changes, so the body takes the layer
    engine::Random& random = engine::World::Current().GetRandom();
    // Both side forces start at zero, so a piece is pushed towards +X and +Z in varying amounts,
    // never back towards -Z.
    const float x = random.Range(0.0f, kCutForceSideMax);
    const float z = random.Range(0.0f, kCutForceSideMax);
    Util::AddMissingComponent<engine::Rigidbody>(piece).AddForce(engine::Vector3(x, kCutForceUp, z));
    RunEffects& effects = *RunEffects::Instance();
    effects.PieceCut(piece);
    // Outside run mode a piece still flies off with its effect, but it adds to neither the score
    // nor the share of a block.
    if (PlayerCtrl::Instance().curMode != PlayerMode::run)
        return;
    // Two counts with different lives: cut is cleared at each judged block, while cutCount runs
    // on, so cuts left over from one block go towards the next score point.
    ++cutCount;
    ++cut;
    if (cutCount % kPiecesPerScore == 0) {
        ScoreMgr& score = ScoreMgr::Instance();
        score.SetScore(score.Score() + 1);
        effects.ScoreRose(GetTransform().Position());
    }
}

void PlayerProxy::OnTriggerEnter(engine::Collider& other)
{
    engine::GameObject& trigger = other.GetGameObject();
    if (trigger.CompareTag("finish")) {
        PlayerCtrl::Instance().SwitchState(PlayerMode::bonus);
        // Turning demolition off keeps the fracture from breaking up the row while it rises
        // through the gates.
        if (auto* fracture = GetGameObject().GetComponentInChildren<engine::Fracture>(true))
            fracture->SetDemolitionType(engine::DemolitionType::None);
    } else if (trigger.CompareTag("ChangeTrigger")) {
        ChangeSoap(trigger);
    } else if (trigger.CompareTag("multiple")) {
        // PlayerCtrl answers by raising its gate count, which starts at -1: the first gate gives a
        // multiplier of 1.0, the second 1.1 and the third 1.2.
        Send::SendMsg(SendType::SetMultiple);
        RunEffects::Instance()->GateEntered(trigger);
    } else if (trigger.CompareTag("Check")) {
        canCheck = true;
    }
}

void PlayerProxy::OnTriggerExit(engine::Collider& other)
{
    engine::GameObject& trigger = other.GetGameObject();
    // The flag ties the exit to an earlier entry. A repeated exit would otherwise judge the block
    // again with cut already back at zero.
    if (trigger.CompareTag("Check") && canCheck) {
        canCheck = false;
        const auto* helper = trigger.GetComponent<OnDisableHelper>();
        // A trigger without the helper counts as a block of no pieces, which passes if anything
        // was cut.
        CheckSmash(helper ? helper->smashCount : 0);
    } else if (trigger.CompareTag("multiple")) {
        TryDecrease();
    }
}

// Returns false for an unknown name and leaves out untouched, so the caller must choose a rotation
// itself; ChangeSoap takes identity.
bool PlayerProxy::SmashEuler(std::string_view name, engine::Vector3 triggerEuler, engine::Vector3& out)
{
    // Soap4 alone builds on the trigger's own angles: a trigger at (0, 90, 0) gives (180, 90,
    // -160). The other known names have fixed angles.
    if (name == "Soap1" || name == "Soap2" || name == "Soap3")
        out = engine::Vector3(0.0f, 90.0f, 0.0f);
    else if (name == "Soap4")
        out = triggerEuler + engine::Vector3(180.0f, 0.0f, -160.0f);
    else if (name == "Soap5")
        out = engine::Vector3(0.0f, 0.0f, 0.0f);
    else
        return false;
    return true;
}

void PlayerProxy::ChangeSoap(engine::GameObject& trigger)
{
    // The name is a key, not just a label: it picks the rotation in SmashEuler and completes the
    // prefab name in SmashBlockFor, so renaming a trigger changes or loses its block.
    const std::string name = trigger.Name();
    const engine::Vector3 position = trigger.GetTransform().Position();
    const engine::Vector3 triggerEuler = trigger.GetTransform().EulerAngles();
    trigger.SetActive(false);
    engine::GameObject* level = LevelCtrl::Instance().levelGo.Get();
    engine::GameObject* block = SmashBlockFor(trigger, level, position);
    if (!block)
        return;
    engine::Vector3 euler;
    const engine::Quaternion rotation =
        SmashEuler(name, triggerEuler, euler) ? engine::Quaternion::Euler(euler) : engine::Quaternion::Identity();
    // Done for both sources of a block; one built on demand already has its position but still an
    // identity rotation.
    block->GetTransform().SetPositionAndRotation(position, rotation);
    if (level)
        block->GetTransform().SetParent(&level->GetTransform(), true);
}

engine::GameObject* PlayerProxy::SmashBlockFor(const engine::GameObject& trigger, engine::GameObject* level,
                                               engine::Vector3 position)
{
    // The level builds its blocks in the frames after it is loaded; one it has not built is built now.
    if (SmashSoapPool* pool = level ? level->GetComponent<SmashSoapPool>() : nullptr; pool && pool->Has(trigger))
        return pool->Take(trigger);
    const auto prefab = LocalAssetMgr::Instance().Load_Prefab(std::string(kSmashPrefix) + trigger.Name());
    return prefab ? &engine::Instantiate(*prefab, position, engine::Quaternion::Identity()) : nullptr;
}

// Judges the cuts made since the last judged block. The casts keep the share fractional: 30 of 40
// pieces is 0.75, where integer division would give 0 and fail the block.
void PlayerProxy::CheckSmash(int count)
{
    // Taken and cleared before the verdict, so the next block starts from zero whether this one
    // passes or not.
    const int done = cut;
    cut = 0;
    // A block without pieces passes when anything was cut, so the share never divides by zero.
    const bool passed = count > 0 ? static_cast<float>(done) / static_cast<float>(count) >= kPassShare : done > 0;
    if (passed)
        TryAdd();
}

void PlayerProxy::TryAdd()
{
    engine::Transform& trans = GetTransform();
    // With all children switched on, a passed block changes nothing.
    if (blade >= trans.ChildCount())
        return;
    engine::GameObject& added = trans.GetChild(blade)->GetGameObject();
    added.SetActive(true);
    // Raised before SlideHolder, which reads the new count.
    ++blade;
    SlideHolder();
    RunEffects::Instance()->BladeGained(added);
}

// Called as the row leaves a gate, so blades decide how far it rises: with three blades and gates
// that do not overlap, it stops on leaving the third. A row that has no blades returns early and
// rises until PlayerCtrl stops it at kBonusTopY.
void PlayerProxy::TryDecrease()
{
    if (blade <= 0)
        return;
    // Lowered first because the last active blade sits at count - 1: with three blades, child 2 is
    // switched off.
    --blade;
    if (engine::Transform* child = GetTransform().GetChild(blade))
        child->GetGameObject().SetActive(false);
    SlideHolder();
    if (blade == 0)
        PlayerCtrl::Instance().SwitchState(PlayerMode::stop);
}

// The holder is two levels up, so moving it carries the parent, the knives beside this object and
// the blades together.
engine::Transform* PlayerProxy::Holder() const
{
    const engine::Transform* parent = GetTransform().Parent();
    return parent ? parent->Parent() : nullptr;
}

void PlayerProxy::SlideHolder()
{
    engine::Transform* holder = Holder();
    if (!holder)
        return;
    // The target comes from the whole count, not from a step added to the current place, so a
    // change during a slide still ends at the right offset.
    engine::Tween::LocalMoveX(*holder, static_cast<float>(blade) * kBladeSpacing, kHolderTweenTime);
}

// Not a coroutine itself: it runs at once and returns the waiting routine, so this is not needed
// after the call.
engine::Routine PlayerProxy::DelayGameOver()
{
    return WaitThenLose(engine::Ref<PlayerProxy>(this), kGameOverDelay);
}

} // namespace game
