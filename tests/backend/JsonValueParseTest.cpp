/*
 * Checks JSON reading and writing by comparing texts. Each parse case gives either the compact
 * dump expected of the tree or a part of the expected error, and one test body serves both kinds.
 * The dump test goes the other way: it writes strings holding bad bytes and parses the result
 * again.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/TestSupport.h"

#include "engine/core/JsonValue.h"

namespace engine {
namespace {

using testing_support::PrintTo;

struct ParseCase {
    const char* name;
    std::string text;
    std::string dump;   // expected compact form when it parses
    // Left empty, it means the text must parse, so a failing case has to fill it in; its dump is
    // then ignored.
    std::string error;  // expected part of the error sentence when it does not
};

class JsonParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JsonParse, GivesTreeOrSaysWhere)
{
    const ParseCase& c = GetParam();
    const Result<JsonValue> parsed = JsonValue::Parse(c.text);
    if (c.error.empty()) {
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        EXPECT_EQ(parsed->Dump(), c.dump);
    } else {
        ASSERT_FALSE(parsed.Ok()) << parsed->Dump();
        EXPECT_NE(parsed.Error().find(c.error), std::string::npos) << parsed.Error();
    }
}

// In ErrorNamesLineAndColumn the third line has two spaces, the key in columns 3 to 5, the colon
// in 6 and a space in 7, which puts the question mark in column 8. LargeUnsignedKeepsMagnitude
// holds 2^64 - 1, too big for a signed 64-bit integer: it must come out as the nearest double, not
// wrap to a negative number.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonParse,
    ::testing::Values(
        ParseCase{"MembersKeepTheirOrder", R"({"z":1,"a":[true,null,"t"],"m":{"k":-2.5}})",
                  R"({"z":1,"a":[true,null,"t"],"m":{"k":-2.5}})", ""},
        ParseCase{"ByteOrderMarkIsSkipped", "\xEF\xBB\xBF[1]", "[1]", ""},
        ParseCase{"EscapesAndUnicode", R"(["a\"b\\c\n", "\u00e9\ud83d\ude00"])",
                  "[\"a\\\"b\\\\c\\n\",\"\xC3\xA9\xF0\x9F\x98\x80\"]", ""},
        ParseCase{"LargeUnsignedKeepsMagnitude", "[18446744073709551615]", "[1.8446744073709552e+19]", ""},
        ParseCase{"DuplicateKeyLaterWins", R"({"a":1,"a":2})", R"({"a":2})", ""},
        ParseCase{"ScalarDocument", "42", "42", ""},
        ParseCase{"ErrorNamesLineAndColumn", "{\n  \"a\": 1,\n  \"b\": ?\n}", "", "line 3, column 8"},
        // The place is the last character read: the end of the unexpected token.
        ParseCase{"MissingCommaOnFirstLine", R"({"a":1 "b":2})", "", "line 1, column 10"},
        ParseCase{"TrailingGarbage", "[1] x", "", "line 1, column 5"},
        ParseCase{"Empty", "", "", "line 1, column 1"},
        ParseCase{"UnterminatedString", "[\"abc", "", "line 1"},
        ParseCase{"InvalidUtf8", "[\"\xFF\"]", "", "line 1"},
        ParseCase{"TooDeep", std::string(300, '[') + std::string(300, ']'), "", "nested deeper"}),
    testing_support::CaseName<ParseCase>);

// Text that is not UTF-8 is written with each bad byte as an escaped U+FFFD; valid sequences,
// U+FFFD among them, stay as they are.
TEST(JsonDump, InvalidBytesAreEscapedSoTheTextStaysJson)
{
    // The last text begins with an encoded surrogate, which UTF-8 forbids, so its three bytes are
    // replaced one by one. The second literal is split because "b" is a hex digit and would
    // otherwise join the escape before it.
    for (const auto& [text, dumped] : std::vector<std::pair<std::string, std::string>>{
             {"ok \xC3\xA9", "\"ok \xC3\xA9\""},
             {"a\xFF\xFE" "b", "\"a\\ufffd\\ufffdb\""},
             {"\xC3\xA9\xC3", "\"\xC3\xA9\\ufffd\""},
             {"\xED\xA0\x80\n", "\"\\ufffd\\ufffd\\ufffd\\n\""}}) {
        const std::string out = JsonValue(text).Dump();
        EXPECT_EQ(out, dumped);
        EXPECT_TRUE(JsonValue::Parse(out).Ok()) << out;
    }
}

TEST(JsonParse, ErrorCarriesTheReasonWithoutLibraryPrefix)
{
    const auto parsed = JsonValue::Parse("[1,]");
    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.Error().find("[json.exception"), std::string::npos) << parsed.Error();
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    // Column 4 is the bracket after the comma.
    EXPECT_EQ(parsed.Error().rfind("line 1, column 4: ", 0), 0u) << parsed.Error();
}

} // namespace
} // namespace engine
