/*
 * Saves and loads a window placement through a real file in a temporary folder. Load gives nullopt
 * both when nothing was saved yet and when the file cannot be used, and in the second case it also
 * logs one warning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/WindowPlaceFile.h"
#include "engine/core/Log.h"
#include "tests/TestSupport.h"

namespace app {
namespace {

class WindowPlace : public ::testing::Test {
protected:
    testing_support::TempFolder m_folder;
    std::filesystem::path File() const { return m_folder.Path() / WindowPlaceFile::kFileName; }
    void Write(const std::string& text) const { std::ofstream(File()) << text; }
};

TEST_F(WindowPlace, RoundTripsAndIsEmptyBeforeTheFirstSave)
{
    const WindowPlaceFile file(File());
    EXPECT_EQ(file.Load(), std::nullopt);
    // The negative x has to survive the trip: a window on a screen left of the main one has such a
    // position.
    const engine::WindowPlacement place{-1200, 40, 800, 600, true};
    ASSERT_TRUE(file.Save(place));
    EXPECT_EQ(file.Load(), place);
}

TEST_F(WindowPlace, ADamagedOrSenselessFileGivesTheDefaultWithAWarning)
{
    // In turn: no JSON, no object, a zero width, a height out of range, a missing "fullscreen",
    // and a string for a number.
    for (const char* text : {"not json", "[]", R"({"x":0,"y":0,"width":0,"height":600,"fullscreen":false})",
                             R"({"x":0,"y":0,"width":800,"height":99999,"fullscreen":false})",
                             R"({"x":0,"y":0,"width":800,"height":600})",
                             R"({"x":"0","y":0,"width":800,"height":600,"fullscreen":false})"}) {
        Write(text);
        engine::LogCapture log;
        EXPECT_EQ(WindowPlaceFile(File()).Load(), std::nullopt) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << text;
    }
}

} // namespace
} // namespace app
