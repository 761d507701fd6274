#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/RecordedInput.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Result.h"

namespace app {

// One frame of a recording: its number, how long it lasted and the inputs that arrived for it.
// A line {"f":N,"us":16683,"in":[...]} where "f" is left out when the frame follows the previous
// line's, "us" (whole microseconds) or "dt" (seconds) is left out when the frame lasted the
// header's step, and "in" when nothing arrived. Frames between two lines are steps without input.
struct FrameRecord {
    enum class Duration { Step, Micros, Seconds };

    std::uint64_t frame = 0;
    Duration duration = Duration::Step;
    std::int64_t micros = 0;  // Duration::Micros
    double seconds = 0.0;     // Duration::Seconds
    std::vector<RecordedInput> inputs;

    // Sets the duration from a frame time, in the shortest exact form.
    void SetDuration(double frameSeconds, double step);
    // The frame time in seconds.
    double Seconds(double step) const;
    bool HasSomethingToSay() const { return duration != Duration::Step || !inputs.empty(); }

    // Appends the line without its line feed; `nameFrame` writes "f" even when it could be left out.
    void AppendLine(std::string& out, bool nameFrame) const;
    // Reads a frame line that comes after frame `previous`.
    static engine::Result<FrameRecord> FromJson(const engine::JsonValue& value, std::uint64_t previous);
    // Appends a list of inputs as a JSON array.
    static void AppendInputs(std::string& out, const std::vector<RecordedInput>& inputs);
    // Reads a list of inputs ("in") into `out`; the reason when it is not one.
    static std::optional<std::string> ReadInputs(const engine::JsonValue& list, std::vector<RecordedInput>& out);

    // The most inputs in one frame; a line with more is refused (a person makes a handful).
    static constexpr std::size_t kMaxInputs = 4096;
    // The longest run of frames one line may stand for; the writer names a frame at least this
    // often, so a short hostile file cannot ask for endless frames.
    static constexpr std::uint64_t kMaxFrameGap = 3600;
    // The longest frame time a line may give (the game counts at most 0.25 s of a frame anyway).
    static constexpr double kMaxSeconds = 60.0;
};

} // namespace app
