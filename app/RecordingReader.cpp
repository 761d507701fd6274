/*
 * Takes a recording from a stream line by line and turns each line into the header, a FrameRecord
 * or the End. ReadHeader must come before the first Next, which treats whatever line it gets as a
 * frame or the end. Both go through ParseLine, which has ReadLine fill m_text within a limit and
 * then parses it. m_line gives failures their line number; m_frame is the frame that the next line
 * is read against, and it moves on only when a line has been accepted.
 */
#include "app/RecordingReader.h"

#include <istream>

#include <fmt/format.h>

namespace app {

namespace {
template <class T>
engine::Result<T> Failure(std::string why)
{
    return engine::Result<T>::Failure(std::move(why));
}
} // namespace

std::string RecordingReader::Fail(const std::string& why) const
{
    return fmt::format("line {0}: {1}", m_line, why);
}

RecordingReader::LineRead RecordingReader::ReadLine(std::size_t limit)
{
    m_text.clear();
    // Counted before reading, so a failure on this line, even a missing one, names its number.
    ++m_line;
    // Read in pieces, so a line of 100 MB is refused after `limit` bytes instead of being held.
    char chunk[4096];
    while (true) {
        m_in.getline(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(m_in.gcount());
        if (m_in.bad())
            return LineRead::EndOfFile;
        // "abc" with a line feed gives got = 4 and keeps 3 bytes; "abc" at the end of the file
        // gives got = 3 and keeps them all.
        if (!m_in.fail()) {
            // A whole line (its line feed counted in gcount), or the last piece before the end.
            m_text.append(chunk, got > 0 && !m_in.eof() ? got - 1 : got);
            return m_text.size() > limit ? LineRead::TooLong : LineRead::Ok;
        }
        if (m_in.eof()) {
            // The file ends without a line feed: what was read is a line cut short.
            m_text.append(chunk, got);
            // Drops the fail bit but keeps the end-of-file bit, so another call finds the end
            // again.
            m_in.clear(std::ios::eofbit);
            return got == 0 && m_text.empty() ? LineRead::EndOfFile : LineRead::Ok;
        }
        // The piece filled up: more of the same line follows.
        m_text.append(chunk, got);
        // getline sets the fail bit when the piece fills up; left set, the next getline would read
        // nothing.
        m_in.clear();
        // Tested after each piece, so m_text passes the limit by less than one chunk. The rest of
        // the line may still be in the stream, so reading cannot resume after TooLong.
        if (m_text.size() > limit)
            return LineRead::TooLong;
    }
}

engine::Result<engine::JsonValue> RecordingReader::ParseLine(std::size_t limit, const char* missing)
{
    using R = engine::Result<engine::JsonValue>;
    switch (ReadLine(limit)) {
    case LineRead::EndOfFile:
        return R::Failure(Fail(missing));
    case LineRead::TooLong:
        return R::Failure(Fail(fmt::format("the line is longer than {0} bytes", limit)));
    case LineRead::Ok:
        break;
    }
    auto value = engine::JsonValue::Parse(m_text);
    if (!value) {
        // The parser counts lines within the text it was given: here always one.
        std::string why = value.Error();
        if (why.starts_with("line 1, "))
            why.erase(0, 8);
        return R::Failure(Fail("not a JSON line (" + why + ")"));
    }
    return value;
}

engine::Result<RecordingHeader> RecordingReader::ReadHeader()
{
    auto value = ParseLine(kMaxHeaderLine, "the file is empty");
    if (!value)
        return Failure<RecordingHeader>(value.Error());
    auto header = RecordingHeader::FromJson(*value);
    if (!header)
        return Failure<RecordingHeader>(Fail(header.Error()));
    return header;
}

engine::Result<RecordingReader::Item> RecordingReader::Next()
{
    // Nothing is read here, so the failure names the end line itself.
    if (m_ended)
        return Failure<Item>(Fail("nothing comes after the end line"));
    auto value = ParseLine(kMaxFrameLine,
                           "the recording ends without its end line: it was cut short (the game was killed, or "
                           "the file was truncated)");
    if (!value)
        return Failure<Item>(value.Error());
    if (value->IsObject() && value->Find("end"))
        return ReadEnd(*value);
    auto frame = FrameRecord::FromJson(*value, m_frame);
    if (!frame)
        return Failure<Item>(Fail(frame.Error()));
    m_frame = frame->frame;
    return Item(std::move(*frame));
}

engine::Result<RecordingReader::Item> RecordingReader::ReadEnd(const engine::JsonValue& value)
{
    const engine::JsonValue& end = *value.Find("end");
    // The sign is tested before the cast, since -1 would become a huge unsigned number. The end
    // may equal m_frame: a game can end on the last frame written.
    if (!end.IsInt() || end.AsInt() < 0 || static_cast<std::uint64_t>(end.AsInt()) < m_frame)
        return Failure<Item>(Fail(fmt::format("\"end\" is not a frame number from {0} on", m_frame)));
    const auto frame = static_cast<std::uint64_t>(end.AsInt());
    // The check above keeps this subtraction from wrapping below zero.
    if (frame - m_frame > FrameRecord::kMaxFrameGap)
        return Failure<Item>(Fail(fmt::format("the end comes {0} frames after the previous line; at most {1} may lie between",
                                              frame - m_frame, FrameRecord::kMaxFrameGap)));
    End result{frame, {}, {}};
    for (const auto& [key, member] : value.AsObject()) {
        if (key == "in") {
            if (auto error = FrameRecord::ReadInputs(member, result.inputs))
                return Failure<Item>(Fail(*error));
        } else if (key == "state") {
            if (!member.IsObject() && !member.IsNull())
                return Failure<Item>(Fail("\"state\" is not an object"));
            result.state = member;
        } else if (key != "end") {
            return Failure<Item>(Fail(fmt::format("\"{0}\" is not a part of the end line", key)));
        }
    }
    // Set only once every member has been accepted.
    m_ended = true;
    m_frame = frame;
    return Item(std::move(result));
}

} // namespace app
