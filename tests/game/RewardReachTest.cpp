#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/resources/TextAsset.h"
#include "game/core/CoDelegator.h"
#include "game/core/ComponentCatalogue.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/progression/GradeMgr.h"
#include "game/refdata/EnumText.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"
#include "game/services/LocalAssetMgr.h"

namespace game {
namespace {

// Runs a player may take to earn something before we call it out of reach.
constexpr int kRunsInReach = 100;

// What a level holds for a good player: every soap piece and every multiplier gate below the
// height where the rising row stops.
struct LevelContent {
    int pieces = 0;
    int gates = 0;

    // A good player cuts at least 95 % of each block (the pieces a blade needs) and climbs through
    // every gate with a full row; the score is one point per 20 pieces, times the multiplier.
    int GoodScore() const
    {
        const int points = static_cast<int>(0.95f * static_cast<float>(pieces)) / 20;
        return static_cast<int>(static_cast<float>(points) * (static_cast<float>(gates) * 0.1f + 0.9f));
    }
};

// The built-in tables and the generated levels, read as the game reads them.
class BuiltInRewards : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_world.Services().Provide<engine::Resources>(
            std::make_unique<engine::Resources>(engine::Resources::DefaultRoots()));
        RegisterAllComponents();
        engine::GameObject::Create("Launch").AddComponent<CoDelegator>();
        RefDataMgr::Instance().SetTableSource([](const std::string& name, const TableCallback& callback) {
            LocalAssetMgr::Instance().Load_RefData(name, [callback](std::shared_ptr<const engine::TextAsset> table) {
                callback(table ? &table->Text() : nullptr);
            });
        });
        CoDelegator::Coroutine(RefDataMgr::Instance().Init());
        ASSERT_FALSE(RefTask::cacheMap.Empty());
        ASSERT_FALSE(RefShop::cacheMap.Empty());
        for (int level = 1; level <= 5; ++level)
            m_levels[level] = ReadLevel(level);
    }
    void TearDown() override { RefDataMgr::Instance().SetTableSource(nullptr); }

    int PiecesOf(const std::string& soap)
    {
        const auto found = m_pieces.find(soap);
        if (found != m_pieces.end())
            return found->second;
        const auto prefab = LocalAssetMgr::Instance().Load_Prefab("SmashSoap/" + soap);
        EXPECT_NE(prefab, nullptr) << soap;
        int count = 0;
        if (prefab) {
            engine::GameObject& block = engine::Instantiate(*prefab);
            if (const engine::Transform* smash = block.GetTransform().Find("Smash"))
                count = smash->ChildCount();
            engine::Destroy(block);
        }
        return m_pieces[soap] = count;
    }

    LevelContent ReadLevel(int level)
    {
        const auto prefab = LocalAssetMgr::Instance().Load_Prefab("Level/Level" + std::to_string(level));
        EXPECT_NE(prefab, nullptr) << level;
        LevelContent content;
        if (!prefab)
            return content;
        // Placed where the game places a level.
        engine::GameObject& root = engine::Instantiate(*prefab, {0, -0.5f, 0}, engine::Quaternion::Identity());
        const engine::Transform& items = root.GetTransform();
        for (int i = 0; i < items.ChildCount(); ++i) {
            const engine::GameObject& item = items.GetChild(i)->GetGameObject();
            if (item.CompareTag("ChangeTrigger"))
                content.pieces += PiecesOf(item.Name());
            const auto* gate = item.GetComponent<engine::BoxCollider>();
            if (item.CompareTag("multiple") && gate) {
                const float bottom = item.GetTransform().TransformPoint(gate->Center()).y - gate->Size().y * 0.5f;
                content.gates += bottom < PlayerCtrl::kBonusTopY ? 1 : 0;
            }
        }
        engine::Destroy(root);
        return content;
    }

    int BestGoodScore() const
    {
        int best = 0;
        for (const auto& [level, content] : m_levels)
            best = std::max(best, content.GoodScore());
        return best;
    }
    int WorstGoodScore() const
    {
        int worst = BestGoodScore();
        for (const auto& [level, content] : m_levels)
            worst = std::min(worst, content.GoodScore());
        return worst;
    }

    // Runs a good player needs at the worst level's score to reach `grade` from the first.
    int RunsToGrade(int grade) const
    {
        int experience = 0;
        for (int g = 1; g < grade; ++g)
            experience += GradeMgr::DefaultMaxExp + g * GradeMgr::GradeMaxExp;
        return (experience + WorstGoodScore() - 1) / std::max(1, WorstGoodScore());
    }

    // Whether a good player can complete the task in play; why not, when not.
    std::string WhyOutOfReach(const RefTask& task) const
    {
        switch (task.TaskType) {
        case TaskType::SignInDay:
            return task.Condition <= static_cast<int>(RefSign::cacheMap.Size()) ? "" : "more days than the calendar";
        case TaskType::BestScore:
            return task.Condition <= BestGoodScore() ? "" : "no level gives a good player that score";
        case TaskType::GradeNum:
            return RunsToGrade(task.Condition) <= kRunsInReach ? "" : "the grade takes too many runs";
        case TaskType::GameTimes:
            return task.Condition <= kRunsInReach ? "" : "too many runs";
        default:
            return "nothing in the game moves its counter";
        }
    }

    engine::World m_world;
    std::map<int, LevelContent> m_levels;
    std::map<std::string, int> m_pieces;
};

TEST_F(BuiltInRewards, EveryLevelPaysAGoodPlayerAndFillsTheBonusZone)
{
    for (const auto& [level, content] : m_levels) {
        EXPECT_GT(content.pieces, 20 * 25) << "level " << level;
        EXPECT_EQ(content.gates, 7) << "level " << level;
        engine::Log::Info("level {0}: {1} pieces, {2} gates, a good player scores {3}", level, content.pieces,
                          content.gates, content.GoodScore());
    }
}

TEST_F(BuiltInRewards, EveryTaskTargetIsWithinAGoodPlayersReach)
{
    for (const auto& [id, task] : RefTask::cacheMap)
        EXPECT_EQ(WhyOutOfReach(*task), "") << "task " << id << " (" << EnumToText(task->TaskType) << " "
                                            << task->Condition << "), best good score " << BestGoodScore();
}

TEST_F(BuiltInRewards, EveryShopItemCanBeUnlockedInPlay)
{
    for (const auto& [id, item] : RefShop::cacheMap) {
        SCOPED_TRACE("shop item " + std::to_string(id));
        switch (item->UnLockType) {
        case UnLockType::None:
            break;
        case UnLockType::Gold:
            // Gold only grows in play: the runs it takes at the worst level's good score.
            EXPECT_LE(item->Param, kRunsInReach * WorstGoodScore());
            break;
        case UnLockType::Task: {
            const auto task = RefTask::cacheMap.Find(item->Param);
            ASSERT_NE(task, nullptr) << "names task " << item->Param;
            EXPECT_EQ(WhyOutOfReach(*task), "") << "task " << item->Param;
            break;
        }
        default:
            ADD_FAILURE() << "an unlock kind nothing in the game grants";
        }
    }
}

} // namespace
} // namespace game
