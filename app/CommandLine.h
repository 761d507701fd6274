#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A window's size in pixels, as --window-size gives it.
struct WindowSize {
    static constexpr int kMin = 64;
    static constexpr int kMax = 16384;
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// What the command line asks for.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> resourcesDir;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<int> autoplay;        // runs for the bot to play
    std::optional<std::string> screenshot;  // a PNG file written from the window after the script
    double skill = 0;     // the bot's timing noise (deviation in seconds); 0 plays on the beat
    double reaction = 0;  // seconds every switch of the bot comes late
    std::optional<WindowSize> windowSize;   // the size the window opens at
    std::uint64_t seed = 1;
};

struct ParseResult {
    std::optional<Options> options;  // empty when the command line is bad
    std::string error;               // why, when it is bad
};

// Parses the arguments after the program name.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string Usage();

} // namespace app
