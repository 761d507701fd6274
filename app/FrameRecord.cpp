/*
 * Turns one recorded frame into a compact JSON line and back. SetDuration chooses how the frame
 * time is stored, AppendLine leaves out what a reader can work out, and FromJson fills those gaps
 * from the previous frame's number and the defaults. The step is not part of the line, so Seconds
 * must be given the same step that SetDuration compared against. Reading stops at the first bad
 * member and gives a message instead of a record.
 */
#include "app/FrameRecord.h"

#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "engine/platform/PlayFrameClock.h"

namespace app {
namespace {

using FrameResult = engine::Result<FrameRecord>;

constexpr auto kMaxMicros = static_cast<std::int64_t>(FrameRecord::kMaxSeconds * 1e6);

} // namespace

// Only the field that the chosen duration names is set; the other keeps its old value, so readers
// must look at duration first.
void FrameRecord::SetDuration(double frameSeconds, double step)
{
    if (frameSeconds == step) {
        duration = Duration::Step;
        return;
    }
    const auto whole = static_cast<std::int64_t>(std::llround(frameSeconds * 1e6));
    // Microseconds are taken only when they convert back to the very same double. A time of 1/60 s
    // rounds to 16667, which is a different time, so unless it is the step it falls through to
    // seconds.
    if (engine::PlayFrameClock::MicrosecondsToSeconds(whole) == frameSeconds) {
        duration = Duration::Micros;
        micros = whole;
        return;
    }
    duration = Duration::Seconds;
    seconds = frameSeconds;
}

double FrameRecord::Seconds(double step) const
{
    switch (duration) {
    case Duration::Micros:
        return engine::PlayFrameClock::MicrosecondsToSeconds(micros);
    case Duration::Seconds:
        return seconds;
    case Duration::Step:
        break;
    }
    return step;
}

// A frame that is not one past the previous line's needs nameFrame, because FromJson counts on
// from there. Frame 7, named, lasting 16683 microseconds and without inputs gives
// {"f":7,"us":16683}; an unnamed step without inputs gives {}.
void FrameRecord::AppendLine(std::string& out, bool nameFrame) const
{
    auto to = std::back_inserter(out);
    out += '{';
    bool first = true;
    const auto comma = [&out, &first] {
        if (!first)
            out += ',';
        first = false;
    };
    if (nameFrame) {
        comma();
        fmt::format_to(to, "\"f\":{}", frame);
    }
    if (duration == Duration::Micros) {
        comma();
        fmt::format_to(to, "\"us\":{}", micros);
    } else if (duration == Duration::Seconds) {
        comma();
        fmt::format_to(to, "\"dt\":{}", seconds);
    }
    if (!inputs.empty()) {
        comma();
        out += "\"in\":";
        AppendInputs(out, inputs);
    }
    out += '}';
}

void FrameRecord::AppendInputs(std::string& out, const std::vector<RecordedInput>& inputs)
{
    out += '[';
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (i > 0)
            out += ',';
        inputs[i].AppendJson(out);
    }
    out += ']';
}

// Inputs are appended in list order. On failure the ones read before the bad item stay in the
// output; FromJson drops them with its record.
std::optional<std::string> FrameRecord::ReadInputs(const engine::JsonValue& list, std::vector<RecordedInput>& out)
{
    if (!list.IsArray())
        return "\"in\" is not a list of inputs";
    if (list.Size() > kMaxInputs)
        return fmt::format("the frame has {0} inputs; at most {1} are taken", list.Size(), kMaxInputs);
    for (const engine::JsonValue& item : list.AsArray()) {
        auto input = RecordedInput::FromJson(item);
        if (!input)
            return input.Error();
        out.push_back(std::move(*input));
    }
    return std::nullopt;
}

FrameResult FrameRecord::FromJson(const engine::JsonValue& value, std::uint64_t previous)
{
    if (!value.IsObject())
        return FrameResult::Failure("a frame line is a JSON object");
    FrameRecord record;
    record.frame = previous + 1;
    for (const auto& [key, member] : value.AsObject()) {
        if (key == "f") {
            if (!member.IsInt() || member.AsInt() < 1)
                return FrameResult::Failure("\"f\" is not a frame number");
            const auto frame = static_cast<std::uint64_t>(member.AsInt());
            // This comes before the subtraction below, which is unsigned and would wrap round for
            // an earlier frame.
            if (frame <= previous)
                return FrameResult::Failure(fmt::format("frame {0} comes after frame {1}: the frames are out of order", frame, previous));
            // After frame 10, frame 3610 is still taken and 3611 is refused.
            if (frame - previous > kMaxFrameGap)
                return FrameResult::Failure(fmt::format("frame {0} comes {1} frames after the previous line; at most {2} may lie between",
                                              frame, frame - previous, kMaxFrameGap));
            record.frame = frame;
        } else if (key == "us") {
            if (!member.IsInt() || member.AsInt() < 0 || member.AsInt() > kMaxMicros)
                return FrameResult::Failure(fmt::format("\"us\" is not a whole number of microseconds from 0 to {0}", kMaxMicros));
            record.duration = Duration::Micros;
            record.micros = member.AsInt();
        } else if (key == "dt") {
            const double dt = member.AsDouble(-1.0);
            // The negated comparison refuses a NaN as well.
            if (!member.IsNumber() || !(dt >= 0.0) || dt > kMaxSeconds)
                return FrameResult::Failure(fmt::format("\"dt\" is not a number of seconds from 0 to {0}", kMaxSeconds));
            record.duration = Duration::Seconds;
            record.seconds = dt;
        } else if (key == "in") {
            if (auto error = ReadInputs(member, record.inputs))
                return FrameResult::Failure(*error);
        } else {
            return FrameResult::Failure(fmt::format("\"{0}\" is not a part of a frame line", key));
        }
    }
    // Checked after the loop because the two may come in either order, and the later one has
    // replaced the earlier one's duration.
    if (value.Find("us") && value.Find("dt"))
        return FrameResult::Failure("a frame line gives \"us\" or \"dt\", not both");
    return record;
}

} // namespace app
