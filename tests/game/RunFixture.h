#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/BattleCtrl.h"
#include "game/core/CoDelegator.h"
#include "game/core/ComponentCatalogue.h"
#include "game/core/LevelCtrl.h"
#include "game/core/ScoreMgr.h"
#include "game/gameplay/CameraCtrl.h"
#include "game/gameplay/LittleCubeProxy.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/gameplay/PlayerProxy.h"
#include "game/gameplay/RoadCtrl.h"
#include "game/progression/CurrencyMgr.h"
#include "game/progression/GradeMgr.h"
#include "game/services/Send.h"
#include "tests/TestSupport.h"

namespace game::testing_run {

// Stands in for the entry component's frame ticks: the row moves in Update, the camera follows
// in LateUpdate.
class FrameDriver : public engine::Cloneable<FrameDriver> {
protected:
    void Update() override { PlayerCtrl::Instance().m_Update(); }
    void LateUpdate() override { CameraCtrl::Instance()->m_LateUpdate(); }
};

// The finish line is 40 units ahead of the row's start (z 3.5).
inline constexpr float kFinishZ = 43.5f;

// A row with three blade children, all off; the contact object "Blades" sits below "Row" (the
// second body) below the root, which is the holder.
inline const char* kPlayerJson = R"({"name": "Player", "children": [
  {"name": "Row", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false,
                                                                 "constraints": ["FreezeAll"]}}],
   "children": [
    {"name": "Blades", "components": [
       {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false, "constraints": ["FreezeRotation"]}},
       {"type": "BoxCollider", "fields": {"size": [3, 0.2, 0.2]}},
       {"type": "MeshRenderer", "fields": {"mesh": "Box", "size": [3, 0.2, 0.2], "color": "#C0C8D0"}},
       {"type": "Fracture", "fields": {"fragmentCount": 8}},
       {"type": "Blast", "fields": {"radius": 3, "strength": 8}},
       {"type": "PlayerProxy"}],
     "children": [{"name": "Blade0", "active": false}, {"name": "Blade1", "active": false},
                  {"name": "Blade2", "active": false}]}]}]})";

inline const char* kRoadJson = R"({"name": "Road", "children": [
  {"name": "Ground", "children": [
    {"name": "FinishTrigger", "tag": "finish", "transform": {"position": [0, 1, 43.5]}}]}]})";

// A cuttable block of `pieces` pieces, as the soap templates are laid out.
inline std::string SmashJson(const std::string& name, int pieces)
{
    std::string children;
    for (int i = 0; i < pieces; ++i)
        children += std::string(i ? "," : "") + R"({"name": "p)" + std::to_string(i) +
                    R"(", "components": [{"type": "LittleCubeProxy"}]})";
    return R"({"name": ")" + name + R"(", "tag": "Check", "components": [{"type": "OnDisableHelper"}],
              "children": [{"name": "Smash", "children": [)" + children + "]}]}";
}

// A World with a store, analytics, a pointer, test templates and the run's managers started as
// the start-up starts them. Tests tick it with Frames/Seconds.
class RunFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& services = m_world.Services();
        services.Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
        m_analytics = &static_cast<engine::RecordingAnalytics&>(
            services.Provide<engine::Analytics>(std::make_unique<engine::RecordingAnalytics>()));
        WriteTemplates();
        services.Provide<engine::Resources>(
            std::make_unique<engine::Resources>(std::vector<std::filesystem::path>{m_folder.Path()}));
        engine::PointerInput::Install(m_world);
        RegisterAllComponents();
        engine::GameObject::Create("Launch").AddComponent<CoDelegator>();
        engine::GameObject::Create("Driver").AddComponent<FrameDriver>();
        engine::GameObject& rig = engine::GameObject::Create("CameraCtrl");
        rig.AddComponent<CameraCtrl>();
        engine::GameObject& camera = engine::GameObject::Create("Main Camera");
        camera.GetTransform().SetParent(&rig.GetTransform());
        BattleCtrl::Instance().SetSwitchToGameOver([this] { ++m_gameOverSwitches; });
    }

    // Writes the test templates; a test may add its own before Boot.
    virtual void WriteTemplates()
    {
        m_folder.Write("Prefab/Player.json", kPlayerJson);
        m_folder.Write("Prefab/Road.json", kRoadJson);
        for (int i = 1; i <= 5; ++i)
            m_folder.Write("Prefab/Level/Level" + std::to_string(i) + ".json",
                           R"({"name": "Level)" + std::to_string(i) + R"("})");
        for (int i = 1; i <= 5; ++i)
            m_folder.Write("Prefab/SmashSoap/Soap" + std::to_string(i) + ".json",
                           SmashJson("Soap" + std::to_string(i), 20));
        m_folder.Write("Prefab/SmashSoap/Odd.json", SmashJson("Odd", 4));
    }

    // The managers of the run, in the start-up's order.
    void Boot()
    {
        GradeMgr::Instance().Init();
        PlayerCtrl::Instance().Init();
        RoadCtrl::Instance().Init();
        LevelCtrl::Instance().Init();
        CameraCtrl::Instance()->Init();
    }

    // Boots and starts a run.
    void StartRun()
    {
        Boot();
        BattleCtrl::Instance().StartBattle();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_world.Tick();
    }
    // Enough frames of 1/60 s for `seconds` of game time to pass.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9))); }

    static engine::GameObject* Row() { return PlayerCtrl::Instance().Player(); }
    static PlayerProxy& Proxy()
    {
        PlayerProxy* proxy = PlayerCtrl::Instance().Proxy();
        EXPECT_NE(proxy, nullptr);
        return *proxy;
    }

    // A level object with a collider, for the contact callbacks.
    static engine::GameObject& Thing(const std::string& name, const std::string& tag, bool trigger = false)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetTag(tag);
        object.AddComponent<engine::BoxCollider>().SetIsTrigger(trigger);
        return object;
    }
    static engine::GameObject& Piece(const std::string& tag = "Untagged")
    {
        engine::GameObject& piece = Thing("piece", tag);
        piece.AddComponent<LittleCubeProxy>();
        return piece;
    }
    static void Touch(PlayerProxy& proxy, engine::GameObject& other)
    {
        auto* collider = other.GetComponent<engine::Collider>();
        proxy.OnCollisionEnter(engine::Collision{*collider, other, nullptr, {}, {}});
    }
    static void Enter(PlayerProxy& proxy, engine::GameObject& trigger)
    {
        proxy.OnTriggerEnter(*trigger.GetComponent<engine::Collider>());
    }
    static void Exit(PlayerProxy& proxy, engine::GameObject& trigger)
    {
        proxy.OnTriggerExit(*trigger.GetComponent<engine::Collider>());
    }
    static void CutPieces(PlayerProxy& proxy, int count)
    {
        for (int i = 0; i < count; ++i)
            Touch(proxy, Piece());
    }

    engine::World m_world;
    testing_support::TempFolder m_folder;
    engine::RecordingAnalytics* m_analytics = nullptr;
    int m_gameOverSwitches = 0;
};

} // namespace game::testing_run
