/*
 * Turns the program's arguments into an Options value, or into one error text that says what is
 * wrong. Each argument is looked up by exact name in a table whose entries tell whether the option
 * needs a value and how to store it; the parser itself knows only how names and values are
 * written. Options that rule each other out are compared after the last argument has been stored.
 * The first problem found ends the parse, and the half-filled Options are then dropped. The help
 * text is written by hand beside the table, so a new option has to be added to both.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/NumberText.h"

namespace app {
namespace {

// One row of the option table. apply may write to the Options before it has judged the value, as
// --autoplay and --data-dir do; ParseCommandLine makes up for this by returning no Options at all
// when apply answers false.
struct Flag {
    bool takesValue;
    std::function<bool(Options&, const std::string&)> apply;  // false: the value is bad
};

// A number of seconds for the bot's timing: 0 to 5.
bool ParseSeconds(const std::string& text, double& out)
{
    // An empty optional means the text is no number. Both limits are allowed: "0" and "5" pass,
    // while "-0.1" and "5.1" are refused.
    const auto value = engine::ParseDouble(text);
    if (!value || *value < 0 || *value > 5)
        return false;
    // Written only after the checks, so a refused text leaves the caller's number as it was.
    out = *value;
    return true;
}

// "WxH": two whole numbers from WindowSize::kMin to kMax.
bool ParseWindowSize(const std::string& text, Options& o)
{
    // The digits must fill the whole range given. from_chars skips no blanks, takes no plus sign
    // and reports overflow through ec, and end == last refuses anything left over, such as the
    // "px" of "1080px". The size limits are included, so 64 and 16384 pass and 63 does not.
    const auto whole = [](const char* first, const char* last, int& out) {
        const auto [end, ec] = std::from_chars(first, last, out);
        return ec == std::errc{} && end == last && out >= WindowSize::kMin && out <= WindowSize::kMax;
    };
    // The first x splits the text: "1920x1080" gives "1920" and "1080". With "800x600x2" the
    // second part is "600x2", which fails because its number ends early. A missing number, as in
    // "x600", leaves an empty range, which from_chars refuses.
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    // Filled in locally because a width may parse before the height fails; the options receive
    // both numbers or neither.
    WindowSize size;
    if (!whole(text.data(), text.data() + x, size.width) || !whole(text.data() + x + 1, text.data() + text.size(), size.height))
        return false;
    o.windowSize = size;
    return true;
}

// The table is built at the first call and shared by all later ones, so references and iterators
// into it stay valid for the rest of the program's normal run. Entries without a value use the
// assignment itself as their result, which is true, so they cannot fail.
const std::map<std::string, Flag>& Flags()
{
    static const std::map<std::string, Flag> kFlags = {
        {"--headless", {false, [](Options& o, const std::string&) { return o.headless = true; }}},
        {"--help", {false, [](Options& o, const std::string&) { return o.help = true; }}},
        {"-h", {false, [](Options& o, const std::string&) { return o.help = true; }}},
        {"--version", {false, [](Options& o, const std::string&) { return o.version = true; }}},
        {"--fullscreen", {false, [](Options& o, const std::string&) { return o.fullscreen = true; }}},
        {"--data-dir", {true, [](Options& o, const std::string& v) { o.dataDir = v; return !v.empty(); }}},
        {"--resources", {true, [](Options& o, const std::string& v) { o.resourcesDir = v; return !v.empty(); }}},
        {"--script", {true, [](Options& o, const std::string& v) { o.script = v; return !v.empty(); }}},
        {"--autoplay", {true,
                        [](Options& o, const std::string& v) {
                            // A count must be a whole number above zero: "3" is taken, "0", "-2"
                            // and "3x" are refused. The count is stored before the test, which
                            // does no harm since a refusal discards the options.
                            int runs = 0;
                            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), runs);
                            o.autoplay = runs;
                            return ec == std::errc{} && end == v.data() + v.size() && runs > 0;
                        }}},
        {"--skill", {true, [](Options& o, const std::string& v) { return ParseSeconds(v, o.skill); }}},
        {"--reaction", {true, [](Options& o, const std::string& v) { return ParseSeconds(v, o.reaction); }}},
        {"--window-size", {true, [](Options& o, const std::string& v) { return ParseWindowSize(v, o); }}},
        {"--screenshot", {true, [](Options& o, const std::string& v) { o.screenshot = v; return !v.empty(); }}},
        {"--record", {true, [](Options& o, const std::string& v) { o.record = v; return !v.empty(); }}},
        {"--replay", {true, [](Options& o, const std::string& v) { o.replay = v; return !v.empty(); }}},
        {"--no-record", {false, [](Options& o, const std::string&) { return o.noRecord = true; }}},
        {"--seed", {true,
                    [](Options& o, const std::string& v) {
                        // The seed is unsigned, so from_chars refuses a minus sign, and a number
                        // beyond 64 bits comes back as an error in ec. Zero is a valid seed.
                        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
                        return ec == std::errc{} && end == v.data() + v.size();
                    }}},
    };
    return kFlags;
}

} // namespace

// Walks the arguments from left to right. When an option is repeated, the later value replaces the
// earlier one. --help and --version only set their flags here, so a mistake after them still makes
// the command line bad.
ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only the long form is split, and at the first equals sign: "--data-dir=/tmp/a=b" gives
        // the name "--data-dir" and the value "/tmp/a=b". A short "-h=1" stays whole and is then
        // unknown. "--script=" yields a value that is present but empty, which differs from having
        // no value.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.erase(eq);
        }
        // The name has to match in full, as abbreviations are not resolved. The message quotes the
        // argument as typed, including any value after the equals sign.
        const auto it = Flags().find(name);
        if (it == Flags().end())
            return {std::nullopt, "unknown option '" + args[i] + "'"};
        const Flag& flag = it->second;
        if (flag.takesValue && !value) {
            if (i + 1 >= args.size())
                return {std::nullopt, "option '" + name + "' needs a value"};
            // The next argument is taken as it stands, even when it begins with a dash; "--script
            // -" relies on this to name standard input. Advancing i keeps the loop from reading
            // the value again as an option.
            value = args[++i];
        } else if (!flag.takesValue && value) {
            return {std::nullopt, "option '" + name + "' takes no value"};
        }
        // Options without a value get an empty string here, which their functions ignore.
        if (!flag.apply(options, value.value_or("")))
            return {std::nullopt, "bad value '" + value.value_or("") + "' for option '" + name + "'"};
    }
    // A screenshot is read from the window's framebuffer; a headless run has none.
    if (options.headless && options.screenshot)
        return {std::nullopt, "--screenshot needs a window and cannot be used with --headless"};
    // Like the other checks on pairs, this one runs after the loop, so the result does not depend
    // on the order in which the two options were typed.
    if (options.record && options.noRecord)
        return {std::nullopt, "--record and --no-record cannot be used together"};
    // A replay is its own input: it takes no script, no bot and is not recorded again.
    if (options.replay && (options.script || options.autoplay || options.record))
        return {std::nullopt, "--replay cannot be used with --script, --autoplay or --record"};
    if (options.headless && options.fullscreen)
        return {std::nullopt, "--fullscreen needs a window and cannot be used with --headless"};
    // A headless run lays its user interface out as a 540x960 window, always.
    if (options.headless && options.windowSize)
        return {std::nullopt, "--window-size needs a window and cannot be used with --headless"};
    return {options, {}};
}

// Several numbers in this text repeat limits and defaults kept elsewhere: the 0 to 5 seconds of
// ParseSeconds, the 64 to 16384 of WindowSize and the default seed 1 of Options. A change to one
// of those needs the same change here.
std::string Usage()
{
    return "Usage: bladerow [options]\n"
           "\n"
           "Steer a row of blades through blocks of soap: hold to lower the row, release to raise it.\n"
           "\n"
           "Options:\n"
           "  --headless        run without a window or audio device, with a fixed frame time of 1/60 s\n"
           "  --data-dir DIR    keep saved progress and the log in DIR\n"
           "                    (default: $XDG_DATA_HOME/bladerow or ~/.local/share/bladerow)\n"
           "  --resources DIR   look for resources in DIR before the built-in ones\n"
           "  --seed N          seed of the random source (default 1)\n"
           "  --script FILE|-   run the automation script FILE (- reads standard input)\n"
           "  --autoplay RUNS   the bot plays RUNS runs (one JSON line each, then a summary);\n"
           "                    --headless without a script plays one such run; the summary\n"
           "                    gives each level's runs, wins and mean score, blades and gates\n"
           "  --skill SIGMA     the bot's timing noise: each press and release comes off by a\n"
           "                    seeded normal draw of deviation SIGMA seconds (0 to 5, default 0)\n"
           "  --reaction S      every press and release of the bot comes S seconds late (0 to 5)\n"
           "  --screenshot FILE write the window's frame as a PNG to FILE after the script (or after\n"
           "                    start-up without one), then exit; needs a window, so not with --headless\n"
           "  --record FILE     record the game to FILE (a window records to bladerow.replay in\n"
           "                    the data folder anyway, unless switched off in the settings)\n"
           "  --no-record       do not record the game\n"
           "  --replay FILE     play the recording FILE back (in a window at its pace, headless\n"
           "                    as fast as it goes) and print the state it ends in\n"
           "  --fullscreen      start in fullscreen; without it the window opens as it was left\n"
           "                    (size, place and fullscreen are remembered in the data folder)\n"
           "  --window-size WxH open the window W by H pixels (each from 64 to 16384, e.g. 1920x1080)\n"
           "                    instead of the remembered size; needs a window, so not with --headless\n"
           "  --version         print the version and exit\n"
           "  -h, --help        print this help and exit\n"
           "\n"
           "Controls:\n"
           "  hold the row      left mouse button, touch, Space, Up or W; gamepad A or right trigger\n"
           "  pause / back      Escape, P or gamepad Start (pauses a run, else closes the top window)\n"
           "  main button       Enter or gamepad A (start, next, restart, collect, resume)\n"
           "  fullscreen        F11 or Alt+Enter\n"
           "  debug overlay     F3\n"
           "A run pauses when the window loses the focus or is minimised.\n"
           "\n"
           "Script commands, one a line (# starts a comment): frames N, seconds S, state, quit,\n"
           "clock ISO-8601 (sets the device clock), press [x y], release [x y], hold S,\n"
           "key NAME down|up, pad BUTTON down|up, focus off|on,\n"
           "until STATE [max-seconds], click WINDOW/child/path, autopilot on|off, realtime on|off.\n"
           "Each command answers with one JSON line. Exit status: 0 when every command succeeded,\n"
           "1 when a command failed, 2 for a bad command line or an unknown or malformed command.\n";
}

} // namespace app
