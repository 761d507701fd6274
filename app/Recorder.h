#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ContentHash.h"
#include "app/FrameRecord.h"
#include "app/RecordedInput.h"
#include "app/RecordingHeader.h"
#include "app/RecordingWriter.h"
#include "engine/core/BackgroundTask.h"
#include "engine/core/JsonValue.h"

namespace engine {
class World;
}

namespace app {

// Records a game as it is played: in the world's input stage (after the pointer and the control
// input have taken their events) it writes the frame's time, the inputs noted since the last
// frame and the pointer's and control input's events of the frame. The header goes out with the first frame, when the window has its size.
// Consecutive pointer moves are kept only as the last one: the pointer ends where it would have.
class Recorder {
public:
    // Hooks into `world`'s input stage, so it must come after the pointer and the control input
    // are installed there; the header's window size is filled in at the first frame, and so is its
    // content when `content` is still being taken (hashing the content costs a start a few ms).
    using ContentTask = engine::BackgroundTask<ContentHash::Fingerprints>;
    Recorder(engine::World& world, std::unique_ptr<RecordingWriter> writer, RecordingHeader header,
             std::optional<ContentTask> content = std::nullopt);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder();

    // An input that is not the pointer's, for the next frame.
    void Note(const RecordedInput& input);
    // Writes the end line with the state the game ended in, and stops recording.
    void Finish(const engine::JsonValue& finalState);
    bool Finished() const { return m_finished; }
    const std::filesystem::path& File() const { return m_writer->File(); }

private:
    void RecordFrame();
    void AddPointerEvents();
    void AddControlEvents();
    void WriteHeader();

    engine::World& m_world;
    std::unique_ptr<RecordingWriter> m_writer;
    RecordingHeader m_header;
    std::optional<ContentTask> m_content;
    int m_hook = 0;
    bool m_headerWritten = false;
    bool m_finished = false;
    std::vector<RecordedInput> m_noted;
    FrameRecord m_frame;           // reused: its vector keeps its capacity
    std::string m_line;            // reused
    std::uint64_t m_lastWritten = 0;  // the frame of the last line
};

} // namespace app
