/*
 * Writes one input as a JSON object with a single member, whose name is the kind and whose value
 * holds that kind's data, and reads it back. AppendJson and FromJson share one table of names, so
 * both directions agree on them. FromJson checks shape and range before it builds an input, and a
 * failure carries a message saying what was wrong.
 */
#include "app/RecordedInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>

#include <fmt/format.h>

namespace app {
namespace {

using Kind = RecordedInput::Kind;
using InputResult = engine::Result<RecordedInput>;

// Each kind needs an entry here: FromJson refuses a name it does not find, and NameOf writes a
// missing kind as "move".
constexpr std::array<std::pair<Kind, std::string_view>, 8> kNames = {{
    {Kind::Down, "down"},
    {Kind::Up, "up"},
    {Kind::Move, "move"},
    {Kind::Key, "key"},
    {Kind::Pad, "pad"},
    {Kind::Focus, "focus"},
    {Kind::Resize, "resize"},
    {Kind::Clock, "clock"},
}};
// Far beyond any window, yet small enough that no arithmetic on it overflows.
constexpr double kMaxCoordinate = 1e6;
// 65536, allowed for width and height alike.
constexpr int kMaxResizeSide = 1 << 16;
constexpr std::size_t kMaxText = 256;

std::string_view NameOf(Kind kind)
{
    for (const auto& [k, name] : kNames)
        if (k == kind)
            return name;
    return "move";
}

// Writes a JSON string; names and paths are plain, but a recording must stay valid JSON whatever
// a key's name holds.
void AppendString(std::string& out, std::string_view text)
{
    engine::JsonValue(text).DumpTo(out);
}

// Gives two finite numbers, each from -limit to limit inclusive, or nothing for any other shape.
// Negative values pass, so a caller that needs positive ones checks for itself.
std::optional<std::pair<double, double>> Pair(const engine::JsonValue& value, double limit)
{
    if (!value.IsArray() || value.Size() != 2)
        return std::nullopt;
    const auto& items = value.AsArray();
    if (!items[0].IsNumber() || !items[1].IsNumber())
        return std::nullopt;
    const double a = items[0].AsDouble();
    const double b = items[1].AsDouble();
    // The finite check has to be explicit: a NaN compares false with the limit and would otherwise
    // get through.
    if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) > limit || std::fabs(b) > limit)
        return std::nullopt;
    return std::pair{a, b};
}

bool IsName(const engine::JsonValue& value)
{
    return value.IsString() && !value.AsString().empty() && value.AsString().size() <= kMaxText;
}

// [name, down] of a key or a gamepad button.
InputResult Button(Kind kind, const engine::JsonValue& value, std::string_view name)
{
    // The size is tested before the items are indexed, so a short list is refused rather than read
    // past its end.
    const bool shaped = value.IsArray() && value.Size() == 2 && IsName(value.AsArray()[0]) && value.AsArray()[1].IsBool();
    if (!shaped)
        return InputResult::Failure(fmt::format("\"{0}\" is not [name, down] (a text of 1 to {1} characters, true or false)",
                                      name, kMaxText));
    RecordedInput input;
    input.kind = kind;
    input.text = value.AsArray()[0].AsString();
    input.down = value.AsArray()[1].AsBool();
    return input;
}

} // namespace

// Appends without clearing, so inputs can follow one another in a larger line. The key "a" going
// down gives {"key":["a",true]}, and a resize to 800 by 600 gives {"resize":[800,600]}.
void RecordedInput::AppendJson(std::string& out) const
{
    out += "{\"";
    out += NameOf(kind);
    out += "\":";
    switch (kind) {
    case Kind::Down:
    case Kind::Up:
    case Kind::Move:
        fmt::format_to(std::back_inserter(out), "[{},{}]", position.x, position.y);
        break;
    case Kind::Resize:
        fmt::format_to(std::back_inserter(out), "[{},{}]", width, height);
        break;
    case Kind::Clock:
        fmt::format_to(std::back_inserter(out), "{}", clockNs);
        break;
    case Kind::Key:
    case Kind::Pad:
        out += '[';
        AppendString(out, text);
        out += down ? ",true]" : ",false]";
        break;
    case Kind::Focus:
        out += down ? "true" : "false";
        break;
    }
    out += '}';
}

InputResult RecordedInput::FromJson(const engine::JsonValue& value)
{
    // The size check also guarantees that front() below has a member to return.
    if (!value.IsObject() || value.Size() != 1)
        return InputResult::Failure("an input is an object with one member, such as {\"down\":[270,480]}");
    // Not a structured binding: clang 14 cannot capture one in the lambda below.
    const std::string& name = value.AsObject().front().first;
    const engine::JsonValue& body = value.AsObject().front().second;
    const auto known = std::find_if(kNames.begin(), kNames.end(), [&](const auto& entry) { return entry.second == name; });
    if (known == kNames.end())
        return InputResult::Failure(fmt::format("\"{0}\" is not a kind of input", name));
    const Kind kind = known->first;
    switch (kind) {
    case Kind::Down:
    case Kind::Up:
    case Kind::Move: {
        const auto at = Pair(body, kMaxCoordinate);
        if (!at)
            return InputResult::Failure(fmt::format("\"{0}\" is not a position [x, y] within the window's range", name));
        return Pointer(kind, {static_cast<float>(at->first), static_cast<float>(at->second)});
    }
    case Kind::Resize: {
        const auto size = Pair(body, kMaxResizeSide);
        // Pair has already proved that there are two items when they are indexed here. It bounds
        // only the magnitude, so whole numbers of at least 1 are asked for separately: [65536,1]
        // is taken, while [65537,1], [0,600] and [800.5,600] are refused.
        if (!size || !body.AsArray()[0].IsInt() || !body.AsArray()[1].IsInt() || size->first < 1 || size->second < 1)
            return InputResult::Failure(fmt::format("\"resize\" is not a size [width, height] of 1 to {0} pixels", kMaxResizeSide));
        return Resize(static_cast<int>(size->first), static_cast<int>(size->second));
    }
    case Kind::Clock:
        if (!body.IsInt())
            return InputResult::Failure("\"clock\" is not a whole number of nanoseconds");
        return Clock(body.AsInt());
    case Kind::Key:
    case Kind::Pad:
        return Button(kind, body, name);
    case Kind::Focus:
        if (!body.IsBool())
            return InputResult::Failure("\"focus\" is not true or false");
        return Focus(body.AsBool());
    }
    // Reached only by a kind that is in the table but has no case above.
    return InputResult::Failure("unknown input");
}

} // namespace app
