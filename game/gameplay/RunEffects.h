#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/core/SingletonMonoBehavior.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
}

namespace game {

class GateLabel;
class SoundMgr;

// What the player sees and hears of a run's events besides the rules themselves: crumbs and a
// slice at each cut, a "+1" floating up when the score rises, a blade popping in with a chime,
// the gates' multipliers, a shake, a buzz and a crash at an obstacle, confetti at a win. Nothing
// here changes the run: the effects have their own random source, and cut pieces keep their
// bodies and colliders (and hit nothing but the ground).
class RunEffects : public SingletonMonoBehavior<RunEffects> {
public:
    static constexpr float kFloatTime = 0.9f;       // seconds a "+1" is shown
    static constexpr float kFloatRise = 220.0f;     // canvas units it rises meanwhile
    static constexpr float kPopTime = 0.3f;         // seconds a new blade takes to unfold
    static constexpr float kSliceShare = 0.3f;      // a cut slice's thickness, of the piece's
    static constexpr float kLabelReach = 45.0f;     // metres within which gate labels show
    static constexpr int kGatesLabelled = 3;         // the row's gate and the next ones above
    static constexpr float kTumble = 14.0f;         // top turning speed of a cut slice, radians a second

    // A piece was cut: a puff of crumbs in its colour, and it flies on as a thin slice.
    void PieceCut(engine::GameObject& piece);
    // The run's score rose: a "+1" floats up from the row.
    void ScoreRose(engine::Vector3 rowPosition);
    // A blade was switched on: it unfolds with a pop and a chime.
    void BladeGained(engine::GameObject& blade);
    // The row entered a multiplier gate.
    void GateEntered(engine::GameObject& gate);
    // The row broke on an obstacle: the camera shakes, the device buzzes (if the player allows).
    void RowBroke();
    // The level is won: confetti over the row (`rowPosition`, the middle of its blades).
    void LevelWon(engine::Vector3 rowPosition);

    // A label for `gate`, placed over it every frame; destroyed by the gate.
    engine::Text& AddGateLabel(const GateLabel& gate);
    static void LightLabel(engine::Text& label);

    const engine::ParticleSystem* Crumbs() const { return m_crumbs.Get(); }
    const engine::ParticleSystem* Confetti() const { return m_confetti.Get(); }
    // The "+1" labels shown now.
    int FloatingCount() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Floating {
        engine::Ref<engine::Text> label;
        float age = 0.0f;
        float startY = 0.0f;
    };
    struct Placed {
        engine::Ref<engine::Text> label;
        engine::Ref<engine::GameObject> gate;
    };

    void Build();
    engine::ParticleSystem& AddParticles(const char* name, engine::Vector3 gravity, float drag, int capacity);
    engine::Text& AddLabel(const char* name, float fontSize);
    // Where a world point shows on the label canvas (centre origin), or nothing when it is behind
    // the camera or there is no camera; `distance` gets its distance from the camera.
    bool CanvasPoint(engine::Vector3 world, float& x, float& y, float& distance) const;
    void AnimateFloating(float seconds);
    void PlaceGateLabels();
    // Hides the labels (gates' and "+1"s) that would show under a window's element (the HUD) or
    // reach past the edge of the screen.
    void HideLabelsThatDoNotFit();
    void Play(std::string_view sound) const;

    engine::Ref<engine::GameObject> m_canvas;
    engine::Ref<engine::ParticleSystem> m_crumbs;
    engine::Ref<engine::ParticleSystem> m_confetti;
    engine::Ref<SoundMgr> m_sound;
    engine::Random m_random{0x51ce};  // the effects' own: the game's sequence stays as it is
    std::vector<Floating> m_floating;  // a small pool, reused
    std::vector<Placed> m_gateLabels;
};

} // namespace game
