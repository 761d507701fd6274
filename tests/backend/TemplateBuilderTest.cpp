/*
 * Checks how templates read from JSON become live object trees and scenes. A fixture registers
 * readers for small component classes, loads or parses a template, instantiates it, and compares
 * the tree, the fields and the references with what the template asked for. Probe notes its state
 * in the shared list s_wakes when it wakes, so the tests can tell who woke, in what order, and
 * whether the tree was complete by then. Faults are judged by the captured log lines and by what
 * was built in spite of them. The last test loads the road template from the default resource
 * roots.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponentFields.h"
#include "engine/render/RenderComponentFields.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/resources/TemplateScene.h"
#include "tests/TestSupport.h"
#include "tests/VectorChecks.h"

namespace engine {
namespace {

using testing_support::PrintTo;


using testing_support::ExpectNear;
using testing_support::kEps;

class Probe;

// What a Probe saw when it woke: the tree must be complete by then.
struct Wake {
    std::string object;
    bool targetSet;
    bool partnerSet;
    Vector3 worldPosition;
};
// Shared by all Probes and filled in the order they wake. SetUp empties it, so a count covers the
// current test only.
std::vector<Wake> s_wakes;

// Has one field for each kind of value the tests read, from numbers and text to references to an
// object and to a component.
class Probe : public Cloneable<Probe> {
public:
    float speed = 0;
    // This default and "unset" below serve as marks: a test of faulty fields looks for them to see
    // that a bad value left the field alone.
    int laps = -1;
    bool clockwise = false;
    std::string label = "unset";
    Vector3 axis;
    Color tint;
    Ref<GameObject> target;
    Ref<Probe> partner;

    // Runs when a live object is copied. Without it the copy's references would go on pointing
    // into the original tree.
    void RemapReferences(const CloneMap& map) override
    {
        map.Remap(target);
        map.Remap(partner);
    }

protected:
    void Awake() override
    {
        // The references are reduced to set or not set at this moment, so one filled in later
        // would show as missing.
        s_wakes.push_back({GetGameObject().Name(), bool(target), bool(partner), GetTransform().Position()});
    }
};

// Has no fields and is registered without a reader; tests only ask whether it is there.
class Marker : public Cloneable<Marker> {};

class TemplateBuilderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_wakes.clear();
        // Registration is not tied to one test, and one of them removes Marker; registering before
        // each test puts it back. The names are the keys used in the JSON, and Reference takes a
        // path to an object instead of a value.
        ComponentRegistry::Register<Probe>("Probe", [](Probe& p, ComponentFields& f) {
            f.Read("speed", p.speed);
            f.Read("laps", p.laps);
            f.Read("clockwise", p.clockwise);
            f.Read("label", p.label);
            f.Read("axis", p.axis);
            f.Read("tint", p.tint);
            f.Reference("target", p.target);
            f.Reference("partner", p.partner);
        });
        ComponentRegistry::Register<Marker>("Marker");
    }

    // Uses a non-fatal check because the fatal ones need a function returning void, so callers
    // assert the result themselves before using it.
    std::shared_ptr<const Template> Load(const std::string& path)
    {
        auto loaded = m_resources.Load<Template>(path);
        EXPECT_NE(loaded, nullptr) << path;
        return loaded;
    }

    // Declared first, so the world is there before the resources and outlives them.
    World m_world;
    Resources m_resources{{testing_support::TestResources()}};
};

TEST_F(TemplateBuilderFixture, BuildsTheTreeWithItsObjectsAndFields)
{
    const auto tree = Load("Prefab/Tree");
    ASSERT_NE(tree, nullptr);
    LogCapture log;
    GameObject& row = Instantiate(*tree, {10, 0, 0}, Quaternion::Identity());
    // The first log line is looked up only when the check fails, that is, when there is one.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Lines()[0].text;

    EXPECT_EQ(row.Name(), "Row");
    EXPECT_EQ(row.Tag(), "Player");
    EXPECT_EQ(row.Layer(), 3);
    EXPECT_TRUE(row.ActiveInHierarchy());
    ExpectNear(row.GetTransform().Position(), {10, 0, 0});  // the given placement, not the template's
    ExpectNear(row.GetTransform().EulerAngles(), {0, 0, 0});
    // The call replaces position and rotation only; the scale still comes from the template.
    ExpectNear(row.GetTransform().LocalScale(), {2, 2, 2});

    Transform* holder = row.GetTransform().Find("Holder");
    ASSERT_NE(holder, nullptr);
    ExpectNear(holder->LocalPosition(), {0, 1, 0});
    ASSERT_EQ(holder->ChildCount(), 2);
    GameObject& blade0 = holder->GetChild(0)->GetGameObject();
    GameObject& blade1 = holder->GetChild(1)->GetGameObject();
    EXPECT_EQ(blade0.Name(), "Blade0");
    EXPECT_EQ(blade1.Name(), "Blade1");
    EXPECT_TRUE(blade0.CompareTag("blade"));
    EXPECT_TRUE(blade0.ActiveSelf());
    EXPECT_FALSE(blade1.ActiveSelf());
    // An inactive object is built in full, components included.
    EXPECT_NE(blade1.GetComponent<Marker>(), nullptr);

    Transform* deep = row.GetTransform().Find("Hidden/Deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_TRUE(deep->GetGameObject().ActiveSelf());
    // Active itself, but hidden by an inactive parent.
    EXPECT_FALSE(deep->GetGameObject().ActiveInHierarchy());

    const Probe* probe = row.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 6.5f);
    EXPECT_EQ(probe->laps, 3);
    EXPECT_TRUE(probe->clockwise);
    EXPECT_EQ(probe->label, "x{0}y");
    ExpectNear(probe->axis, {0, 1, 0});
    EXPECT_FLOAT_EQ(probe->tint.r, 1.0f);
    // A channel given as a byte is divided by 255, so 128 becomes about 0.502 and not 0.5.
    EXPECT_FLOAT_EQ(probe->tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(probe->tint.b, 0.0f);
    EXPECT_FLOAT_EQ(probe->tint.a, 64.0f / 255.0f);
    // Blade1 is inactive, yet a reference to it still resolves.
    EXPECT_EQ(probe->target.Get(), &blade1);
    // The field is a Ref<Probe>, so the path leads to an object and the reference to the Probe on
    // it.
    EXPECT_EQ(probe->partner.Get(), blade0.GetComponent<Probe>());

    const Probe* bladeProbe = blade0.GetComponent<Probe>();
    ASSERT_NE(bladeProbe, nullptr);
    EXPECT_EQ(bladeProbe->target.Get(), &row);  // "" is the template's root
    EXPECT_EQ(bladeProbe->partner, nullptr);
    // The exact 0.5 is no multiple of 1/255, so this tint cannot have come from a byte per
    // channel.
    EXPECT_EQ(bladeProbe->tint, (Color{0, 0.5f, 1, 1}));
}

TEST_F(TemplateBuilderFixture, WakesOnceWhenTheWholeTreeIsBuilt)
{
    const auto tree = Load("Prefab/Tree");
    ASSERT_NE(tree, nullptr);
    Instantiate(*tree, {10, 0, 0}, Quaternion::Identity());
    // Inactive objects do not wake; those that do see their references and final placement.
    ASSERT_EQ(s_wakes.size(), 2u);
    // The parent wakes before its child.
    EXPECT_EQ(s_wakes[0].object, "Row");
    EXPECT_TRUE(s_wakes[0].targetSet);
    EXPECT_TRUE(s_wakes[0].partnerSet);
    ExpectNear(s_wakes[0].worldPosition, {10, 0, 0});
    EXPECT_EQ(s_wakes[1].object, "Blade0");
    EXPECT_TRUE(s_wakes[1].targetSet);
    ExpectNear(s_wakes[1].worldPosition, {10, 2, 0});  // holder at local y 1, scaled by the root's 2
}

TEST_F(TemplateBuilderFixture, UnderAParentKeepsTheTemplatePlacementAsLocal)
{
    const auto tree = Load("Prefab/Tree");
    ASSERT_NE(tree, nullptr);
    GameObject& level = GameObject::Create("Level");
    level.GetTransform().SetPosition({0, 0, 100});
    // Without a placement of its own, the row takes the template's position and rotation relative
    // to the parent: z is 3 locally and 100 + 3 = 103 in the world.
    GameObject& row = Instantiate(*tree, &level.GetTransform());
    EXPECT_EQ(row.GetTransform().Parent(), &level.GetTransform());
    ExpectNear(row.GetTransform().LocalPosition(), {1, 2, 3});
    ExpectNear(row.GetTransform().LocalEulerAngles(), {0, 90, 0});
    ExpectNear(row.GetTransform().Position(), {1, 2, 103});

    // A given placement is meant in world space even under a parent, so the row ends up at z 5
    // although the level stands at 100.
    GameObject& placed = Instantiate(*tree, {5, 5, 5}, Quaternion::Euler(0, 180, 0), &level.GetTransform());
    EXPECT_EQ(placed.GetTransform().Parent(), &level.GetTransform());
    ExpectNear(placed.GetTransform().Position(), {5, 5, 5});
    ExpectNear(placed.GetTransform().EulerAngles(), {0, 180, 0});
}

TEST_F(TemplateBuilderFixture, EachBuildHasItsOwnReferencesAndCopiesRemapThem)
{
    const auto tree = Load("Prefab/Tree");
    ASSERT_NE(tree, nullptr);
    GameObject& a = Instantiate(*tree);
    GameObject& b = Instantiate(*tree);
    // The same path is looked up from each build's own root, so two builds of one template share
    // no objects.
    EXPECT_EQ(b.GetComponent<Probe>()->target.Get(), &b.GetTransform().Find("Holder/Blade1")->GetGameObject());
    EXPECT_EQ(a.GetComponent<Probe>()->target.Get(), &a.GetTransform().Find("Holder/Blade1")->GetGameObject());
    // Copies a live object and not the template, so the result depends on Probe::RemapReferences.
    GameObject& copy = engine::Instantiate(a);
    EXPECT_EQ(copy.GetComponent<Probe>()->target.Get(), &copy.GetTransform().Find("Holder/Blade1")->GetGameObject());
}

// So a part found missing below it can name the template.
TEST_F(TemplateBuilderFixture, TheRootKnowsItsTemplateAndCopiesKeepIt)
{
    const auto tree = Load("Prefab/Tree");
    ASSERT_NE(tree, nullptr);
    GameObject& row = Instantiate(*tree);
    EXPECT_EQ(row.TemplatePath(), "Prefab/Tree");
    // Only the root carries the path; objects below it answer with an empty one.
    EXPECT_EQ(row.GetTransform().Find("Holder")->GetGameObject().TemplatePath(), "");
    EXPECT_EQ(engine::Instantiate(row).TemplatePath(), "Prefab/Tree");
    EXPECT_EQ(GameObject::Create("Plain").TemplatePath(), "");
}

TEST_F(TemplateBuilderFixture, InactiveRootStaysAsleepUntilShown)
{
    const auto tpl = Template::FromJson(*JsonValue::Parse(R"({"name":"Off","active":false,
        "components":[{"type":"Probe","fields":{"speed":1,"laps":1,"clockwise":true,"label":"",
        "axis":[0,0,0],"tint":"#000000","target":"Child","partner":""}}],"children":[{"name":"Child"}]})"),
                                        "Prefab/Off", "Off.json");
    GameObject& off = Instantiate(*tpl);
    EXPECT_FALSE(off.ActiveSelf());
    // The Probe has been built by now, but its wake is held back while the root is inactive.
    EXPECT_TRUE(s_wakes.empty());
    off.SetActive(true);
    ASSERT_EQ(s_wakes.size(), 1u);
    // The reference was already resolved when the later wake came.
    EXPECT_TRUE(s_wakes[0].targetSet);
}

// Every fault of Prefab/Faulty.json, each an error line naming the file, the object and the field.
struct FaultCase {
    const char* name;
    // Only part of the expected line; the file name is looked for separately.
    std::string line;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test.
class TemplateFaults : public TemplateBuilderFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(TemplateFaults, AreErrorLinesNamingFileAndField)
{
    // Captures from before the load, so that faults are seen whether they are logged while loading
    // or while building.
    LogCapture log;
    const auto faulty = Load("Prefab/Faulty");
    ASSERT_NE(faulty, nullptr);
    Instantiate(*faulty);
    bool found = false;
    // The file name and the fault must stand in the same line; finding them in two different lines
    // is not enough.
    for (const LogLine& line : log.Lines())
        found = found || (line.level == LogLevel::Error && line.text.find("Faulty.json") != std::string::npos &&
                          line.text.find(GetParam().line) != std::string::npos);
    // Collects every line so that a failure shows what was logged instead.
    std::string all;
    for (const LogLine& line : log.Lines())
        all += line.text + "\n";
    EXPECT_TRUE(found) << "wanted: " << GetParam().line << "\ngot:\n" << all;
}

// Each case builds the same faulty template again and looks for its own line, which also shows
// that one fault does not stop the others from being reported. A child that is no object has no
// name, so its line names it by number, as in '#1'.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFaults,
    ::testing::Values(
        FaultCase{"UnknownKey", "object 'Faulty': unknown key 'colour'"},
        FaultCase{"UnknownComponent", "object 'Faulty': unknown component 'NoSuchComponent'"},
        FaultCase{"MissingField", "component 'Probe', field 'speed': missing"},
        FaultCase{"NotWhole", "component 'Probe', field 'laps': expected a whole number, found a number"},
        FaultCase{"WrongBool", "field 'clockwise': expected a bool, found text"},
        FaultCase{"WrongText", "field 'label': expected text, found a number"},
        FaultCase{"ShortVector", "field 'axis': expected [x, y, z], found an array of 2"},
        FaultCase{"BadColour", "field 'tint': expected a colour"},
        FaultCase{"NoSuchPath", "field 'target': no object at the path 'Nowhere'"},
        FaultCase{"TargetLacksComponent", "field 'partner': the object at 'Plain' has no Probe"},
        FaultCase{"FieldNobodyReads", "field 'extra': not a field of this component"},
        FaultCase{"BadLayer", "object 'Faulty/Plain': key 'layer': expected a whole number"},
        FaultCase{"ChildNotAnObject", "object 'Faulty/#1': expected an object, found text"}),
    testing_support::CaseName<FaultCase>);

TEST_F(TemplateBuilderFixture, FaultsLeaveTheRestBuilt)
{
    LogCapture log;
    const auto faulty = Load("Prefab/Faulty");
    ASSERT_NE(faulty, nullptr);
    GameObject& root = Instantiate(*faulty);
    const Probe* probe = root.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);  // a component with bad fields is still added, with its defaults
    EXPECT_EQ(probe->laps, -1);
    EXPECT_EQ(probe->label, "unset");
    EXPECT_EQ(probe->target, nullptr);
    EXPECT_NE(root.GetComponent<Marker>(), nullptr);
    ASSERT_EQ(root.GetTransform().ChildCount(), 3);
    // A layer that is not a whole number leaves the object on layer 0.
    EXPECT_EQ(root.GetTransform().GetChild(0)->GetGameObject().Layer(), 0);
    // Building has to go on past the faults to reach this object.
    Transform* after = root.GetTransform().Find("AfterFaults");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->GetGameObject().GetComponent<Marker>(), nullptr);
}

TEST_F(TemplateBuilderFixture, SceneLoadsAtOnceFromItsTemplate)
{
    const auto arena = Load("Scene/Arena");
    ASSERT_NE(arena, nullptr);
    // The children of the template's root become the root objects of the scene.
    RegisterTemplateScene(m_world.Scenes(), "Arena", arena);
    ASSERT_TRUE(m_world.Scenes().LoadScene("Arena"));
    Scene& scene = m_world.Scenes().ActiveScene();
    ASSERT_EQ(scene.RootCount(), 3);
    EXPECT_EQ(scene.Root(0)->Name(), "Ground");
    ExpectNear(scene.Root(0)->GetTransform().Position(), {0, -1, 0});
    EXPECT_EQ(scene.Root(2)->Name(), "Lamp");
    GameObject* gate = scene.FindRoot("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->CompareTag("multiple"));
    EXPECT_EQ(gate->GetComponent<Probe>()->target.Get(), &gate->GetTransform().Find("Bar")->GetGameObject());
    // Just one Probe wakes in the whole scene.
    EXPECT_EQ(s_wakes.size(), 1u);
}

TEST_F(TemplateBuilderFixture, AsyncSceneLoadReportsProgressPerRootObject)
{
    const auto arena = Load("Scene/Arena");
    ASSERT_NE(arena, nullptr);
    RegisterTemplateScene(m_world.Scenes(), "Arena", arena);
    const auto load = m_world.Scenes().LoadSceneAsync("Arena");
    std::vector<float> progress;
    // The limit of 10 frames keeps a load that never finishes from hanging the test.
    for (int frame = 0; frame < 10 && !load->IsDone(); ++frame) {
        m_world.Tick();
        progress.push_back(load->Progress());
        if (!load->IsDone()) {
            // Objects built in earlier frames have to stay asleep until the scene is switched in.
            EXPECT_TRUE(s_wakes.empty()) << "woke before the scene was loaded";
        }
    }
    ASSERT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Error().empty());
    // Each frame does one of four steps, so progress grows by 1/4: 0.25, 0.5 and 0.75 for the
    // roots, then 1 when the scene is active.
    ASSERT_EQ(progress.size(), 4u);  // three root objects, then the switch
    EXPECT_FLOAT_EQ(progress[0], 0.25f);
    EXPECT_FLOAT_EQ(progress[1], 0.5f);
    EXPECT_FLOAT_EQ(progress[2], 0.75f);
    EXPECT_FLOAT_EQ(progress[3], 1.0f);
    EXPECT_EQ(m_world.Scenes().ActiveScene().RootCount(), 3);
    EXPECT_EQ(s_wakes.size(), 1u);
}

TEST_F(TemplateBuilderFixture, SceneRootWithComponentsIsAnErrorLine)
{
    const auto tpl = Template::FromJson(*JsonValue::Parse(R"({"name":"S","components":[{"type":"Marker"}],
        "children":[{"name":"A"}]})"),
                                        "Scene/S", "S.json");
    LogCapture log;
    RegisterTemplateScene(m_world.Scenes(), "S", tpl);
    // Checked before the scene is loaded, so registering alone has to report the fault.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "S.json"));
    ASSERT_TRUE(m_world.Scenes().LoadScene("S"));
    // The scene is still usable and holds only "A"; the template's own root does not appear in it.
    EXPECT_EQ(m_world.Scenes().ActiveScene().RootCount(), 1);
}

// Its defaults differ from the values in the test's JSON, so a field that was kept can be told
// from one that was read.
class Options : public Cloneable<Options> {
public:
    float scale = 7;
    std::string title = "default";
    int count = 0;
    std::vector<int> steps;
};

TEST_F(TemplateBuilderFixture, OptionalFieldsAreSilentWhenAbsentAndCheckedWhenPresent)
{
    ComponentRegistry::Register<Options>("Options", [](Options& o, ComponentFields& f) {
        f.ReadOptional("scale", o.scale);
        f.ReadOptional("title", o.title);
        f.ReadOptional("count", o.count);
        // Raw gives null when the field is absent; otherwise the reader walks the JSON itself,
        // here to fill a list.
        if (const JsonValue* steps = f.Raw("steps"))
            for (const JsonValue& step : steps->AsArray())
                o.steps.push_back(static_cast<int>(step.AsInt()));
    });
    const auto tpl = Template::FromJson(*JsonValue::Parse(R"({"name":"O","components":[
        {"type":"Options","fields":{"title":5,"count":4,"steps":[1,2,3]}}]})"),
                                        "Prefab/O", "O.json");
    LogCapture log;
    const Options* options = Instantiate(*tpl).GetComponent<Options>();
    ASSERT_NE(options, nullptr);
    EXPECT_FLOAT_EQ(options->scale, 7.0f);       // absent: kept, no line
    EXPECT_EQ(options->title, "default");        // present and wrong: kept, with a line
    EXPECT_EQ(options->count, 4);
    EXPECT_EQ(options->steps, (std::vector<int>{1, 2, 3}));
    // The single line is for the title: the absent scale is silent, and "steps", taken through
    // Raw, is not reported as a field nobody reads.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'title': expected text, found a number"));
}

TEST_F(TemplateBuilderFixture, RegistryEntriesCanBeReplacedAndRemoved)
{
    EXPECT_NE(ComponentRegistry::Find("Marker"), nullptr);
    EXPECT_TRUE(ComponentRegistry::Remove("Marker"));
    // The second removal finds nothing and says so by returning false.
    EXPECT_FALSE(ComponentRegistry::Remove("Marker"));
    EXPECT_EQ(ComponentRegistry::Find("Marker"), nullptr);
    const auto tpl = Template::FromJson(*JsonValue::Parse(R"({"components":[{"type":"Marker"}]})"), "Prefab/M",
                                        "M.json");
    LogCapture log;
    GameObject& built = Instantiate(*tpl);
    EXPECT_EQ(built.Name(), "M");  // named after its path when the file gives no name
    // An unknown component is left out, and the object is built without it.
    EXPECT_EQ(built.GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown component 'Marker'"));
}

TEST(BuiltinTemplates, RoadHasItsFinishLine)
{
    World world;
    // Unlike the fixture tests, this one registers the physics and render components.
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    Resources resources(Resources::DefaultRoots());
    LogCapture log;
    const auto road = resources.Load<Template>("Prefab/Road");
    ASSERT_NE(road, nullptr);
    // Checked before building, so it covers only the loading of the template.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Built without the component readers (they belong to other modules): only the tree counts.
    GameObject& built = Instantiate(*road, Vector3::Zero(), Quaternion::Identity());
    Transform* finish = built.GetTransform().Find("Ground/FinishTrigger");
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->GetGameObject().CompareTag("finish"));
    // The trigger has to stand more than 100 units along z in world space, with the road built at
    // the origin.
    EXPECT_GT(finish->Position().z, 100.0f);
}

} // namespace
} // namespace engine
