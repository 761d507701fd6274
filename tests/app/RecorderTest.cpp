/*
 * Records frames of a World into a replay file and reads the file back to see what was written.
 * Tests queue events on the pointer and control inputs, each world.Tick() plays one frame with
 * them, and the Recorder writes a line for frames that have something to tell. Finish closes the
 * recording with the final state, and RecordingReader takes it apart again into header, frames and
 * end. Frames are numbered from 1, the first Tick after the fixture is set up. The last test uses
 * RecordingWriter by itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Recorder.h"
#include "app/RecordingReader.h"
#include "app/RecordingWriter.h"
#include "engine/core/World.h"
#include "engine/platform/ControlInput.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "tests/TestSupport.h"

namespace app {
namespace {

using Kind = RecordedInput::Kind;

class RecorderFixture : public ::testing::Test {
protected:
    RecorderFixture()
    {
        // The tests expect this size in the recorded header, although the header built below sets
        // no size itself.
        world.Services().Provide<engine::Screen>(std::make_unique<engine::Screen>()).SetSize(800, 600);
        pointer = &engine::PointerInput::Install(world);
        control = &engine::ControlInput::Install(world);
        auto writer = RecordingWriter::Create(file, false);
        EXPECT_TRUE(writer) << writer.Error();
        RecordingHeader header;
        header.version = "test";
        header.seed = 9;
        recorder = std::make_unique<Recorder>(world, std::move(*writer), std::move(header));
    }

    // What reading a recording gave: everything up to the end, or up to the first error, in which
    // case `error` is not empty.
    struct Read {
        RecordingHeader header;
        std::vector<FrameRecord> frames;
        RecordingReader::End end;
        std::string error;
    };

    // Ends the recording with a score of 4 as its state, then reads the file from the start. The
    // loop is left at the End item or at the first error, so the reader is not asked for anything
    // after either.
    Read Finish()
    {
        engine::JsonValue state = engine::JsonValue::MakeObject();
        state["score"] = 4;
        recorder->Finish(state);
        std::ifstream in(file);
        RecordingReader reader(in);
        Read read;
        auto header = reader.ReadHeader();
        if (!header) {
            read.error = header.Error();
            return read;
        }
        read.header = *header;
        while (true) {
            auto item = reader.Next();
            if (!item) {
                read.error = item.Error();
                return read;
            }
            if (auto* end = std::get_if<RecordingReader::End>(&*item)) {
                read.end = *end;
                return read;
            }
            // An item that is not the End has to be a frame; std::get would throw for anything
            // else.
            read.frames.push_back(std::get<FrameRecord>(*item));
        }
    }

    // The order of these members matters. `file` is built from `folder`, so the folder comes
    // first. Members are destroyed in reverse, so the recorder goes while the world it was given
    // still exists, and the folder is removed last.
    testing_support::TempFolder folder;
    std::filesystem::path file = folder.Path() / "game.replay";
    engine::World world;
    engine::PointerInput* pointer = nullptr;
    engine::ControlInput* control = nullptr;
    std::unique_ptr<Recorder> recorder;
};

TEST_F(RecorderFixture, WritesTheHeaderTheFramesWithSomethingToSayAndTheEnd)
{
    world.Tick();  // nothing happens: no line
    pointer->QueuePress({10, 20});
    world.Tick();
    world.Tick();
    recorder->Note(RecordedInput::Clock(1772352000000000000));
    pointer->QueueRelease({11, 21});
    world.Tick();
    // Noted after the last Tick, so there is no frame left to carry it; it is expected among the
    // inputs of the end.
    recorder->Note(RecordedInput::Resize(300, 200));
    const Read read = Finish();
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.header.seed, 9u);
    EXPECT_EQ(read.header.width, 800);
    EXPECT_EQ(read.header.height, 600);
    // Four ticks give two frames: the press falls in frame 2, the clock and the release in frame
    // 4, and frames 1 and 3 have no input and so no line.
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.frames[0].frame, 2u);
    EXPECT_EQ(read.frames[0].inputs, (std::vector{RecordedInput::Pointer(Kind::Down, {10, 20})}));
    EXPECT_EQ(read.frames[1].frame, 4u);
    // What was noted comes before the pointer's events of the frame.
    EXPECT_EQ(read.frames[1].inputs,
              (std::vector{RecordedInput::Clock(1772352000000000000), RecordedInput::Pointer(Kind::Up, {11, 21})}));
    EXPECT_EQ(read.end.frame, 4u);
    EXPECT_EQ(read.end.inputs, (std::vector{RecordedInput::Resize(300, 200)}));
    EXPECT_EQ(read.end.state.Find("score")->AsInt(), 4);
}

// The content's fingerprints, still being taken when recording starts, are in the header all the
// same, whether a frame or only the end wrote it.
TEST_F(RecorderFixture, ContentTakenMeanwhileIsInTheHeader)
{
    for (const bool framePlayed : {true, false}) {
        SCOPED_TRACE(framePlayed ? "after a frame" : "at the end");
        auto writer = RecordingWriter::Create(file, false);
        ASSERT_TRUE(writer) << writer.Error();
        // The task returns a fixed fingerprint instead of hashing real folders, so the expected
        // content is known.
        Recorder::ContentTask content([] { return ContentHash::Fingerprints{{"Prefab", "00000000000000ab"}}; });
        recorder = std::make_unique<Recorder>(world, std::move(*writer), RecordingHeader{}, std::move(content));
        if (framePlayed) {
            pointer->QueuePress({1, 2});
            world.Tick();
        }
        const Read read = Finish();
        ASSERT_EQ(read.error, "");
        EXPECT_EQ(read.header.content, (ContentHash::Fingerprints{{"Prefab", "00000000000000ab"}}));
    }
}

// Moves that another event follows are left out; what the pointer ends as is the same.
TEST_F(RecorderFixture, KeepsOnlyTheMovesThatMatter)
{
    // Of seven events three remain. The moves to 1, 3, 4 and 6 are each followed by another event
    // of the same frame; the move to 7 is the last one and decides where the pointer ends.
    pointer->QueueMove({1, 1});
    pointer->QueuePress({2, 2});
    pointer->QueueMove({3, 3});
    pointer->QueueMove({4, 4});
    pointer->QueueRelease({5, 5});
    pointer->QueueMove({6, 6});
    pointer->QueueMove({7, 7});
    world.Tick();
    const engine::Vector2 position = pointer->Position();
    const Read read = Finish();
    ASSERT_EQ(read.frames.size(), 1u);
    EXPECT_EQ(read.frames[0].inputs,
              (std::vector{RecordedInput::Pointer(Kind::Down, {2, 2}), RecordedInput::Pointer(Kind::Up, {5, 5}),
                           RecordedInput::Pointer(Kind::Move, {7, 7})}));
    // A second pointer, outside the world, gets just the three recorded events and must end in the
    // same place. Press and release fall in one frame, so both flags are set and nothing is held
    // afterwards.
    engine::PointerInput replayed;
    replayed.QueuePress({2, 2});
    replayed.QueueRelease({5, 5});
    replayed.QueueMove({7, 7});
    replayed.BeginFrame();
    EXPECT_EQ(replayed.Position(), position);
    EXPECT_TRUE(replayed.PressedThisFrame());
    EXPECT_TRUE(replayed.ReleasedThisFrame());
    EXPECT_FALSE(replayed.Held());
}

// Keys, pad buttons and focus are recorded as the control input applied them: what changed
// nothing (a key repeat) is left out.
TEST_F(RecorderFixture, RecordsTheControlInputAsApplied)
{
    control->QueueKey("Space", true);
    control->QueueKey("Space", true);
    control->QueuePad("a", true);
    // Losing the focus while Space is down adds no release to the record; the key-up queued for
    // the next frame is still recorded as a change.
    control->QueueFocus(false);
    world.Tick();
    control->QueueKey("Space", false);
    world.Tick();
    const Read read = Finish();
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.frames[0].inputs, (std::vector{RecordedInput::Key("Space", true), RecordedInput::Pad("a", true),
                                                  RecordedInput::Focus(false)}));
    EXPECT_EQ(read.frames[1].inputs, (std::vector{RecordedInput::Key("Space", false)}));
}

// A long idle stretch still names a frame now and then, so a reader can refuse huge jumps.
TEST_F(RecorderFixture, NamesAFrameAtLeastEveryGap)
{
    // Two full gaps and 10 ticks more. The frames at one and at two gaps get a line although
    // nothing happened in them, and the remaining 10 ticks show only in the frame number of the
    // end.
    const auto frames = static_cast<int>(FrameRecord::kMaxFrameGap * 2 + 10);
    for (int i = 0; i < frames; ++i)
        world.Tick();
    const Read read = Finish();
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.frames[0].frame, FrameRecord::kMaxFrameGap);
    EXPECT_EQ(read.frames[1].frame, FrameRecord::kMaxFrameGap * 2);
    EXPECT_EQ(read.end.frame, static_cast<std::uint64_t>(frames));
}

TEST_F(RecorderFixture, NothingIsRecordedAfterTheEnd)
{
    world.Tick();
    recorder->Finish(engine::JsonValue::MakeObject());
    pointer->QueuePress({1, 1});
    world.Tick();
    recorder->Finish(engine::JsonValue::MakeObject());
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two lines are the header and the end. The idle tick, the press made after the end and the
    // second Finish add nothing.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

TEST(RecordingWriter, WritesOnFlushAndKeepsThePreviousFile)
{
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "bladerow.replay";
    {
        // The inner scope destroys this writer without a Flush; its line must be in the file all
        // the same when the next Create sets that file aside.
        auto writer = RecordingWriter::Create(file, true);
        ASSERT_TRUE(writer);
        (*writer)->WriteLine("first");
    }
    // With `true` an existing file is kept under its name with ".1" added, and the new recording
    // starts empty.
    auto writer = RecordingWriter::Create(file, true);
    ASSERT_TRUE(writer);
    (*writer)->WriteLine("second");
    EXPECT_EQ(testing_support::ReadFile(file), "");  // buffered
    (*writer)->Flush();
    EXPECT_EQ(testing_support::ReadFile(file), "second\n");
    EXPECT_EQ(testing_support::ReadFile(folder.Path() / "bladerow.replay.1"), "first\n");
    // Create does not make missing folders; it fails, and the result tests as false.
    EXPECT_FALSE(RecordingWriter::Create(folder.Path() / "no" / "such" / "folder", false));
}

} // namespace
} // namespace app
