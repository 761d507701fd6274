/*
 * Converts cell text strictly: outer white space and one leading plus are dropped, and what
 * remains must be a number as a whole. Integers go to std::from_chars, floats pass a character
 * check and then go to engine::ParseFloat, and booleans are compared as words. Failure is an empty
 * optional, and only ReportFailure writes to the log.
 */
#include "game/refdata/ValueConverter.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/NumberText.h"

namespace game {
namespace {

// The text without a leading "+", which from_chars does not take; none for a lone sign or "+-".
std::optional<std::string_view> DropPlus(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5.
        if (text.empty() || text.front() == '-' || text.front() == '+')
            return std::nullopt;
    }
    return text;
}

template <class Int>
std::optional<Int> ToInteger(std::string_view text)
{
    const auto body = DropPlus(Utf8Text::Trim(text));
    if (!body || body->empty())
        return std::nullopt;
    Int value{};
    const char* first = body->data();
    const char* last = first + body->size();
    const auto [end, error] = std::from_chars(first, last, value, 10);
    // The error covers values that do not fit, such as "3000000000" for int32. The end check
    // covers trailing text: for "12a" from_chars succeeds with 12 but stops at the "a".
    if (error != std::errc{} || end != last)
        return std::nullopt;
    return value;
}

// Checks the characters, not their order: "1-2" passes here and is left to ParseFloat, while "."
// and an empty text fail for want of a digit.
bool IsDecimalNumberText(std::string_view text)
{
    // from_chars also reads "inf" and "nan", which are not decimal numbers.
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+')
            return false;
    }
    return digit;
}

} // namespace

std::optional<std::int32_t> ValueConverter::ToInt32(std::string_view text) { return ToInteger<std::int32_t>(text); }

std::optional<std::int64_t> ValueConverter::ToInt64(std::string_view text) { return ToInteger<std::int64_t>(text); }

std::optional<float> ValueConverter::ToFloat(std::string_view text)
{
    const auto body = DropPlus(Utf8Text::Trim(text));
    if (!body || !IsDecimalNumberText(*body))
        return std::nullopt;
    return engine::ParseFloat(*body);
}

std::optional<bool> ValueConverter::ToBool(std::string_view text)
{
    const std::string_view trimmed = Utf8Text::Trim(text);
    if (detail::EqualsIgnoringCase(trimmed, "true"))
        return true;
    if (detail::EqualsIgnoringCase(trimmed, "false"))
        return false;
    return std::nullopt;
}

void ValueConverter::ReportFailure(std::string_view typeName, std::string_view text, std::string_view why)
{
    engine::Log::Error("ParseValue type:{0}, value:{1}, failed: {2}", typeName, text, why);
}

} // namespace game
