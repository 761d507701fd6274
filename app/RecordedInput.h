#pragma once

#include <cstdint>
#include <string>

#include "engine/core/JsonValue.h"
#include "engine/core/Result.h"
#include "engine/core/Vector2.h"

namespace app {

// One input that reached the game, as a recording keeps it: the pointer's down, up and move
// (window pixels), a key, a new window size, the device clock set by the driver, a button clicked
// by the driver. Written as a one-member JSON object: {"down":[x,y]}, {"key":"Escape"},
// {"resize":[w,h]}, {"clock":NS} (nanoseconds since 1970 UTC), {"click":"MainWindow/btnStart"}.
struct RecordedInput {
    enum class Kind { Down, Up, Move, Key, Resize, Clock, Click };

    Kind kind = Kind::Move;
    engine::Vector2 position;   // Down, Up, Move
    int width = 0;              // Resize
    int height = 0;             // Resize
    std::int64_t clockNs = 0;   // Clock
    std::string text;           // Key (its name), Click (the button's path)

    friend bool operator==(const RecordedInput&, const RecordedInput&) = default;

    static RecordedInput Pointer(Kind kind, engine::Vector2 at) { return {kind, at, 0, 0, 0, {}}; }
    static RecordedInput Key(std::string name) { return {Kind::Key, {}, 0, 0, 0, std::move(name)}; }
    static RecordedInput Resize(int width, int height) { return {Kind::Resize, {}, width, height, 0, {}}; }
    static RecordedInput Clock(std::int64_t ns) { return {Kind::Clock, {}, 0, 0, ns, {}}; }
    static RecordedInput Click(std::string path) { return {Kind::Click, {}, 0, 0, 0, std::move(path)}; }

    bool IsPointer() const { return kind == Kind::Down || kind == Kind::Up || kind == Kind::Move; }

    // Appends the JSON object to `out`.
    void AppendJson(std::string& out) const;
    // Reads one input back; the reason when the value is not one (of the right types and sizes).
    static engine::Result<RecordedInput> FromJson(const engine::JsonValue& value);
};

} // namespace app
