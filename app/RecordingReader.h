#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "app/FrameRecord.h"
#include "app/RecordingHeader.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Result.h"

namespace app {

// Reads a recording line by line, as a replay plays it: the header, then each frame line, then
// the end line {"end":N,"state":{...}}. Whatever the file holds (cut short, damaged, hostile),
// a failure is a sentence that names the line, and reading never takes more than a bounded
// amount of memory or work per line.
class RecordingReader {
public:
    struct End {
        std::uint64_t frame = 0;
        std::vector<RecordedInput> inputs;  // what arrived after the last frame
        engine::JsonValue state;            // the state the recorded game ended in; null if not known
    };
    using Item = std::variant<FrameRecord, End>;

    // The longest line taken; the header may carry a whole saved game.
    static constexpr std::size_t kMaxFrameLine = 1 << 20;
    static constexpr std::size_t kMaxHeaderLine = 16 << 20;

    explicit RecordingReader(std::istream& in) : m_in(in) {}

    // Reads the first line.
    engine::Result<RecordingHeader> ReadHeader();
    // The next frame, or the end. After the end line nothing more may follow.
    engine::Result<Item> Next();
    // The number of the last line read, from 1.
    std::size_t Line() const { return m_line; }

private:
    enum class LineRead { Ok, EndOfFile, TooLong };
    LineRead ReadLine(std::size_t limit);
    engine::Result<engine::JsonValue> ParseLine(std::size_t limit, const char* missing);
    engine::Result<Item> ReadEnd(const engine::JsonValue& value);
    std::string Fail(const std::string& why) const;

    std::istream& m_in;
    std::string m_text;
    std::size_t m_line = 0;
    std::uint64_t m_frame = 0;  // the last frame read
    bool m_ended = false;
};

} // namespace app
