#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/GateLabel.h"
#include "game/gameplay/RunEffects.h"
#include "game/services/SettingsMgr.h"
#include "tests/game/RunFixture.h"

namespace game {
namespace {

using testing_run::RunFixture;

// The run's managers with a real camera on the rig (with its shake) and a vibration motor.
class RunEffectsTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        engine::RenderSystem::UseRenderer(m_world, std::make_unique<engine::NullRenderer>());
        m_motor = &static_cast<engine::NullVibration&>(
            m_world.Services().Provide<engine::Vibration>(std::make_unique<engine::NullVibration>()));
        Boot();
        engine::GameObject& camera = CameraCtrl::Instance()->Camera()->GetGameObject();
        camera.AddComponent<engine::Camera>();
        auto& animator = camera.AddComponent<engine::Animator>();
        animator.AddClip(engine::AnimationClip::Shake("Shake", 0.3f, 0.2f, 1.0f));
        animator.AddTrigger(std::string(CameraShake::kShakeTrigger), "Shake");
        camera.AddComponent<CameraShake>().CamerShakeAnimator = &animator;
        BattleCtrl::Instance().StartBattle();
    }

    // A soap piece with its look, turned as the bars are (its own z across the road).
    static engine::GameObject& SoapPiece()
    {
        engine::GameObject& piece = Piece();
        piece.GetTransform().SetEulerAngles({0, 90, 0});
        engine::PrimitiveShape cube;
        cube.size = {0.26f, 0.26f, 0.26f};
        auto& library = engine::PrimitiveLibrary::Current();
        piece.AddComponent<engine::MeshRenderer>(library.MeshOf(cube),
                                                 library.MaterialOf({engine::Color{1, 0.6f, 0.8f, 1}}));
        piece.GetTransform().SetPosition(Row()->GetTransform().Position() + engine::Vector3{0, -0.5f, 0.3f});
        return piece;
    }

    static RunEffects& Effects() { return *RunEffects::Instance(); }

    // An element of a window over the view, in a corner away from the labels to begin with.
    static engine::RectTransform& HudPanel()
    {
        engine::GameObject& hud = engine::GameObject::Create("Hud");
        hud.AddComponent<engine::RectTransform>().SetStretch();
        hud.AddComponent<engine::Canvas>();
        engine::GameObject& panel = engine::GameObject::Create("panel");
        panel.GetTransform().SetParent(&hud.GetTransform(), false);
        auto& rect = panel.AddComponent<engine::RectTransform>();
        rect.SetFixed({0, 0}, {4, 4});
        panel.AddComponent<engine::Image>();
        return rect;
    }

    engine::NullVibration* m_motor = nullptr;
};

TEST_F(RunEffectsTest, ACutThrowsCrumbsOfThePieceAndLeavesAThinSliceAcrossTheRoad)
{
    engine::GameObject& piece = SoapPiece();
    Touch(Proxy(), piece);
    ASSERT_NE(Effects().Crumbs(), nullptr);
    EXPECT_EQ(Effects().Crumbs()->LiveCount(), 5);
    std::vector<engine::ParticleQuad> crumbs;
    Effects().Crumbs()->AppendQuads(crumbs);
    EXPECT_NEAR(crumbs[0].color.g, 0.6f, 0.061f);
    // Turned by 90 degrees, the piece's own z lies across the road: the slice is thin that way.
    const engine::Vector3 size = piece.GetComponent<engine::MeshRenderer>()->GetMesh()->GetBounds().Size();
    EXPECT_NEAR(size.x, 0.26f, 1e-4f);
    EXPECT_NEAR(size.y, 0.26f, 1e-4f);
    EXPECT_NEAR(size.z, 0.26f * RunEffects::kSliceShare, 1e-4f);
    Seconds(1.0);
    EXPECT_EQ(Effects().Crumbs()->LiveCount(), 0);
}

TEST_F(RunEffectsTest, EveryRiseOfTheScoreFloatsAPlusOneThatGoesAgain)
{
    CutPieces(Proxy(), 19);
    EXPECT_EQ(Effects().FloatingCount(), 0);
    CutPieces(Proxy(), 1);
    EXPECT_EQ(ScoreMgr::Instance().Score(), 1);
    EXPECT_EQ(Effects().FloatingCount(), 1);
    CutPieces(Proxy(), 20);
    EXPECT_EQ(Effects().FloatingCount(), 2);
    Seconds(RunEffects::kFloatTime + 0.05);
    EXPECT_EQ(Effects().FloatingCount(), 0);
    // The labels are reused, not made anew.
    CutPieces(Proxy(), 20);
    EXPECT_EQ(Effects().FloatingCount(), 1);
}

TEST_F(RunEffectsTest, AGainedBladeUnfoldsToItsFullSize)
{
    Proxy().TryAdd();
    engine::Transform& blade = *Proxy().GetTransform().GetChild(0);
    EXPECT_LT(blade.LocalScale().x, 0.5f);
    Seconds(RunEffects::kPopTime + 0.05);
    EXPECT_FLOAT_EQ(blade.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(blade.LocalScale().y, 1.0f);
}

struct BreakCase {
    const char* name;
    bool vibration;
    int buzzes;
};

class RunEffectsBreak : public RunEffectsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(RunEffectsBreak, ABreakShakesTheCameraAndBuzzesOnlyWhenThePlayerAllows)
{
    SettingsMgr::Instance().SetOpenVirate(GetParam().vibration);
    engine::GameObject& wall = Thing("Wall", "obstacle");
    Touch(Proxy(), wall);
    Touch(Proxy(), wall);  // the row is already broken: nothing more
    auto* animator = CameraCtrl::Instance()->Camera()->GetGameObject().GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(m_motor->Requests(), GetParam().buzzes);
}

INSTANTIATE_TEST_SUITE_P(Switch, RunEffectsBreak,
                         ::testing::Values(BreakCase{"On", true, 1}, BreakCase{"Off", false, 0}),
                         [](const ::testing::TestParamInfo<BreakCase>& p) { return std::string(p.param.name); });

TEST_F(RunEffectsTest, AGateShowsItsMultiplierNearbyLightsItOnEntryAndTakesItAlong)
{
    engine::GameObject& gate = Thing("Gate1", "multiple", true);
    gate.AddComponent<GateLabel>().text = "x1.2";
    gate.GetTransform().SetPosition({0, 3, 12});
    Frames(2);
    GateLabel& label = *gate.GetComponent<GateLabel>();
    ASSERT_NE(label.Label(), nullptr);
    engine::Text& text = *label.Label();
    EXPECT_EQ(text.GetText(), "x1.2");
    EXPECT_TRUE(text.GetGameObject().ActiveSelf());
    const engine::Color unlit = text.GetColor();
    Enter(Proxy(), gate);
    EXPECT_TRUE(label.Lit());
    EXPECT_NE(text.GetColor().b, unlit.b);
    // Far down the road it is not shown; with the gate gone it is gone too.
    gate.GetTransform().SetPosition({0, 3, 12 + RunEffects::kLabelReach + 10});
    Frames(1);
    EXPECT_FALSE(text.GetGameObject().ActiveSelf());
    engine::Ref<engine::Text> kept(&text);
    engine::Destroy(gate);
    Frames(1);
    EXPECT_EQ(kept.Get(), nullptr);
}

// The labels draw below every window, so one that meets a window's element (the HUD's level
// text, say) is not shown at all rather than cut by it; the same for the edge of the screen.
TEST_F(RunEffectsTest, AGateLabelThatWouldShowUnderTheHudOrPastTheScreenIsHidden)
{
    engine::GameObject& gate = Thing("Gate1", "multiple", true);
    gate.AddComponent<GateLabel>().text = "x1.6";
    gate.GetTransform().SetPosition({0, 3, 12});
    engine::RectTransform& rect = HudPanel();
    engine::GameObject& panel = rect.GetGameObject();
    Frames(2);
    engine::Text& text = *gate.GetComponent<GateLabel>()->Label();
    EXPECT_TRUE(text.GetGameObject().ActiveSelf());
    rect.SetStretch();  // now over all of the view
    Frames(1);
    EXPECT_FALSE(text.GetGameObject().ActiveSelf());
    panel.SetActive(false);
    Frames(1);
    EXPECT_TRUE(text.GetGameObject().ActiveSelf());
    // Nor is one that reaches past the edge of the screen (above the top, from here).
    gate.GetTransform().SetPosition({0, 12, 12});
    Frames(1);
    EXPECT_FALSE(text.GetGameObject().ActiveSelf());
}

// A "+1" rising into the HUD goes there and then rather than slide under it.
TEST_F(RunEffectsTest, APlusOneThatWouldRiseUnderTheHudEndsThere)
{
    engine::RectTransform& rect = HudPanel();
    CutPieces(Proxy(), 20);
    Frames(2);
    EXPECT_EQ(Effects().FloatingCount(), 1);
    rect.SetStretch();
    Frames(1);
    EXPECT_EQ(Effects().FloatingCount(), 0);
}

TEST_F(RunEffectsTest, AWonRunThrowsConfetti)
{
    PlayerCtrl::Instance().SwitchState(PlayerMode::bonus);
    PlayerCtrl::Instance().SwitchState(PlayerMode::stop);
    ASSERT_NE(Effects().Confetti(), nullptr);
    EXPECT_EQ(Effects().Confetti()->LiveCount(), 240);
    Seconds(3.0);
    EXPECT_EQ(Effects().Confetti()->LiveCount(), 0);
}

} // namespace
} // namespace game
