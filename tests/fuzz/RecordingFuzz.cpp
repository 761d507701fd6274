// Feeds arbitrary bytes to the recording reader, as a replay reads a file: whatever they hold, it
// ends with an error or at the end line, after a bounded number of lines, and what it accepts
// writes back to lines that read the same again.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>

#include "app/RecordingReader.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

void CheckFrameRoundTrip(const app::FrameRecord& frame, std::uint64_t previous)
{
    std::string line;
    frame.AppendLine(line, true);
    const auto value = engine::JsonValue::Parse(line);
    fuzz::Check(value.Ok());
    const auto back = app::FrameRecord::FromJson(*value, previous);
    fuzz::Check(back.Ok());
    fuzz::Check(back->frame == frame.frame && back->inputs == frame.inputs);
    fuzz::Check(back->Seconds(1.0 / 60.0) == frame.Seconds(1.0 / 60.0));
}

void CheckHeaderRoundTrip(const app::RecordingHeader& header)
{
    const auto value = engine::JsonValue::Parse(header.ToLine());
    fuzz::Check(value.Ok());
    const auto back = app::RecordingHeader::FromJson(*value);
    fuzz::Check(back.Ok());
    fuzz::Check(back->seed == header.seed && back->clockNs == header.clockNs && back->width == header.width &&
                back->step == header.step && back->store.Size() == header.store.Size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::RecordingReader reader(in);
    const auto header = reader.ReadHeader();
    if (!header) {
        fuzz::Check(header.Error().starts_with("line 1: "));
        return 0;
    }
    CheckHeaderRoundTrip(*header);
    std::uint64_t previous = 0;
    // Every line is read at most once: the lines are bounded by the input's size.
    for (std::size_t lines = 0; lines <= size + 1; ++lines) {
        const auto item = reader.Next();
        if (!item) {
            fuzz::Check(item.Error().starts_with("line "));
            return 0;
        }
        if (const auto* end = std::get_if<app::RecordingReader::End>(&*item)) {
            fuzz::Check(end->frame >= previous && end->frame - previous <= app::FrameRecord::kMaxFrameGap);
            fuzz::Check(!reader.Next().Ok());
            return 0;
        }
        const auto& frame = std::get<app::FrameRecord>(*item);
        fuzz::Check(frame.frame > previous && frame.frame - previous <= app::FrameRecord::kMaxFrameGap);
        fuzz::Check(frame.inputs.size() <= app::FrameRecord::kMaxInputs);
        CheckFrameRoundTrip(frame, previous);
        previous = frame.frame;
    }
    fuzz::Check(false);  // more lines than the input could hold
    return 0;
}
