#pragma once

#include <cstdint>
#include <string>

#include "engine/core/JsonValue.h"
#include "engine/core/Result.h"
#include "engine/core/Vector2.h"

namespace app {

// One input that reached the game, as a recording keeps it: the pointer's down, up and move
// (window pixels), a key or gamepad button down or up, the window's focus, a new window size, the
// device clock set by the driver. Written as a one-member JSON object: {"down":[x,y]},
// {"key":["Space",true]}, {"pad":["a",false]}, {"focus":false}, {"resize":[w,h]} and
// {"clock":NS} (nanoseconds since 1970 UTC).
struct RecordedInput {
    enum class Kind { Down, Up, Move, Key, Pad, Focus, Resize, Clock };

    Kind kind = Kind::Move;
    engine::Vector2 position;   // Down, Up, Move
    int width = 0;              // Resize
    int height = 0;             // Resize
    std::int64_t clockNs = 0;   // Clock
    std::string text;           // Key and Pad: the name
    bool down = false;          // Key and Pad: pressed; Focus: the window has it

    friend bool operator==(const RecordedInput&, const RecordedInput&) = default;

    static RecordedInput Pointer(Kind kind, engine::Vector2 at) { return {kind, at, 0, 0, 0, {}, false}; }
    static RecordedInput Key(std::string name, bool down) { return {Kind::Key, {}, 0, 0, 0, std::move(name), down}; }
    static RecordedInput Pad(std::string name, bool down) { return {Kind::Pad, {}, 0, 0, 0, std::move(name), down}; }
    static RecordedInput Focus(bool focused) { return {Kind::Focus, {}, 0, 0, 0, {}, focused}; }
    static RecordedInput Resize(int width, int height) { return {Kind::Resize, {}, width, height, 0, {}, false}; }
    static RecordedInput Clock(std::int64_t ns) { return {Kind::Clock, {}, 0, 0, ns, {}, false}; }

    // The pointer's and the control input's events are recorded where the engine applies them
    // (so the bot's count too); the others where they are delivered.
    bool IsRecordedWhereApplied() const { return kind != Kind::Resize && kind != Kind::Clock; }

    // Appends the JSON object to `out`.
    void AppendJson(std::string& out) const;
    // Reads one input back; the reason when the value is not one (of the right types and sizes).
    static engine::Result<RecordedInput> FromJson(const engine::JsonValue& value);
};

} // namespace app
