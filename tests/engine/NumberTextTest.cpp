#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/NumberText.h"

namespace engine {
namespace {

struct NumberCase {
    std::string_view text;
    std::optional<double> value;  // nothing: not a number
};

// What from_chars reads, and what it does not, including what strtod alone would take.
constexpr NumberCase kNumberCases[] = {
    {"0", 0.0},          {"1.5", 1.5},         {"-2.25", -2.25},  {"1e3", 1000.0},   {"2.5E-1", 0.25},
    {".5", 0.5},         {"5.", 5.0},          {"1e+2", 100.0},   {"", std::nullopt}, {"+1", std::nullopt},
    {" 1", std::nullopt}, {"1 ", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
    {"nan", std::nullopt}, {"-", std::nullopt}, {"1e", std::nullopt},  {"1e999", std::nullopt},
    {"1.2.3", std::nullopt}, {"12abc", std::nullopt},
};

TEST(NumberTextTest, BothWaysReadTheSameNumbers)
{
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ParseDouble(c.text), c.value);
        EXPECT_EQ(detail::ParseDoubleByStrtod(c.text), c.value);
        const std::optional<float> asFloat = c.value ? std::optional<float>(static_cast<float>(*c.value)) : std::nullopt;
        EXPECT_EQ(ParseFloat(c.text), asFloat);
        EXPECT_EQ(detail::ParseFloatByStrtof(c.text), asFloat);
    }
}

TEST(NumberTextTest, FloatRangeIsItsOwn)
{
    // Beyond float, within double.
    EXPECT_EQ(ParseFloat("1e40"), std::nullopt);
    EXPECT_EQ(detail::ParseFloatByStrtof("1e40"), std::nullopt);
    EXPECT_EQ(ParseDouble("1e40"), 1e40);
    // Rounded once, to the nearest float, both ways.
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(detail::ParseFloatByStrtof("0.1"), 0.1f);
}

} // namespace
} // namespace engine
