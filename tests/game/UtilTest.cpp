/*
 * Checks the Util helpers on a small object tree built in code: lookup by child path, adding a
 * component unless one is there, changing one axis of a transform, and turning floats and dates
 * into text. The UtilWindow fixture keeps references to its objects and components, so most lookup
 * checks compare addresses and prove that the right instance came back. A live world has to exist
 * before objects are created. Error lines are remembered per world, so the fresh world of each
 * test starts with nothing reported.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/Util.h"
#include "tests/TestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

// Empty component types local to these tests. The expected error lines further down contain the
// names Label and Button, so a rename here has to be carried over there.
struct Label : engine::Cloneable<Label> {};
struct Button : engine::Cloneable<Button> {};
// The second argument makes Button the base class, so a FancyButton can be found by asking for a
// Button.
struct FancyButton : engine::Cloneable<FancyButton, Button> {};

// Creates the object first and attaches it afterwards, returning the child so that calls can build
// a tree downwards.
GameObject& Child(GameObject& parent, const std::string& name)
{
    GameObject& child = GameObject::Create(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
}

// A window: Success/btnNext (a Button), Success/txtGold (a Label), Fail (nothing).
class UtilWindow : public ::testing::Test {
protected:
    // Has to stay the first member. Members are initialised in declaration order, and the objects
    // below are created without being handed a world.
    engine::World world;
    GameObject& window = GameObject::Create("GameOverWindow");
    GameObject& success = Child(window, "Success");
    GameObject& btnNext = Child(success, "btnNext");
    GameObject& txtGold = Child(success, "txtGold");
    GameObject& fail = Child(window, "Fail");
    // The references serve as identities: a lookup is right when it returns this very component,
    // not merely some Button.
    Button& next = btnNext.AddComponent<Button>();
    Label& gold = txtGold.AddComponent<Label>();
};

struct PathCase {
    const char* path;
    // False means the lookup must return null.
    bool findsButton;
};
// gtest finds this by argument type and prints the path in place of the struct's raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }


class UtilGetChildControl : public UtilWindow, public ::testing::WithParamInterface<PathCase> {};

TEST_P(UtilGetChildControl, FindsTheComponentAtTheChildPath)
{
    const PathCase& c = GetParam();
    // Takes the pointer overload; the tests below mostly pass a reference.
    EXPECT_EQ(Util::GetChildControl<Button>(&window, c.path), c.findsButton ? &next : nullptr);
}

// One slash at the end is ignored, but an empty segment at the start or in the middle matches
// nothing. Matching begins with the children of the given object, so a path that starts with the
// object's own name fails too.
INSTANTIATE_TEST_SUITE_P(Paths, UtilGetChildControl,
                         ::testing::Values(PathCase{"Success/btnNext", true}, PathCase{"Success/btnNext/", true},
                                           PathCase{"Success/btnnext", false},  // names are exact
                                           PathCase{"btnNext", false},          // relative to the object
                                           PathCase{"Success", false},          // no Button there
                                           PathCase{"Missing/btnNext", false},
                                           PathCase{"Success//btnNext", false}, PathCase{"/Success/btnNext", false},
                                           PathCase{"Success/btnNext/deeper", false},
                                           PathCase{"GameOverWindow/Success/btnNext", false}));

TEST_F(UtilWindow, GetChildControlKnowsTheOtherKindsAndDerivedClasses)
{
    EXPECT_EQ(Util::GetChildControl<Label>(window, "Success/txtGold"), &gold);
    EXPECT_EQ(Util::GetChildControl<Label>(window, "Success/btnNext"), nullptr);
    // A Transform and the GameObject itself can be asked for, although neither was added with
    // AddComponent.
    EXPECT_EQ(Util::GetChildControl<Transform>(window, "Fail"), &fail.GetTransform());
    EXPECT_EQ(Util::GetChildControl<GameObject>(window, "Success/txtGold"), &txtGold);
    EXPECT_EQ(Util::GetChildControl<GameObject>(window, ""), &window);
    // Fail had no Button until now, so the lookup can only succeed through the derived class.
    FancyButton& fancy = fail.AddComponent<FancyButton>();
    EXPECT_EQ(Util::GetChildControl<Button>(window, "Fail"), &fancy);
}

TEST_F(UtilWindow, GetChildControlFindsNothingOnEmptyOrDestroyedObjects)
{
    // A null start gives null back, so callers may chain lookups without a check between them.
    EXPECT_EQ(Util::GetChildControl<Button>(nullptr, "Success/btnNext"), nullptr);
    engine::Destroy(btnNext);
    // Gone for the game at once, though it is freed at the end of the frame.
    EXPECT_EQ(Util::GetChildControl<Button>(window, "Success/btnNext"), nullptr);
    EXPECT_EQ(Util::GetChildControl<GameObject>(window, "Success/btnNext"), nullptr);
    // No frame has ended, so the destroyed child of the same name may still be in memory. The
    // lookup has to pass over it and reach the new one.
    GameObject& replacement = Child(success, "btnNext");
    Button& again = replacement.AddComponent<Button>();
    EXPECT_EQ(Util::GetChildControl<Button>(window, "Success/btnNext"), &again);
    // Destroying the root counts for a lookup starting at it, even though its child btnNext is
    // alive and was found a moment ago.
    engine::Destroy(window);
    EXPECT_EQ(Util::GetChildControl<Button>(&window, "Success/btnNext"), nullptr);
}

// What a lookup that finds nothing says: the template the object belongs to (its nearest ancestor
// built from one), the path from that template's root, and the component when the object is
// there without it.
struct MissCase {
    const char* name;
    bool fromTemplate;     // the window was built from "ui/Win_GameOverWindow"
    bool fromSuccess;      // looked up from "Success" instead of the window's root
    const char* path;
    bool wantsLabel;       // a Label instead of a Button
    // The whole expected line, compared for equality and not as a fragment.
    const char* line;
};
using testing_support::PrintTo;

class UtilMissingPart : public UtilWindow, public ::testing::WithParamInterface<MissCase> {};

TEST_P(UtilMissingPart, IsOneErrorLineNamingTheTemplateAndThePath)
{
    const MissCase& c = GetParam();
    // Marks the root as built from a template, which changes how the error line names the window.
    if (c.fromTemplate)
        window.SetTemplatePath("ui/Win_GameOverWindow");
    // From "Success" the path "btnNext" must be reported as "Success/btnNext", because the line
    // counts from the template's root and not from where the lookup began.
    GameObject& from = c.fromSuccess ? success : window;
    engine::LogCapture log;
    const bool found = c.wantsLabel ? Util::GetChildControl<Label>(from, c.path) != nullptr
                                    : Util::GetChildControl<Button>(from, c.path) != nullptr;
    EXPECT_FALSE(found);
    // Stops the test unless there is exactly one line, since the next checks index it.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, c.line);
}

// The wording tells two failures apart. At "Success/btnGo" no object exists, so the line says "no
// child" and leaves the component out. At "Fail" the object exists without a Button, so the
// component is named. Without a template path the topmost object's name is used instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, UtilMissingPart,
    ::testing::Values(
        MissCase{"NoChild", true, false, "Success/btnGo", false, R"(ui/Win_GameOverWindow has no child at "Success/btnGo")"},
        MissCase{"NoComponent", true, false, "Fail", false, R"(ui/Win_GameOverWindow has no Button at "Fail")"},
        MissCase{"FromBelowTheRoot", true, true, "btnNext", true,
                 R"(ui/Win_GameOverWindow has no Label at "Success/btnNext")"},
        MissCase{"MadeInCode", false, true, "txtLevel", false,
                 R"(the object "GameOverWindow" has no child at "Success/txtLevel")"}),
    testing_support::CaseName<MissCase>);

TEST_F(UtilWindow, AMissingPartIsSaidOnceAWorldAndAnOptionalOneNever)
{
    window.SetTemplatePath("ui/Win_GameOverWindow");
    engine::LogCapture log;
    // Three identical misses have to leave one line.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Util::GetChildControl<Button>(window, "Success/btnGo"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "a view refreshed again says nothing new";
    // The object is absent, so the text does not mention the component. Asking for a Label
    // produces the same line as asking for a Button, and it is held back as a repeat.
    EXPECT_EQ(Util::GetChildControl<Label>(window, "Success/btnGo"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the same line for another kind of part";
    EXPECT_EQ(Util::GetChildControl<Button>(window, "Fail/btnGo"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "another path is another line";

    // Starts the count again for the lookups that must stay silent.
    log.Clear();
    EXPECT_EQ(Util::GetOptionalChildControl<Button>(window, "Success/btnGo"), nullptr);
    // This lookup carries the weight. The path above was already reported in this world and would
    // be quiet anyway, while no Button at "Fail" has not been reported yet.
    EXPECT_EQ(Util::GetOptionalChildControl<Button>(window, "Fail"), nullptr);
    EXPECT_EQ(Util::GetOptionalChildControl<Button>(window, "Success/btnNext"), &next);
    EXPECT_EQ(Util::GetChildControl<Button>(window, "Success/btnNext"), &next);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(UtilWindow, AddMissingComponentAddsOnlyOnce)
{
    Label& first = Util::AddMissingComponent<Label>(fail);
    Label& second = Util::AddMissingComponent<Label>(fail);
    EXPECT_EQ(&first, &second);
    // Counting the components catches a helper that adds a second one but still returns the first.
    EXPECT_EQ(fail.GetComponents<Label>().size(), 1u);
    // An existing component is returned, not doubled.
    EXPECT_EQ(&Util::AddMissingComponent<Button>(btnNext), &next);
    EXPECT_EQ(btnNext.GetComponents<Button>().size(), 1u);
}

TEST_F(UtilWindow, AddMissingComponentThroughAComponentUsesItsObject)
{
    // Two null results would be equal as well, so the count on the next line confirms that one
    // Button was really added to the label's object.
    EXPECT_EQ(Util::AddMissingComponent<Button>(&gold), Util::AddMissingComponent<Button>(&gold));
    EXPECT_EQ(txtGold.GetComponents<Button>().size(), 1u);
    // The casts choose between the component and the object overload; a bare nullptr would not say
    // which is meant.
    EXPECT_EQ(Util::AddMissingComponent<Button>(static_cast<const engine::Component*>(nullptr)), nullptr);
    EXPECT_EQ(Util::AddMissingComponent<Button>(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(UtilWindow, AddMissingComponentReplacesADestroyedOne)
{
    // The destroyed Button must count as absent, so the call below has to add a new one and not
    // hand back the old.
    engine::Destroy(next);
    Button* fresh = Util::AddMissingComponent<Button>(&btnNext);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, &next);
    EXPECT_EQ(Util::AddMissingComponent<Label>(&next), nullptr);  // a destroyed component has no object for us
}

TEST(UtilPlacement, SettersChangeOneAxisOnly)
{
    engine::World world;
    GameObject& parent = GameObject::Create("parent");
    // Keeps local and world positions apart. A setter that wrote the world x as 7 would leave a
    // local x of -93, and the check would fail.
    parent.GetTransform().SetPosition({100, 100, 100});
    GameObject& go = Child(parent, "go");
    Transform& t = go.GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({10, 20, 30});

    Util::SetPosX(t, 7);
    EXPECT_EQ(t.LocalPosition(), (engine::Vector3{7, 2, 3}));
    Util::SetPosY(t, -4);
    EXPECT_EQ(t.LocalPosition(), (engine::Vector3{7, -4, 3}));
    // The x and y angles are not zero, so a setter that rebuilt the rotation from z alone would be
    // noticed. The angle has to come back as -75 and not as 285.
    Util::SetRotZ(go, -75);
    const engine::Vector3 e = t.LocalEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, -75, 1e-3);
    Util::SetScale(t, 2.5f);
    EXPECT_EQ(t.LocalScale(), (engine::Vector3{2.5f, 2.5f, 2.5f}));
}

struct FloatCase {
    float value;
    const char* expected;
};
// Names a case by its expected text.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.expected; }


class UtilFloatText : public ::testing::TestWithParam<FloatCase> {};

// An eighth digit is rounded away: 3.14159265 becomes "3.141593", and 12345678 becomes
// "1.234568E+07".
TEST_P(UtilFloatText, WritesAtMostSevenSignificantDigits)
{
    EXPECT_EQ(Util::FloatText(GetParam().value), GetParam().expected);
}

// The size of the number decides the form. 1234567 still fits seven digits before the point, but
// 1e7 needs eight and turns to an exponent although it has one significant digit. At the small end
// 0.0001 is written plainly and 0.000015 is not. Exponents carry a sign and two digits, and
// negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Values, UtilFloatText,
                         ::testing::Values(FloatCase{0, "0"}, FloatCase{-0.0f, "0"}, FloatCase{1, "1"},
                                           FloatCase{0.1f, "0.1"}, FloatCase{-2.5f, "-2.5"},
                                           FloatCase{1234.5f, "1234.5"}, FloatCase{3.14159265f, "3.141593"},
                                           FloatCase{1234567, "1234567"}, FloatCase{12345678, "1.234568E+07"},
                                           FloatCase{1e7f, "1E+07"}, FloatCase{0.0001f, "0.0001"},
                                           FloatCase{0.000015f, "1.5E-05"}, FloatCase{std::nanf(""), "NaN"},
                                           FloatCase{1.0f / 0.0f, "Infinity"}, FloatCase{-1.0f / 0.0f, "-Infinity"}));

TEST(UtilDateText, HasNoLeadingZeros)
{
    EXPECT_EQ(Util::DateText(2027, 3, 1), "2027-3-1");
    EXPECT_EQ(Util::DateText(2026, 12, 31), "2026-12-31");
}

} // namespace
} // namespace game
