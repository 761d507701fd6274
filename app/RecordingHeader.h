#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ContentHash.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Result.h"
#include "engine/storage/KeyValueMap.h"

namespace app {

// The first line of a recording: what a replay needs to start the game as it started, and what
// tells a replay made elsewhere that it may not end the same way.
struct RecordingHeader {
    static constexpr int kFormat = 1;

    int format = kFormat;
    std::string version;                // the program that recorded
    ContentHash::Fingerprints content;  // the content it played with
    std::uint64_t seed = 1;
    std::int64_t clockNs = 0;           // the device clock at the start, nanoseconds since 1970 UTC
    std::int64_t utcOffset = 0;         // seconds the device's local time was ahead of UTC then
    int width = 0;                      // the window's drawable size at the first frame
    int height = 0;
    double step = 1.0 / 60.0;           // the frame time of a frame that names none
    engine::KeyValueMap store;          // the saved values the game started from

    // One JSON line, without its line feed.
    std::string ToLine() const;
    static engine::Result<RecordingHeader> FromJson(const engine::JsonValue& value);
};

} // namespace app
