#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/core/Singleton.h"
#include "game/gameplay/PlayerMode.h"
#include "game/services/Objs.h"

namespace game {

class PlayerProxy;

// The blade row of a run: creates it when a run starts, drives it forward, lowers it while the
// row is held (RowHold) and raises it on release, reports its progress, and carries it through the
// run, bonus and stop modes. Stopping applies the gate multiplier to the score.
class PlayerCtrl : public Singleton<PlayerCtrl> {
public:
    static constexpr std::string_view kPlayerPrefab = "Player";
    static constexpr engine::Vector3 kStartPosition{1.65f, 2.0f, 3.5f};
    static constexpr float kLowY = 0.4f;
    static constexpr float kHighY = 2.0f;
    static constexpr float kMoveTweenTime = 0.2f;
    static constexpr float kBonusTurnTime = 0.1f;
    static constexpr engine::Vector3 kBonusEuler{-90.0f, 0.0f, 0.0f};
    static constexpr float kBonusTopY = 11.5f;

    bool canMove = false;
    PlayerMode curMode = PlayerMode::run;

    // Installs the row's hold input in the current World, then registers the handlers.
    void Init();
    // TotalReset, StartBattle, SetMultiple, in this order.
    void InitMsg();
    void ClearMsg();
    // The per-frame step, driven by the entry component's frame tick.
    void m_Update();

    // The row's world position; zero while no row exists.
    engine::Vector3 GetPlayerPos() const;
    void SwitchState(PlayerMode mode);
    // Creates the row at its start, measures the road and starts the camera following.
    void InitPlayer();
    // Whether the run just started can be played to its end: a row with its contact component,
    // on a road with its finish line. What is missing is an error line.
    bool RunCanStart() const;
    void CtrlDown();
    void CtrlDrag() {}
    void CtrlUp();
    // Multiplies the score by multipleCount x 0.1 + 1.
    void CheckScore();

    void TotalReset(const Objs& objs);
    void StartBattle(const Objs& objs);
    void SetMultipleCount(const Objs& objs);

    // The row of this run, or nullptr.
    engine::GameObject* Player() const { return player.Get(); }
    // The row's contact component, or nullptr.
    PlayerProxy* Proxy() const;
    float MoveSpeed() const { return moveSpeed; }
    int MultipleCount() const { return multipleCount; }
    // The shop item whose look the current row wears (the item in use when it was made).
    int Look() const { return m_look; }

private:
    friend class Singleton<PlayerCtrl>;
    PlayerCtrl() = default;

    void MoveRowY(float y);
    void EndOverrunRun();

    engine::Ref<engine::GameObject> player;
    float moveSpeed = 6.0f;
    int multipleCount = -1;
    int m_look = 0;
};

} // namespace game
