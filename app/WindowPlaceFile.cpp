/*
 * Turns a window placement into a small JSON object and back. Loading is all or nothing: each of
 * the five values must be present, of the right type and in range, or the caller gets no placement
 * at all. Problems are logged here, so callers need only look at the returned value.
 */
#include "app/WindowPlaceFile.h"

#include <limits>

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/storage/SafeFile.h"

namespace app {
namespace {

// The whole number at `key` within [low, high], or nothing.
std::optional<int> Whole(const engine::JsonValue& object, const char* key, int low, int high)
{
    const engine::JsonValue* value = object.Find(key);
    // The range is checked before the cast below, so a number too large for int is refused instead
    // of being cut down to a wrong one.
    if (!value || !value->IsInt() || value->AsInt() < low || value->AsInt() > high)
        return std::nullopt;
    return static_cast<int>(value->AsInt());
}

} // namespace

std::optional<engine::WindowPlacement> WindowPlaceFile::Load() const
{
    std::error_code ec;
    // With `ec` passed in, a check that fails does not throw; it counts as no file, without a
    // warning.
    if (!std::filesystem::exists(m_file, ec))
        return std::nullopt;
    const auto text = engine::SafeFile::ReadText(m_file);
    // A read error is carried on as a failed parse, so one test and one warning cover both.
    const auto json = text ? engine::JsonValue::Parse(*text) : engine::Result<engine::JsonValue>::Failure(text.Error());
    if (!json || !json->IsObject()) {
        engine::Log::Warning("The remembered window place {0} is unreadable ({1}); the default is used",
                             m_file.string(), json ? "not an object" : json.Error());
        return std::nullopt;
    }
    // Half the int range leaves room for sums: 1073741823 plus a side of 16384 still fits in an
    // int.
    constexpr int kFar = std::numeric_limits<int>::max() / 2;  // positions may be negative
    const auto x = Whole(*json, "x", -kFar, kFar);
    const auto y = Whole(*json, "y", -kFar, kFar);
    const auto width = Whole(*json, "width", 1, kMaxSide);
    const auto height = Whole(*json, "height", 1, kMaxSide);
    const engine::JsonValue* fullscreen = json->Find("fullscreen");
    if (!x || !y || !width || !height || !fullscreen || !fullscreen->IsBool()) {
        engine::Log::Warning("The remembered window place {0} makes no sense; the default is used", m_file.string());
        return std::nullopt;
    }
    return engine::WindowPlacement{*x, *y, *width, *height, fullscreen->AsBool()};
}

bool WindowPlaceFile::Save(const engine::WindowPlacement& place) const
{
    engine::JsonValue json = engine::JsonValue::MakeObject();
    // Load demands all five of these keys, so leaving one out here would make it refuse the file.
    json["x"] = place.x;
    json["y"] = place.y;
    json["width"] = place.width;
    json["height"] = place.height;
    json["fullscreen"] = place.fullscreen;
    if (const auto written = engine::SafeFile::WriteAtomically(m_file, json.Dump() + "\n"); !written) {
        engine::Log::Warning("Cannot remember the window place in {0}: {1}", m_file.string(), written.Error());
        return false;
    }
    return true;
}

} // namespace app
