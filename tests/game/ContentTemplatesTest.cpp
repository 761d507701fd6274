#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateJson.h"
#include "tests/TestSupport.h"

// The built-in gameplay templates (written by tools/levelgen): what the gameplay finds in them by
// tag, name and child path, and the rules of the level design, checked on the committed files.
namespace game {
namespace {

using engine::Bounds;
using engine::JsonValue;
using engine::Quaternion;
using engine::Template;
using engine::TemplateNode;
using engine::Vector3;

// Where the game puts things, and how the row moves.
constexpr Vector3 kRowStart{1.65f, 2.0f, 3.5f};
constexpr float kRaisedY = 2.0f;
constexpr float kLoweredY = 0.4f;
constexpr Vector3 kLevelOrigin{0.0f, -0.5f, 0.0f};
constexpr float kBonusTop = 11.5f;
constexpr float kSpeed = 6.0f;
constexpr float kHeightTweenSeconds = 0.2f;
constexpr float kHolderShiftPerBlade = 0.08f;
constexpr float kFixedStepTravel = kSpeed * 0.02f;
constexpr int kLevelCount = 5;

// Room to spare between the row and what it must pass, and what it must hit.
constexpr float kClearance = 0.1f;
// Clear road between two items: the row (and its trigger margins) leaves one before the next.
constexpr float kMinItemGap = 1.0f;
// Clear road between items that need different row heights: the tween plus half a second.
constexpr float kMinSwitchGap = kSpeed * (kHeightTweenSeconds + 0.5f);

const std::array<std::string_view, 6> kGameTags{"obstacle", "cube", "finish", "ChangeTrigger", "Check", "multiple"};

std::string LevelPath(int n) { return "Prefab/Level/Level" + std::to_string(n); }

// Loads a built-in template; it must read without an error line.
std::shared_ptr<const Template> Load(const std::string& path)
{
    engine::Resources resources({testing_support::SourceDir() / "content"});
    engine::LogCapture log;
    auto tpl = resources.Load<Template>(path);
    EXPECT_NE(tpl, nullptr) << path;
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << path << ": " << line.text;
    return tpl;
}

const JsonValue* Fields(const TemplateNode& node, std::string_view type)
{
    for (const auto& c : node.components)
        if (c.type == type)
            return &c.fields;
    return nullptr;
}

std::optional<Vector3> VectorField(const JsonValue& fields, std::string_view name)
{
    const JsonValue* v = fields.Find(name);
    return v ? engine::template_json::ToVector3(*v) : std::nullopt;
}

bool BoolField(const JsonValue* fields, std::string_view name)
{
    const JsonValue* v = fields ? fields->Find(name) : nullptr;
    return v && v->AsBool();
}

// One object of a template with its world placement, as the builder would place it.
struct Placed {
    const TemplateNode* node = nullptr;
    std::string path;  // from the root: "Ground/FinishTrigger"; "" for the root
    int parent = -1;
    Vector3 position;
    Quaternion rotation;
    bool active = true;  // in the hierarchy

    const JsonValue* Component(std::string_view type) const { return Fields(*node, type); }
    const std::string& Tag() const { return node->tag; }

    // The world box of its BoxCollider, if it has one.
    std::optional<Bounds> Collider() const
    {
        const JsonValue* f = Component("BoxCollider");
        if (!f)
            return std::nullopt;
        const Vector3 center = VectorField(*f, "center").value_or(Vector3::Zero());
        const Vector3 half = VectorField(*f, "size").value_or(Vector3::One()) * 0.5f;
        Bounds b;
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{center.x + ((corner & 1) ? half.x : -half.x), center.y + ((corner & 2) ? half.y : -half.y),
                                center.z + ((corner & 4) ? half.z : -half.z)};
            b.Encapsulate(position + rotation * local);
        }
        return b;
    }
    bool IsTrigger() const { return BoolField(Component("BoxCollider"), "isTrigger"); }
};

class Tree {
public:
    Tree(const TemplateNode& root, Vector3 position, Quaternion rotation) { Add(root, "", -1, position, rotation, true); }

    const std::vector<Placed>& All() const { return m_items; }
    const Placed& operator[](int i) const { return m_items[static_cast<std::size_t>(i)]; }
    const Placed* Find(std::string_view path) const
    {
        for (const auto& p : m_items)
            if (p.path == path)
                return &p;
        return nullptr;
    }
    std::vector<int> WithComponent(std::string_view type) const
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].Component(type))
                out.push_back(static_cast<int>(i));
        return out;
    }
    std::vector<int> WithTag(std::string_view tag) const
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].Tag() == tag)
                out.push_back(static_cast<int>(i));
        return out;
    }
    bool IsBelow(int item, int ancestor) const
    {
        for (int i = item; i >= 0; i = (*this)[i].parent)
            if (i == ancestor)
                return true;
        return false;
    }
    // The union of the colliders of `item` and everything below it.
    Bounds ColliderBounds(int item) const
    {
        Bounds b;
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (IsBelow(static_cast<int>(i), item))
                if (const auto c = m_items[i].Collider())
                    b.Encapsulate(*c);
        return b;
    }

private:
    void Add(const TemplateNode& node, std::string path, int parent, Vector3 origin, Quaternion turn, bool active)
    {
        // The checks below place objects without scale; the generator never scales one.
        EXPECT_EQ(node.scale, Vector3::One()) << path;
        Placed p;
        p.node = &node;
        p.path = path;
        p.parent = parent;
        p.position = origin + turn * node.position;
        p.rotation = turn * Quaternion::Euler(node.euler);
        p.active = active && node.active;
        m_items.push_back(p);
        const int self = static_cast<int>(m_items.size()) - 1;
        for (const auto& child : node.children)
            Add(child, path.empty() ? child.name : path + "/" + child.name, self, p.position, p.rotation, p.active);
    }

    std::vector<Placed> m_items;
};

::testing::AssertionResult Covers(const Bounds& outer, const Bounds& inner, float slack = 1e-3f)
{
    if (outer.min.x <= inner.min.x + slack && outer.min.y <= inner.min.y + slack && outer.min.z <= inner.min.z + slack &&
        outer.max.x >= inner.max.x - slack && outer.max.y >= inner.max.y - slack && outer.max.z >= inner.max.z - slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "[" << inner.min.x << " " << inner.min.y << " " << inner.min.z << " .. "
                                         << inner.max.x << " " << inner.max.y << " " << inner.max.z << "] is not inside ["
                                         << outer.min.x << " " << outer.min.y << " " << outer.min.z << " .. "
                                         << outer.max.x << " " << outer.max.y << " " << outer.max.z << "]";
}

// ---------------------------------------------------------------------------------------------
// The blade row
// ---------------------------------------------------------------------------------------------

// The blade row as the game builds it at its start.
class PlayerLayout {
public:
    PlayerLayout() : m_tpl(Load("Prefab/Player"))
    {
        if (!m_tpl)
            return;
        m_tree.emplace(m_tpl->Root(), kRowStart, Quaternion::Identity());
        const auto proxies = m_tree->WithComponent("PlayerProxy");
        EXPECT_EQ(proxies.size(), 1u);
        if (proxies.size() == 1 && At(proxies[0]).Collider())
            m_proxy = proxies[0];
    }
    bool Ok() const { return m_proxy >= 0; }
    const Placed& At(int i) const { return (*m_tree)[i]; }
    const Tree& Nodes() const { return *m_tree; }
    int Proxy() const { return m_proxy; }
    // The proxy's direct children, in the order the game switches them on.
    std::vector<int> Blades() const
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < m_tree->All().size(); ++i)
            if (At(static_cast<int>(i)).parent == m_proxy)
                out.push_back(static_cast<int>(i));
        return out;
    }
    // The row's colliders with the first `on` blades switched on and the holder slid for them.
    Bounds Contact(std::size_t on) const
    {
        Bounds b = *At(m_proxy).Collider();
        const auto blades = Blades();
        for (std::size_t i = 0; i < on && i < blades.size(); ++i)
            if (const auto c = At(blades[i]).Collider())
                b.Encapsulate(*c);
        const Vector3 slide{kHolderShiftPerBlade * static_cast<float>(on), 0, 0};
        return {b.min + slide, b.max + slide};
    }

private:
    std::shared_ptr<const Template> m_tpl;
    std::optional<Tree> m_tree;
    int m_proxy = -1;
};

// What the levels must fit: the row's contact box around its origin.
struct RowShape {
    float bottom = 0;  // below the row's origin (negative)
    float top = 0;
    float depth = 0;  // along the road
    Bounds base;      // the proxy's own colliders, no blade on, at kRowStart
    Bounds full;      // every blade on, holder slid
};

RowShape LoadRowShape()
{
    const PlayerLayout player;
    RowShape s;
    EXPECT_TRUE(player.Ok());
    if (!player.Ok())
        return s;
    s.base = player.Contact(0);
    s.full = player.Contact(player.Blades().size());
    s.bottom = s.full.min.y - kRowStart.y;
    s.top = s.full.max.y - kRowStart.y;
    s.depth = s.full.Size().z;
    return s;
}

// Whether the row at height `y` overlaps `b` (by at least `by`; negative: comes within -by).
bool RowMeets(const RowShape& row, float y, const Bounds& b, float by)
{
    return std::min(y + row.top, b.max.y) - std::max(y + row.bottom, b.min.y) >= by;
}

class PlayerTemplate : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_player.Ok()); }
    const Placed& At(int i) const { return m_player.Nodes()[i]; }

    PlayerLayout m_player;
    int m_proxy = m_player.Proxy();
};

TEST_F(PlayerTemplate, ProxyHasAKinematicBodyASolidColliderAndItsBladesSwitchedOff)
{
    const Placed& proxy = At(m_proxy);
    ASSERT_NE(proxy.Component("Rigidbody"), nullptr);
    EXPECT_TRUE(BoolField(proxy.Component("Rigidbody"), "isKinematic"));
    ASSERT_TRUE(proxy.Collider());
    EXPECT_FALSE(proxy.IsTrigger());
    const auto blades = m_player.Blades();
    ASSERT_GE(blades.size(), 5u);
    for (const int b : blades) {
        SCOPED_TRACE(At(b).path);
        EXPECT_FALSE(At(b).node->active);  // the game switches them on one by one
        ASSERT_TRUE(At(b).Collider());
        EXPECT_FALSE(At(b).IsTrigger());
        EXPECT_EQ(At(b).Component("Rigidbody"), nullptr);  // carried by the proxy's body
    }
}

TEST_F(PlayerTemplate, SecondBodyAboveAndAHolderThatIsNotTheMovingRoot)
{
    const int parent = At(m_proxy).parent;
    ASSERT_GE(parent, 0);
    bool bodyAbove = false;
    for (int i = parent; i >= 0; i = At(i).parent)
        bodyAbove = bodyAbove || At(i).Component("Rigidbody");
    EXPECT_TRUE(bodyAbove);
    const int holder = At(parent).parent;
    ASSERT_GE(holder, 0);
    // The game moves the root every frame; a holder tweened on its own local X must sit below it.
    EXPECT_GE(At(holder).parent, 0);
    EXPECT_FLOAT_EQ(At(holder).node->position.x, 0.0f);
}

TEST_F(PlayerTemplate, FractureOnARenderedObjectAtOrBelowTheProxyBlastAtOrAbove)
{
    const auto fractures = m_player.Nodes().WithComponent("Fracture");
    ASSERT_EQ(fractures.size(), 1u);
    EXPECT_TRUE(m_player.Nodes().IsBelow(fractures[0], m_proxy));
    EXPECT_NE(At(fractures[0]).Component("MeshRenderer"), nullptr);  // the mesh it breaks
    const JsonValue* type = At(fractures[0]).Component("Fracture")->Find("demolitionType");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->AsString(), "runtime");
    const auto blasts = m_player.Nodes().WithComponent("Blast");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_TRUE(m_player.Nodes().IsBelow(m_proxy, blasts[0]));
}

TEST_F(PlayerTemplate, RowStaysCentredAndGrowsAsBladesSwitchOn)
{
    const float centre = m_player.Contact(0).Center().x;
    EXPECT_NEAR(centre, kRowStart.x, 1e-3f);
    float width = 0;
    for (std::size_t on = 0; on <= m_player.Blades().size(); ++on) {
        SCOPED_TRACE(on);
        const Bounds b = m_player.Contact(on);
        EXPECT_NEAR(b.Center().x, centre, 1e-3f);
        EXPECT_GT(b.Size().x, width);
        width = b.Size().x;
    }
}

TEST_F(PlayerTemplate, ThickEnoughThatNoPieceIsSteppedOver)
{
    const RowShape row = LoadRowShape();
    EXPECT_GT(row.depth, kFixedStepTravel * 2);
}

// ---------------------------------------------------------------------------------------------
// The road
// ---------------------------------------------------------------------------------------------

TEST(RoadTemplate, FinishLineIsTheOnlyFinishTriggerAndARunTakes30To50Seconds)
{
    const auto road = Load("Prefab/Road");
    ASSERT_NE(road, nullptr);
    const Tree tree(road->Root(), Vector3::Zero(), Quaternion::Identity());
    const Placed* finish = tree.Find("Ground/FinishTrigger");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->Tag(), "finish");
    EXPECT_TRUE(finish->IsTrigger());
    EXPECT_EQ(tree.WithTag("finish").size(), 1u);
    const float seconds = (finish->position.z - kRowStart.z) / kSpeed;
    EXPECT_GE(seconds, 30.0f);
    EXPECT_LE(seconds, 50.0f);

    // Whatever the row's height, it runs into the line.
    const RowShape row = LoadRowShape();
    const Bounds line = *finish->Collider();
    EXPECT_TRUE(RowMeets(row, kLoweredY, line, kClearance));
    EXPECT_TRUE(RowMeets(row, kRaisedY, line, kClearance));
    EXPECT_LE(line.min.x, row.full.min.x);
    EXPECT_GE(line.max.x, row.full.max.x);

    for (int n = 1; n <= kLevelCount; ++n) {
        const auto level = Load(LevelPath(n));
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(Tree(level->Root(), kLevelOrigin, Quaternion::Identity()).WithTag("finish").empty()) << n;
    }
}

TEST(RoadTemplate, GroundCarriesTheRowFromBehindTheStartToBeyondTheFinish)
{
    const auto road = Load("Prefab/Road");
    ASSERT_NE(road, nullptr);
    const Tree tree(road->Root(), Vector3::Zero(), Quaternion::Identity());
    Bounds ground;
    for (const int i : tree.WithTag("cube"))
        if (!tree[i].IsTrigger() && tree[i].Collider())
            ground.Encapsulate(*tree[i].Collider());
    ASSERT_FALSE(ground.IsEmpty());
    EXPECT_NEAR(ground.max.y, 0.0f, 1e-4f);
    const RowShape row = LoadRowShape();
    EXPECT_LE(ground.min.x, row.full.min.x);
    EXPECT_GE(ground.max.x, row.full.max.x);
    EXPECT_LT(ground.min.z, kRowStart.z - 5.0f);
    EXPECT_GT(ground.max.z, tree.Find("Ground/FinishTrigger")->position.z + 10.0f);
    // A lowered row grazes the ground, which must be the tag that has no effect.
    EXPECT_LE(kLoweredY + row.bottom, ground.max.y + 0.05f);
}

// ---------------------------------------------------------------------------------------------
// Soap blocks
// ---------------------------------------------------------------------------------------------

// The world angles the game gives a cuttable block made for the whole block `name`.
Vector3 CuttableEuler(std::string_view name, Vector3 triggerEuler)
{
    if (name == "Soap1" || name == "Soap2" || name == "Soap3")
        return {0, 90, 0};
    if (name == "Soap4")
        return triggerEuler + Vector3{180, 0, -160};
    return {0, 0, 0};
}

class SmashSoapTemplate : public ::testing::TestWithParam<int> {
protected:
    std::string Name() const { return "Soap" + std::to_string(GetParam()); }
};

TEST_P(SmashSoapTemplate, CheckTriggerCountsThePiecesOfItsSmashChild)
{
    const auto tpl = Load("Prefab/SmashSoap/" + Name());
    ASSERT_NE(tpl, nullptr);
    const Tree tree(tpl->Root(), Vector3::Zero(), Quaternion::Identity());
    const Placed& root = tree[0];
    EXPECT_EQ(root.Tag(), "Check");
    ASSERT_TRUE(root.Collider());
    EXPECT_TRUE(root.IsTrigger());
    const JsonValue* helper = root.Component("OnDisableHelper");
    ASSERT_NE(helper, nullptr);

    const Placed* smash = tree.Find("Smash");
    ASSERT_NE(smash, nullptr);
    const auto& pieces = smash->node->children;
    // Enough pieces that 95 % leaves room for a late press of a few pieces only.
    EXPECT_GE(pieces.size(), 40u);
    EXPECT_LE(pieces.size(), 120u);
    const JsonValue* count = helper->Find("smashCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->AsInt(), static_cast<std::int64_t>(pieces.size()));
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.name);
        EXPECT_TRUE(piece.children.empty());
        EXPECT_TRUE(BoolField(Fields(piece, "LittleCubeProxy"), "canCollision"));
        ASSERT_NE(Fields(piece, "BoxCollider"), nullptr);
        EXPECT_FALSE(BoolField(Fields(piece, "BoxCollider"), "isTrigger"));
        EXPECT_NE(Fields(piece, "MeshRenderer"), nullptr);
        EXPECT_EQ(std::find(kGameTags.begin(), kGameTags.end(), piece.tag), kGameTags.end());  // a plain piece
    }
}

TEST_P(SmashSoapTemplate, TurnedAsTheGameTurnsItItFillsTheWholeBlockItReplaces)
{
    // The first level with a whole block of this kind.
    std::optional<Placed> whole;
    Bounds wholeBounds;
    for (int n = 1; n <= kLevelCount && !whole; ++n) {
        const auto level = Load(LevelPath(n));
        ASSERT_NE(level, nullptr);
        const Tree tree(level->Root(), kLevelOrigin, Quaternion::Identity());
        for (const int i : tree.WithTag("ChangeTrigger"))
            if (tree[i].node->name == Name() && tree[i].Collider()) {
                whole = tree[i];
                whole->node = nullptr;  // the level's template goes with this scope
                wholeBounds = *tree[i].Collider();
                break;
            }
    }
    ASSERT_TRUE(whole) << "no level places " << Name();

    const auto tpl = Load("Prefab/SmashSoap/" + Name());
    ASSERT_NE(tpl, nullptr);
    const Quaternion turn = Quaternion::Euler(CuttableEuler(Name(), whole->rotation.EulerAngles()));
    const Tree tree(tpl->Root(), whole->position, turn);
    const Placed* smash = tree.Find("Smash");
    ASSERT_NE(smash, nullptr);
    const int smashIndex = static_cast<int>(smash - &tree.All()[0]);
    const Bounds pieces = tree.ColliderBounds(smashIndex);
    EXPECT_TRUE(Covers(pieces, wholeBounds, 0.01f));
    EXPECT_TRUE(Covers(wholeBounds, pieces, 0.01f));
    // The pieces stand square to the road.
    EXPECT_LT(Quaternion::Angle(smash->rotation, Quaternion::Identity()), 0.1f);
    EXPECT_TRUE(Covers(*tree[0].Collider(), pieces));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SmashSoapTemplate, ::testing::Range(1, 6),
                         [](const auto& param) { return "Soap" + std::to_string(param.param); });

// ---------------------------------------------------------------------------------------------
// Levels
// ---------------------------------------------------------------------------------------------

enum class Need { Hold, Release };

struct Item {
    std::string name;
    Bounds bounds;  // of what the row can touch
    Need need = Need::Hold;
    bool soap = false;
};

struct LevelContent {
    std::vector<Item> items;  // soap blocks and obstacles, by distance
    std::vector<Bounds> gates;
    int soaps = 0, low = 0, high = 0;
    float minSwitchGap = 1e9f;
};

LevelContent ReadLevel(int n, const RowShape& row)
{
    LevelContent out;
    const auto tpl = Load(LevelPath(n));
    if (!tpl)
        return out;
    const Tree tree(tpl->Root(), kLevelOrigin, Quaternion::Identity());
    for (const int i : tree.WithTag("ChangeTrigger")) {
        EXPECT_TRUE(tree[i].IsTrigger()) << tree[i].path;
        out.items.push_back({tree[i].path, *tree[i].Collider(), Need::Hold, true});
        ++out.soaps;
    }
    for (const int i : tree.WithTag("obstacle")) {
        if (tree[i].parent >= 0 && tree[tree[i].parent].Tag() == "obstacle")
            continue;  // part of the obstacle above it
        // Only what lies in the row's way decides how it is passed.
        Bounds inWay;
        for (std::size_t j = 0; j < tree.All().size(); ++j) {
            const auto c = tree[static_cast<int>(j)].Collider();
            if (tree.IsBelow(static_cast<int>(j), i) && c && c->max.x > row.full.min.x && c->min.x < row.full.max.x)
                inWay.Encapsulate(*c);
        }
        EXPECT_FALSE(inWay.IsEmpty()) << tree[i].path;
        const bool raisedHits = RowMeets(row, kRaisedY, inWay, kClearance);
        const bool raisedPasses = !RowMeets(row, kRaisedY, inWay, -kClearance);
        const bool loweredHits = RowMeets(row, kLoweredY, inWay, kClearance);
        const bool loweredPasses = !RowMeets(row, kLoweredY, inWay, -kClearance);
        EXPECT_TRUE((raisedHits && loweredPasses) || (loweredHits && raisedPasses))
            << tree[i].path << ": exactly one row height must pass, with room to spare";
        const Need need = raisedPasses ? Need::Release : Need::Hold;
        (need == Need::Release ? out.low : out.high) += 1;
        out.items.push_back({tree[i].path, inWay, need, false});
    }
    for (const int i : tree.WithTag("multiple")) {
        EXPECT_TRUE(tree[i].IsTrigger()) << tree[i].path;
        out.gates.push_back(*tree[i].Collider());
    }
    std::sort(out.items.begin(), out.items.end(), [](const Item& a, const Item& b) { return a.bounds.min.z < b.bounds.min.z; });
    std::sort(out.gates.begin(), out.gates.end(), [](const Bounds& a, const Bounds& b) { return a.min.y < b.min.y; });
    for (std::size_t i = 1; i < out.items.size(); ++i)
        if (out.items[i].need != out.items[i - 1].need)
            out.minSwitchGap = std::min(out.minSwitchGap, out.items[i].bounds.min.z - out.items[i - 1].bounds.max.z);
    return out;
}

float FinishZ()
{
    const auto road = Load("Prefab/Road");
    if (!road)
        return 0;
    return Tree(road->Root(), Vector3::Zero(), Quaternion::Identity()).Find("Ground/FinishTrigger")->Collider()->min.z;
}

class LevelTemplate : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        m_row = LoadRowShape();
        m_level = ReadLevel(GetParam(), m_row);
        m_finishZ = FinishZ();
    }
    RowShape m_row;
    LevelContent m_level;
    float m_finishZ = 0;
};

TEST_P(LevelTemplate, SoapBlocksAreCutWholeByALoweredRowAndPassedOverByARaisedOne)
{
    ASSERT_GT(m_level.soaps, 0);
    for (const auto& item : m_level.items) {
        if (!item.soap)
            continue;
        SCOPED_TRACE(item.name);
        EXPECT_NEAR(item.bounds.min.y, 0.0f, 1e-3f);  // on the ground
        EXPECT_LE(kLoweredY + m_row.bottom, item.bounds.min.y);
        EXPECT_GE(kLoweredY + m_row.top, item.bounds.max.y + 0.02f);
        EXPECT_GE(kRaisedY + m_row.bottom, item.bounds.max.y + kClearance);
        // Even a row without blades reaches across the whole block.
        EXPECT_LE(m_row.base.min.x, item.bounds.min.x);
        EXPECT_GE(m_row.base.max.x, item.bounds.max.x);
    }
}

TEST_P(LevelTemplate, ItemsDoNotOverlapAndLeaveRoomToReact)
{
    ASSERT_FALSE(m_level.items.empty());
    EXPECT_GT(m_level.items.front().bounds.min.z, kRowStart.z + 2 * kMinSwitchGap);
    EXPECT_LT(m_level.items.back().bounds.max.z, m_finishZ - 2 * kMinSwitchGap);
    for (std::size_t i = 0; i < m_level.items.size(); ++i)
        for (std::size_t j = i + 1; j < m_level.items.size(); ++j)
            EXPECT_FALSE(m_level.items[i].bounds.Intersects(m_level.items[j].bounds))
                << m_level.items[i].name << " and " << m_level.items[j].name;
    for (std::size_t i = 1; i < m_level.items.size(); ++i) {
        const Item& a = m_level.items[i - 1];
        const Item& b = m_level.items[i];
        const float gap = b.bounds.min.z - a.bounds.max.z;
        EXPECT_GE(gap, a.need == b.need ? kMinItemGap : kMinSwitchGap) << a.name << " then " << b.name;
    }
}

TEST_P(LevelTemplate, GatesStackAboveTheFinishLineUpTo11Point5)
{
    ASSERT_GE(m_level.gates.size(), 5u);
    // The turn into the bonus takes 0.1 s: the first gate sits clear of a raised row turning.
    EXPECT_GT(m_level.gates.front().min.y, kRaisedY + m_row.top + 0.3f);
    // In the bonus the row stands on end: its thickness along the road becomes its height.
    const float rowHeight = m_row.depth;
    for (std::size_t i = 0; i < m_level.gates.size(); ++i) {
        SCOPED_TRACE(i);
        const Bounds& g = m_level.gates[i];
        // Every gate entered is also left before the row stops, so each costs a blade.
        EXPECT_LT(g.max.y + rowHeight / 2, kBonusTop);
        if (i > 0) {
            EXPECT_GT(g.min.y - m_level.gates[i - 1].max.y, rowHeight + 0.1f);
        }
        EXPECT_LE(g.min.x, m_row.full.min.x);
        EXPECT_GE(g.max.x, m_row.full.max.x);
        // Where the row stops: touching the finish line, standing on end (its reach along -Z).
        EXPECT_LE(g.min.z, m_finishZ - m_row.depth / 2 - kFixedStepTravel - m_row.top);
        EXPECT_GE(g.max.z, m_finishZ + 2 * kFixedStepTravel - m_row.bottom);
    }
}

TEST_P(LevelTemplate, NeitherAlwaysHoldingNorNeverTouchingGetsThrough)
{
    EXPECT_GE(m_level.low, 1);
    EXPECT_GE(m_level.high, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTemplate, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& param) { return "Level" + std::to_string(param.param); });

TEST(LevelDifficulty, EachLevelHasAtLeastAsManyOfEveryKindMoreInAllAndLessRoomToSwitch)
{
    const RowShape row = LoadRowShape();
    LevelContent previous = ReadLevel(1, row);
    for (int n = 2; n <= kLevelCount; ++n) {
        SCOPED_TRACE(n);
        const LevelContent level = ReadLevel(n, row);
        EXPECT_GE(level.soaps, previous.soaps);
        EXPECT_GE(level.low, previous.low);
        EXPECT_GE(level.high, previous.high);
        EXPECT_GT(level.soaps + level.low + level.high, previous.soaps + previous.low + previous.high);
        EXPECT_LT(level.minSwitchGap, previous.minSwitchGap);
        previous = level;
    }
}

TEST(ItemTemplates, ModelIsInertAndObstacleStopsALoweredRow)
{
    const auto modelTpl = Load("Prefab/Model");
    const auto obstacleTpl = Load("Prefab/Obstacle");
    ASSERT_NE(modelTpl, nullptr);
    ASSERT_NE(obstacleTpl, nullptr);
    EXPECT_EQ(modelTpl->Root().tag, "cube");
    EXPECT_EQ(obstacleTpl->Root().tag, "obstacle");
    // Placed by the item placer at (0, 0.5, z).
    const Tree obstacle(obstacleTpl->Root(), {0, 0.5f, 20}, Quaternion::Identity());
    const RowShape row = LoadRowShape();
    const Bounds wall = *obstacle[0].Collider();
    EXPECT_TRUE(RowMeets(row, kLoweredY, wall, kClearance));
    EXPECT_FALSE(RowMeets(row, kRaisedY, wall, -kClearance));
    EXPECT_LE(wall.min.x, row.base.min.x);
    EXPECT_GE(wall.max.x, row.base.max.x);
}

} // namespace
} // namespace game
