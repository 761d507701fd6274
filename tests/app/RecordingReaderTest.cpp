#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/RecordingHeader.h"
#include "app/RecordingReader.h"

namespace app {
namespace {

std::string Header()
{
    RecordingHeader header;
    header.version = "0.1.0";
    header.width = 540;
    header.height = 960;
    return header.ToLine() + "\n";
}

// Reads a whole recording; the error, or "" when it reached its end line.
std::string ReadAll(const std::string& text, std::uint64_t* endFrame = nullptr)
{
    std::istringstream in(text);
    RecordingReader reader(in);
    const auto header = reader.ReadHeader();
    if (!header)
        return header.Error();
    // The bound turns a reader that yields neither an end nor an error into the answer "did not
    // end", where an open loop would hang the test run.
    for (int guard = 0; guard < 100000; ++guard) {
        const auto item = reader.Next();
        if (!item)
            return item.Error();
        if (const auto* end = std::get_if<RecordingReader::End>(&*item)) {
            if (endFrame)
                *endFrame = end->frame;
            return "";
        }
    }
    return "did not end";
}

TEST(RecordingReader, ReadsFramesAndTheEnd)
{
    // Frame numbers may be left out: the first line has no "f" and is frame 1, "f":10 jumps ahead,
    // and the bare {} after it becomes 10 + 1 = 11. The end line can name a later frame, here 20,
    // and carry inputs of its own.
    std::istringstream in(Header() + R"({"in":[{"down":[1,2]}]})" "\n" R"({"f":10,"us":20000})" "\n" R"({})" "\n" +
                          R"({"end":20,"in":[{"clock":1772352000000000000}],"state":{"score":3}})" "\n");
    RecordingReader reader(in);
    ASSERT_TRUE(reader.ReadHeader());
    auto first = reader.Next();
    ASSERT_TRUE(first) << first.Error();
    EXPECT_EQ(std::get<FrameRecord>(*first).frame, 1u);
    auto second = reader.Next();
    ASSERT_TRUE(second);
    EXPECT_EQ(std::get<FrameRecord>(*second).frame, 10u);
    EXPECT_EQ(std::get<FrameRecord>(*second).micros, 20000);
    auto third = reader.Next();
    ASSERT_TRUE(third);
    EXPECT_EQ(std::get<FrameRecord>(*third).frame, 11u);
    auto end = reader.Next();
    ASSERT_TRUE(end) << end.Error();
    const auto& last = std::get<RecordingReader::End>(*end);
    EXPECT_EQ(last.frame, 20u);
    ASSERT_EQ(last.inputs.size(), 1u);
    EXPECT_EQ(last.state.Find("score")->AsInt(), 3);
    // Reading on after the end line is an error, not a second End.
    const auto after = reader.Next();
    ASSERT_FALSE(after);
    EXPECT_NE(after.Error().find("after the end line"), std::string::npos);
}

struct DamageCase {
    const char* name;
    std::string text;   // after the header line
    const char* error;  // the start of the error: it names the line
};

class DamagedRecordings : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecordings, EndWithAnErrorNamingTheLine)
{
    const std::string error = ReadAll(Header() + GetParam().text);
    // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
    // the message may be reworded freely.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    RecordingReader, DamagedRecordings,
    ::testing::Values(
        DamageCase{"NoEndLine", "{}\n{}\n", "line 4: the recording ends without its end line"},
        DamageCase{"CutMidLine", "{}\n{\"in\":[{\"do", "line 3: not a JSON line"},
        DamageCase{"BlankLine", "{}\n\n{\"end\":2}\n", "line 3: not a JSON line"},
        DamageCase{"Garbage", "\x01\xff\xfe garbage\n", "line 2: not a JSON line"},
        DamageCase{"WrongType", "{\"us\":\"fast\"}\n", "line 2: \"us\" is not"},
        DamageCase{"OutOfOrder", "{\"f\":5}\n{\"f\":4}\n", "line 3: frame 4 comes after frame 5"},
        DamageCase{"EndBeforeLastFrame", "{\"f\":5}\n{\"end\":4}\n", "line 3: \"end\" is not a frame number"},
        DamageCase{"EndFarAhead", "{\"end\":100000000}\n", "line 2: the end comes"},
        DamageCase{"DeepNesting", std::string(100000, '[') + "\n", "line 2: not a JSON line"},
        DamageCase{"LineOverTheLimit", "{\"in\":[" + std::string(RecordingReader::kMaxFrameLine + 10, ' ') + "]}\n",
                   "line 2: the line is longer than"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RecordingReader, AnEmptyOrForeignFileIsRefusedAtItsFirstLine)
{
    EXPECT_EQ(ReadAll(""), "line 1: the file is empty");
    // This line is valid JSON but no header, so its message differs from the one for text that is
    // not JSON at all.
    EXPECT_EQ(ReadAll("{\"cmd\":\"state\"}\n").rfind("line 1: it is not a recording", 0), 0u);
    EXPECT_EQ(ReadAll("not json\n").rfind("line 1: not a JSON line", 0), 0u);
}

TEST(RecordingReader, LongLinesWithinTheLimitAndAMissingFinalLineFeedAreRead)
{
    // A line longer than the reader's chunk, and an end line without its line feed.
    std::string inputs;
    // The comma goes before each element but the first. A thousand elements of 27 characters and
    // 999 commas make 27,999 characters.
    for (int i = 0; i < 1000; ++i)
        inputs += (i ? "," : "") + std::string(R"({"move":[12345.5,67890.25]})");
    // Starts at 0 so that the 1 expected below can only come from the end line.
    std::uint64_t end = 0;
    EXPECT_EQ(ReadAll(Header() + "{\"in\":[" + inputs + "]}\n{\"end\":1}", &end), "");
    EXPECT_EQ(end, 1u);
}

} // namespace
} // namespace app
