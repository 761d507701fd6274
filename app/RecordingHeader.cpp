/*
 * Writes a recording's header as one JSON object and reads it back field by field. ToLine and
 * FromJson mirror each other, as do StoreToJson and StoreFromJson, so a change to a key or type on
 * one side needs the same change on the other. FromJson stops at the first field it refuses and
 * returns a reason without a line number, which RecordingReader adds. A missing version, content
 * or store is accepted and read as empty.
 */
#include "app/RecordingHeader.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace app {
namespace {

using HeaderResult = engine::Result<RecordingHeader>;
using engine::JsonValue;

constexpr const char* kFormatKey = "bladerowReplay";
constexpr int kMaxWindowSide = 1 << 16;
constexpr std::size_t kMaxStoreEntries = 100000;

// Each saved value becomes [key, type, value], so that its type survives the trip through JSON
// numbers: an int 3 under "a" is written as ["a","i",3], and a float 0.5 as ["a","f",0.5].
JsonValue StoreToJson(const engine::KeyValueMap& store)
{
    JsonValue entries = JsonValue::MakeArray();
    store.ForEach([&entries](const std::string& key, const engine::KeyValueMap::Value& value) {
        JsonValue entry = JsonValue::MakeArray({JsonValue(key)});
        if (const int* i = std::get_if<int>(&value)) {
            entry.Push("i");
            entry.Push(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            entry.Push("f");
            entry.Push(*f);
        } else {
            entry.Push("s");
            entry.Push(std::get<std::string>(value));
        }
        entries.Push(std::move(entry));
    });
    return entries;
}

engine::Result<engine::KeyValueMap> StoreFromJson(const JsonValue* value)
{
    using S = engine::Result<engine::KeyValueMap>;
    engine::KeyValueMap store;
    // No "store" member means an empty store; one of the wrong shape is an error.
    if (!value)
        return store;
    if (!value->IsArray() || value->Size() > kMaxStoreEntries)
        return S::Failure("\"store\" is not a list of saved values");
    for (const JsonValue& entry : value->AsArray()) {
        // The order matters: the elements are looked at only once the entry is known to be an
        // array of three.
        const bool shaped = entry.IsArray() && entry.Size() == 3 && entry.AsArray()[0].IsString() &&
                            entry.AsArray()[1].IsString();
        if (!shaped)
            return S::Failure("a saved value is not [key, type, value]");
        const std::string& key = entry.AsArray()[0].AsString();
        const std::string& type = entry.AsArray()[1].AsString();
        const JsonValue& v = entry.AsArray()[2];
        // The range is tested before the cast. 2147483648 marked "i" matches no branch and ends in
        // the failure below; the bound for "f" lies just under the largest float, so the cast
        // stays finite.
        if (type == "i" && v.IsInt() && v.AsInt() >= INT32_MIN && v.AsInt() <= INT32_MAX)
            store.Set(key, static_cast<int>(v.AsInt()));
        else if (type == "f" && v.IsNumber() && std::isfinite(v.AsDouble()) && std::fabs(v.AsDouble()) <= 3.4e38)
            store.Set(key, static_cast<float>(v.AsDouble()));
        else if (type == "s" && v.IsString())
            store.Set(key, v.AsString());
        else
            return S::Failure(fmt::format("the saved value \"{0}\" is not of its type \"{1}\"", key, type));
    }
    return store;
}

// Both bounds are inclusive. A missing key, a wrong type and a number out of range all return
// false and leave `out` untouched.
bool ReadInt(const JsonValue& header, const char* key, std::int64_t min, std::int64_t max, std::int64_t& out)
{
    const JsonValue* value = header.Find(key);
    if (!value || !value->IsInt() || value->AsInt() < min || value->AsInt() > max)
        return false;
    out = value->AsInt();
    return true;
}

} // namespace

// Width and height start at 0, which FromJson refuses, so both must be set before this is called;
// Recorder::WriteHeader does so.
std::string RecordingHeader::ToLine() const
{
    JsonValue line = JsonValue::MakeObject();
    line[kFormatKey] = format;
    line["version"] = version;
    JsonValue hashes = JsonValue::MakeObject();
    for (const auto& [folder, hash] : content)
        hashes[folder] = hash;
    line["content"] = std::move(hashes);
    // As text: a JSON reader may keep integers only to 2^63 or 2^53.
    line["seed"] = std::to_string(seed);
    line["clockNs"] = clockNs;
    line["utcOffset"] = utcOffset;
    line["window"] = JsonValue::MakeArray({width, height});
    line["step"] = step;
    line["store"] = StoreToJson(store);
    return line.Dump();
}

HeaderResult RecordingHeader::FromJson(const JsonValue& value)
{
    if (!value.IsObject() || !value.Find(kFormatKey))
        return HeaderResult::Failure(fmt::format("it is not a recording of bladerow (its first line has no \"{0}\")", kFormatKey));
    RecordingHeader header;
    std::int64_t number = 0;
    // Numbers other than kFormat are let through here so that the next check can name them: 2
    // gives "it is in format 2", while 0 gives "not a format number". The format is settled before
    // the other fields are read.
    if (!ReadInt(value, kFormatKey, 1, 1000000, number))
        return HeaderResult::Failure(fmt::format("\"{0}\" is not a format number", kFormatKey));
    if (number != kFormat)
        return HeaderResult::Failure(fmt::format("it is in format {0}; this program reads format {1}", number, kFormat));
    const JsonValue* version = value.Find("version");
    header.version = version && version->IsString() ? version->AsString() : "";
    // A folder whose hash is not text stays in the map with an empty hash.
    if (const JsonValue* content = value.Find("content"); content && content->IsObject())
        for (const auto& [folder, hash] : content->AsObject())
            header.content[folder] = hash.IsString() ? hash.AsString() : "";
    const JsonValue* seed = value.Find("seed");
    const std::string seedText = seed && seed->IsString() ? seed->AsString() : "";
    // Accepts digits only, up to 18446744073709551615. One more than that sets ec, and "12x" stops
    // at the x, so `end` falls short of the text's end; both are refused.
    const auto [end, ec] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), header.seed);
    if (seedText.empty() || ec != std::errc{} || end != seedText.data() + seedText.size())
        return HeaderResult::Failure("\"seed\" is not a whole number written as text");
    if (!ReadInt(value, "clockNs", INT64_MIN, INT64_MAX, header.clockNs))
        return HeaderResult::Failure("\"clockNs\" is not a whole number");
    // A day either side covers every time zone.
    if (!ReadInt(value, "utcOffset", -86400, 86400, header.utcOffset))
        return HeaderResult::Failure("\"utcOffset\" is not a number of seconds within a day");
    const JsonValue* window = value.Find("window");
    const bool sized = window && window->IsArray() && window->Size() == 2 && window->AsArray()[0].IsInt() &&
                       window->AsArray()[1].IsInt();
    // A wrong shape becomes 0 by 0, which the range test below refuses together with sizes out of
    // range. The test is done in 64 bits, before the casts to int.
    const std::int64_t w = sized ? window->AsArray()[0].AsInt() : 0;
    const std::int64_t h = sized ? window->AsArray()[1].AsInt() : 0;
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide)
        return HeaderResult::Failure(fmt::format("\"window\" is not a size [width, height] of 1 to {0} pixels", kMaxWindowSide));
    header.width = static_cast<int>(w);
    header.height = static_cast<int>(h);
    const JsonValue* step = value.Find("step");
    // Written as !(x > 0) rather than x <= 0 so that a NaN is refused too.
    if (!step || !step->IsNumber() || !(step->AsDouble() > 0.0) || step->AsDouble() > 1.0)
        return HeaderResult::Failure("\"step\" is not a frame time of more than 0 and at most 1 second");
    header.step = step->AsDouble();
    auto store = StoreFromJson(value.Find("store"));
    if (!store)
        return HeaderResult::Failure(store.Error());
    header.store = std::move(*store);
    return header;
}

} // namespace app
