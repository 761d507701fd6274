/*
 * Checks the JSON text of a recording's parts, its inputs, frames and header, without a file or a
 * running world. Each type writes itself as text and is built again by FromJson, which gives
 * either the value or a reason. Round trips compare what was read with what was written, and
 * tables of wrong JSON check that the reason names the right part. A frame is read together with
 * the number of the frame before it, because a line may leave out its own number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameRecord.h"
#include "app/RecordedInput.h"
#include "app/RecordingHeader.h"
#include "engine/platform/PlayFrameClock.h"

namespace app {
namespace {

using Kind = RecordedInput::Kind;

// Parses text that is meant to be valid JSON. A syntax error counts as a test failure and gives a
// default value, so the caller can go on.
engine::JsonValue Parsed(const std::string& text)
{
    auto value = engine::JsonValue::Parse(text);
    // The streamed part is evaluated just when the check fails, so Error() is not asked of a good
    // result.
    EXPECT_TRUE(value) << text << ": " << value.Error();
    return value ? *value : engine::JsonValue();
}

// Every kind of input, written and read back, is the same input.
TEST(RecordedInput, EveryKindRoundTrips)
{
    // The values sit at edges of the format: 0.1f has no exact binary form, one key name needs its
    // quotes, backslash and line break escaped, and the long clock value is above 2^53, so it
    // would lose digits if it passed through a double. The other clock value is negative.
    const std::vector<RecordedInput> inputs = {
        RecordedInput::Pointer(Kind::Down, {270.5f, 480.0f}),
        RecordedInput::Pointer(Kind::Up, {0.1f, -3.0f}),
        RecordedInput::Pointer(Kind::Move, {1e5f, 7.25f}),
        RecordedInput::Key("Escape", true),
        RecordedInput::Key("a \"quoted\\\" key\n", false),
        RecordedInput::Pad("righttrigger", true),
        RecordedInput::Focus(false),
        RecordedInput::Focus(true),
        RecordedInput::Resize(1920, 1080),
        RecordedInput::Clock(1772352000123456789LL),
        RecordedInput::Clock(-5),
    };
    for (const RecordedInput& input : inputs) {
        std::string text;
        input.AppendJson(text);
        const auto back = RecordedInput::FromJson(Parsed(text));
        ASSERT_TRUE(back) << text << ": " << back.Error();
        EXPECT_EQ(*back, input) << text;
    }
}

// `name` becomes part of the test's name, for which GoogleTest wants letters, digits or
// underscores and no duplicates within the suite.
struct BadInputCase {
    const char* name;
    const char* json;
    const char* error;  // part of the reason
};

class BadInputs : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputs, AreRefusedWithAReason)
{
    const auto input = RecordedInput::FromJson(Parsed(GetParam().json));
    ASSERT_FALSE(input);
    // `error` is searched for inside the message, so the words around it may change freely.
    EXPECT_NE(input.Error().find(GetParam().error), std::string::npos) << input.Error();
}

// An input is an object with exactly one member, named after its kind. The cases break one rule
// each: a position is two numbers (1e300 is far beyond a float), a size is two whole numbers above
// zero, a clock is a whole number of nanoseconds, and a key or pad button is a name that is not
// empty with true or false, where 1 does not pass for true.
INSTANTIATE_TEST_SUITE_P(
    RecordedInput, BadInputs,
    ::testing::Values(BadInputCase{"NotAnObject", "[1,2]", "one member"},
                      BadInputCase{"TwoMembers", R"({"down":[1,2],"up":[1,2]})", "one member"},
                      BadInputCase{"UnknownKind", R"({"jump":[1,2]})", "\"jump\" is not a kind"},
                      BadInputCase{"PositionOfText", R"({"down":["1","2"]})", "position"},
                      BadInputCase{"PositionTooShort", R"({"up":[1]})", "position"},
                      BadInputCase{"HugeCoordinate", R"({"move":[1e300,2]})", "position"},
                      BadInputCase{"ResizeOfFractions", R"({"resize":[540.5,960]})", "size"},
                      BadInputCase{"ResizeZero", R"({"resize":[0,960]})", "size"},
                      BadInputCase{"ResizeHuge", R"({"resize":[99999999999,960]})", "size"},
                      BadInputCase{"ClockOfText", R"({"clock":"2027-03-01"})", "nanoseconds"},
                      BadInputCase{"ClockFraction", R"({"clock":1.5})", "nanoseconds"},
                      BadInputCase{"KeyWithoutState", R"({"key":"Space"})", "[name, down]"},
                      BadInputCase{"EmptyKey", R"({"key":["",true]})", "[name, down]"},
                      BadInputCase{"PadStateOfNumber", R"({"pad":["a",1]})", "[name, down]"},
                      BadInputCase{"FocusOfText", R"({"focus":"off"})", "true or false"},
                      BadInputCase{"PadOfNumber", R"({"pad":[3,true]})", "[name, down]"}),
    [](const auto& p) { return std::string(p.param.name); });

// A frame's time is written in the shortest exact form and read back to the same double.
TEST(FrameRecord, DurationsRoundTripExactly)
{
    const double step = 1.0 / 60.0;
    struct Case {
        double seconds;
        FrameRecord::Duration form;
    };
    // SetDuration chooses the form from the value. The step itself is recognised, and a time that
    // microseconds give back exactly uses them: 0.25 s is 250000. The others need seconds: 1/30 s
    // is 33333.33... microseconds, and 0.1 + 0.2 as doubles is slightly more than 0.3.
    const std::vector<Case> cases = {
        {step, FrameRecord::Duration::Step},
        {engine::PlayFrameClock::MicrosecondsToSeconds(16683), FrameRecord::Duration::Micros},
        {0.0, FrameRecord::Duration::Micros},
        {0.25, FrameRecord::Duration::Micros},
        {1.0 / 30.0, FrameRecord::Duration::Seconds},
        {0.1 + 0.2, FrameRecord::Duration::Seconds},
    };
    for (const Case& c : cases) {
        FrameRecord record;
        record.frame = 7;
        record.SetDuration(c.seconds, step);
        EXPECT_EQ(record.duration, c.form) << c.seconds;
        std::string line;
        // `true` asks for the frame number to be written; the next test passes false and gets a
        // line without it.
        record.AppendLine(line, true);
        const auto back = FrameRecord::FromJson(Parsed(line), 6);
        ASSERT_TRUE(back) << line << ": " << back.Error();
        // Compared without a tolerance, since a time that is off by its last bit would no longer
        // be the recorded one. The step is passed in because the Step form stands for whatever the
        // step is.
        EXPECT_EQ(back->Seconds(step), c.seconds) << line;
        EXPECT_EQ(back->frame, 7u);
    }
}

TEST(FrameRecord, LeavesOutWhatFollowsFromThePreviousLine)
{
    FrameRecord record;
    record.frame = 5;
    record.inputs = {RecordedInput::Pointer(Kind::Down, {3, 4})};
    std::string line;
    record.AppendLine(line, false);
    // Neither the frame number nor the time is in the line. Reading it back with 4 as the previous
    // frame gives 5, and a line without a time lasts one step.
    EXPECT_EQ(line, R"({"in":[{"down":[3,4]}]})");
    const auto back = FrameRecord::FromJson(Parsed(line), 4);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame, 5u);
    EXPECT_EQ(back->duration, FrameRecord::Duration::Step);
    EXPECT_EQ(back->inputs, record.inputs);
}

// `previous` is the number of the frame read before this one; the frame in `json` has to be
// greater.
struct BadFrameCase {
    const char* name;
    const char* json;
    std::uint64_t previous;
    const char* error;
};

class BadFrames : public ::testing::TestWithParam<BadFrameCase> {};

TEST_P(BadFrames, AreRefusedWithAReason)
{
    const auto frame = FrameRecord::FromJson(Parsed(GetParam().json), GetParam().previous);
    ASSERT_FALSE(frame);
    EXPECT_NE(frame.Error().find(GetParam().error), std::string::npos) << frame.Error();
}

// After frame 3, both 3 and 2 are out of order, and a jump of more than 3600 frames is refused. A
// line may hold "us" or "dt" but not both, neither negative nor huge. A member with an unknown
// name is an error and is not skipped, and one bad input refuses the whole frame, with that
// input's own reason.
INSTANTIATE_TEST_SUITE_P(
    FrameRecord, BadFrames,
    ::testing::Values(BadFrameCase{"NotAnObject", "[]", 0, "JSON object"},
                      BadFrameCase{"SameFrameAgain", R"({"f":3})", 3, "out of order"},
                      BadFrameCase{"EarlierFrame", R"({"f":2})", 3, "out of order"},
                      BadFrameCase{"FrameOfText", R"({"f":"4"})", 3, "frame number"},
                      BadFrameCase{"FrameFarAhead", R"({"f":9000000000000})", 3, "at most 3600"},
                      BadFrameCase{"NegativeMicros", R"({"us":-1})", 0, "microseconds"},
                      BadFrameCase{"HugeMicros", R"({"us":9223372036854775807})", 0, "microseconds"},
                      BadFrameCase{"SecondsOfText", R"({"dt":"0.1"})", 0, "seconds"},
                      BadFrameCase{"HugeSeconds", R"({"dt":1e308})", 0, "seconds"},
                      BadFrameCase{"BothTimes", R"({"us":1,"dt":0.1})", 0, "not both"},
                      BadFrameCase{"InputsNotAList", R"({"in":{"down":[1,2]}})", 0, "list of inputs"},
                      BadFrameCase{"BadInput", R"({"in":[{"down":[1,2]},{"up":null}]})", 0, "position"},
                      BadFrameCase{"UnknownPart", R"({"f":1,"x":1})", 0, "\"x\" is not a part"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FrameRecord, RefusesMoreInputsThanAPersonMakes)
{
    std::string line = R"({"in":[)";
    // The `<=` makes one input more than the limit, 4097 where 4096 are allowed. A comma goes
    // before each entry except the first, which keeps the text valid JSON, so it is the count that
    // gets refused.
    for (std::size_t i = 0; i <= FrameRecord::kMaxInputs; ++i)
        line += i == 0 ? R"({"move":[1,1]})" : R"(,{"move":[1,1]})";
    line += "]}";
    const auto frame = FrameRecord::FromJson(Parsed(line), 0);
    ASSERT_FALSE(frame);
    EXPECT_NE(frame.Error().find("at most 4096"), std::string::npos) << frame.Error();
}

// A valid header for two uses: the round trip compares each field with it, and the bad cases spoil
// one member of it at a time. `step` is left at its default.
RecordingHeader SampleHeader()
{
    RecordingHeader header;
    header.version = "0.1.0";
    header.content = {{"Prefab", "0123456789abcdef"}, {"refdata", "fedcba9876543210"}};
    header.seed = 18446744073709551615ULL;  // beyond what a JSON number keeps exactly
    header.clockNs = 1772352000123456789LL;
    // -12600 seconds, that is minus 3 hours 30 minutes: negative and not a whole number of hours.
    header.utcOffset = -3 * 3600 - 1800;
    header.width = 1920;
    header.height = 1080;
    // An int, a float and a string, one for each getter the round trip calls.
    header.store.Set("Gold", 140);
    header.store.Set("Volume", 0.1f);
    header.store.Set("LastSignedTime", std::string("2027-02-28 00:00:00"));
    return header;
}

TEST(RecordingHeader, RoundTripsEveryField)
{
    const RecordingHeader header = SampleHeader();
    const auto back = RecordingHeader::FromJson(Parsed(header.ToLine()));
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(back->version, header.version);
    EXPECT_EQ(back->content, header.content);
    EXPECT_EQ(back->seed, header.seed);
    EXPECT_EQ(back->clockNs, header.clockNs);
    EXPECT_EQ(back->utcOffset, header.utcOffset);
    EXPECT_EQ(back->width, 1920);
    EXPECT_EQ(back->height, 1080);
    EXPECT_EQ(back->step, header.step);
    EXPECT_EQ(back->store.GetInt("Gold", 0), 140);
    // The float has to survive the decimal text unchanged, so it is compared exactly. The fallback
    // of 0 differs from the stored value, so a lost entry would show.
    EXPECT_EQ(back->store.GetFloat("Volume", 0), 0.1f);
    EXPECT_EQ(back->store.GetString("LastSignedTime", ""), "2027-02-28 00:00:00");
    // Three entries went in; the count shows that none was added on the way.
    EXPECT_EQ(back->store.Size(), 3u);
}

// `value` is parsed as JSON before it is put in, so "5" stands for a number and "\"5x\"" for a
// string.
struct BadHeaderCase {
    const char* name;
    const char* key;    // replaced in the sample header
    const char* value;  // JSON text
    const char* error;
};

class BadHeaders : public ::testing::TestWithParam<BadHeaderCase> {};

TEST_P(BadHeaders, AreRefusedWithAReason)
{
    engine::JsonValue header = Parsed(SampleHeader().ToLine());
    // The rest of the header stays valid, so a refusal can come from this member alone.
    header[GetParam().key] = Parsed(GetParam().value);
    const auto read = RecordingHeader::FromJson(header);
    ASSERT_FALSE(read);
    EXPECT_NE(read.Error().find(GetParam().error), std::string::npos) << read.Error();
}

// The seed must be a string of digits, as a JSON number could not keep 18446744073709551615
// exactly; the plain number 5 is therefore refused too. An offset of 100000 seconds is longer than
// a day (86400). A store entry has three parts, and its errors name the key: 9999999999 is above
// 2147483647, the largest 32-bit int, and the message must contain "Gold".
INSTANTIATE_TEST_SUITE_P(
    RecordingHeader, BadHeaders,
    ::testing::Values(BadHeaderCase{"NewerFormat", "bladerowReplay", "2", "format 2"},
                      BadHeaderCase{"FormatOfText", "bladerowReplay", "\"1\"", "format number"},
                      BadHeaderCase{"SeedAsNumber", "seed", "5", "seed"},
                      BadHeaderCase{"SeedNotDigits", "seed", "\"5x\"", "seed"},
                      BadHeaderCase{"SeedTooBig", "seed", "\"99999999999999999999999\"", "seed"},
                      BadHeaderCase{"ClockFraction", "clockNs", "1.5", "clockNs"},
                      BadHeaderCase{"OffsetBeyondADay", "utcOffset", "100000", "utcOffset"},
                      BadHeaderCase{"WindowOneSide", "window", "[540]", "window"},
                      BadHeaderCase{"WindowHuge", "window", "[540,9999999]", "window"},
                      BadHeaderCase{"StepZero", "step", "0", "step"},
                      BadHeaderCase{"StepHuge", "step", "1e300", "step"},
                      BadHeaderCase{"StoreNotAList", "store", "{}", "store"},
                      BadHeaderCase{"StoreEntryShort", "store", "[[\"Gold\",\"i\"]]", "[key, type, value]"},
                      BadHeaderCase{"StoreIntTooBig", "store", "[[\"Gold\",\"i\",9999999999]]", "\"Gold\""},
                      BadHeaderCase{"StoreFloatHuge", "store", "[[\"V\",\"f\",1e300]]", "\"V\""},
                      BadHeaderCase{"StoreUnknownType", "store", "[[\"V\",\"x\",1]]", "\"V\""}),
    [](const auto& p) { return std::string(p.param.name); });

// Valid JSON of another kind must be told that it is not a recording, instead of getting a
// complaint about a single field.
TEST(RecordingHeader, AnotherFileIsNotTakenForARecording)
{
    const auto read = RecordingHeader::FromJson(Parsed(R"({"cmd":"state","ok":true})"));
    ASSERT_FALSE(read);
    EXPECT_NE(read.Error().find("not a recording"), std::string::npos) << read.Error();
}

} // namespace
} // namespace app
