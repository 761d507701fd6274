/*
 * Converts JSON values to vectors and colours, and gives error lines their wording and shape. The
 * converters log nothing: a value of the wrong shape gives nullopt, and reporting it is left to
 * the caller.
 */
#include "engine/resources/TemplateJson.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine::template_json {
namespace {

// Each digit shifts the earlier ones up by a factor of 16: "1A" gives 1 * 16 + 10 = 26. Either
// letter case works, and one bad character rejects the whole text.
std::optional<int> HexByte(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return value;
}

std::optional<Color> FromHex(std::string_view text)
{
    // One '#' plus three or four pairs, so the loop below never meets half a pair.
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    if (text[0] != '#')
        return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Pairs start at 1, 3, 5 and 7. With 7 characters the loop ends after three, leaving alpha at
    // 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const auto byte = HexByte(text.substr(1 + i * 2, 2));
        if (!byte)
            return std::nullopt;
        channels[i] = static_cast<float>(*byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace

std::string KindName(const JsonValue& value)
{
    if (value.IsNull())
        return "null";
    if (value.IsBool())
        return "a bool";
    if (value.IsNumber())
        return "a number";
    if (value.IsString())
        return "text";
    if (value.IsArray())
        return "an array of " + std::to_string(value.Size());
    return "an object";
}

std::optional<Vector3> ToVector3(const JsonValue& value)
{
    const auto& items = value.AsArray();
    if (!value.IsArray() || items.size() != 3)
        return std::nullopt;
    for (const auto& item : items)
        if (!item.IsNumber())
            return std::nullopt;
    return Vector3{static_cast<float>(items[0].AsDouble()), static_cast<float>(items[1].AsDouble()),
                   static_cast<float>(items[2].AsDouble())};
}

std::optional<Color> ToColour(const JsonValue& value)
{
    if (value.IsString())
        return FromHex(value.AsString());
    const auto& items = value.AsArray();
    // Three channels leave alpha at its default of 1, which makes the colour opaque.
    if (!value.IsArray() || (items.size() != 3 && items.size() != 4))
        return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].IsNumber())
            return std::nullopt;
        channels[i] = static_cast<float>(items[i].AsDouble());
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void ReportError(std::string_view file, std::string_view object, std::string_view message)
{
    Log::Error("Template '{0}': object '{1}': {2}", file, object, message);
}

} // namespace engine::template_json
