/*
 * Turns a running game into recording lines, one frame at a time. A hook in the world's input
 * stage calls RecordFrame, which gathers the noted inputs, then the pointer's events, then the
 * control input's, into m_frame and passes the line to the writer. The header waits for the first
 * frame or for Finish, whichever comes first. m_lastWritten ties the lines together: it decides
 * when a quiet frame still needs one. Once Finish has run, further frames and notes are ignored.
 */
#include "app/Recorder.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/ControlInput.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"

namespace app {

Recorder::Recorder(engine::World& world, std::unique_ptr<RecordingWriter> writer, RecordingHeader header,
                   std::optional<ContentTask> content)
    : m_world(world), m_writer(std::move(writer)), m_header(std::move(header)), m_content(std::move(content))
{
    m_hook = m_world.AddStageHook(engine::FrameStage::Input, [this] { RecordFrame(); });
}

Recorder::~Recorder()
{
    // The hook's lambda holds `this`, so a later input stage would call into a destroyed recorder
    // if it stayed. The world must outlive the recorder for this call.
    m_world.RemoveStageHook(m_hook);
}

void Recorder::Note(const RecordedInput& input)
{
    if (!m_finished)
        m_noted.push_back(input);
}

void Recorder::WriteHeader()
{
    // Without a screen service the default size stands in, because the header reader refuses a
    // width or height of 0.
    if (const auto* screen = m_world.Services().Get<engine::Screen>()) {
        m_header.width = screen->Width();
        m_header.height = screen->Height();
    } else {
        m_header.width = engine::Screen::kDefaultWidth;
        m_header.height = engine::Screen::kDefaultHeight;
    }
    if (m_content) {
        m_header.content = m_content->Take();
        m_content.reset();
    }
    m_writer->WriteLine(m_header.ToLine());
    m_headerWritten = true;
}

void Recorder::AddPointerEvents()
{
    const engine::PointerInput* pointer = m_world.Services().Get<engine::PointerInput>();
    if (!pointer)
        return;
    using Type = engine::PointerInput::EventType;
    const auto& events = pointer->FrameEvents();
    // Moves A and B, a press at C and a move to D are kept as down C, move D.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& event = events[i];
        // A move followed by any event changes nothing the next one does not set again.
        if (event.type == Type::Move && i + 1 < events.size())
            continue;
        const auto kind = event.type == Type::Press     ? RecordedInput::Kind::Down
                          : event.type == Type::Release ? RecordedInput::Kind::Up
                                                        : RecordedInput::Kind::Move;
        m_frame.inputs.push_back(RecordedInput::Pointer(kind, event.position));
    }
}

void Recorder::AddControlEvents()
{
    const engine::ControlInput* control = m_world.Services().Get<engine::ControlInput>();
    if (!control)
        return;
    using Device = engine::ControlInput::Device;
    for (const auto& event : control->FrameEvents()) {
        switch (event.device) {
        case Device::Keyboard:
            m_frame.inputs.push_back(RecordedInput::Key(event.name, event.down));
            break;
        case Device::Gamepad:
            m_frame.inputs.push_back(RecordedInput::Pad(event.name, event.down));
            break;
        case Device::Focus:
            m_frame.inputs.push_back(RecordedInput::Focus(event.down));
            break;
        }
    }
}

void Recorder::RecordFrame()
{
    if (m_finished)
        return;
    if (!m_headerWritten)
        WriteHeader();
    const engine::Time& time = m_world.GetTime();
    m_frame.frame = time.FrameCount();
    m_frame.SetDuration(time.UnscaledDeltaTimeExact(), m_header.step);
    // m_frame.inputs is empty here, so the swap hands m_noted an empty vector to fill. Noted
    // inputs thus stand before the frame's own events.
    m_frame.inputs.swap(m_noted);
    m_noted.clear();
    AddPointerEvents();
    AddControlEvents();
    // A quiet frame gets no line until the gap reaches kMaxFrameGap.
    if (m_frame.HasSomethingToSay() || m_frame.frame - m_lastWritten >= FrameRecord::kMaxFrameGap) {
        m_line.clear();
        // The flag is true when frames were skipped: after a line for frame 10 it is false for
        // frame 11 and true for 13.
        m_frame.AppendLine(m_line, m_frame.frame != m_lastWritten + 1);
        m_writer->WriteLine(m_line);
        m_lastWritten = m_frame.frame;
    }
    m_frame.inputs.clear();
    // Runs on quiet frames too, so earlier lines do not wait in the buffer for the next input.
    m_writer->FlushIfDue();
}

void Recorder::Finish(const engine::JsonValue& finalState)
{
    if (m_finished)
        return;
    // A game that ends before its first frame still needs the header as its first line.
    if (!m_headerWritten)
        WriteHeader();
    // Inputs after the last frame (a driver's click before it quits) still changed the state.
    m_line = fmt::format("{{\"end\":{}", m_world.GetTime().FrameCount());
    if (!m_noted.empty()) {
        m_line += ",\"in\":";
        FrameRecord::AppendInputs(m_line, m_noted);
    }
    m_line += ",\"state\":";
    finalState.DumpTo(m_line);
    m_line += '}';
    m_writer->WriteLine(m_line);
    m_writer->Flush();
    m_finished = true;
}

} // namespace app
