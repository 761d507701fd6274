#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandReply.h"
#include "engine/routine/Task.h"

namespace app {

// Runs an automation script: one command a line, "#" starts a comment line. Every command
// answers with one JSON line {"cmd":..., "ok":...}. A failed command lets the script go on; an
// unknown or malformed one stops it at once. A command that takes frames is a task: it hands
// back to the script's driver between them.
class ScriptDriver {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<CommandReply(const Args& args)>;
    using FramesHandler = std::function<engine::Task<CommandReply>(const Args& args)>;

    explicit ScriptDriver(std::ostream& out);

    // Adds a command; later capabilities add theirs.
    void Register(std::string name, Handler handler);
    void Register(std::string name, FramesHandler handler);

    // Runs every line of `in` until the end, `quit` or a malformed command; ends with the exit
    // status: 0 all went well, 1 a command failed, 2 a command was unknown or malformed.
    engine::Task<int> Run(std::istream& in);

    enum class Outcome { Continue, Quit, Abort };
    engine::Task<Outcome> RunLine(std::string_view line);
    int ExitStatus() const;

    // The JSON line (without its line feed) that answers command `cmd`.
    static std::string ReplyLine(const std::string& cmd, const CommandReply& reply);

    // Argument helpers for handlers: the value, or nothing when the text is not a number.
    static std::optional<long long> ParseInteger(std::string_view text);
    static std::optional<double> ParseNumber(std::string_view text);
    // The longest one command may run: a day of game time, at 60 frames a second.
    static constexpr double kMaxSeconds = 24.0 * 60 * 60;
    static constexpr long long kMaxFrames = 24LL * 60 * 60 * 60;
    // A number of seconds from 0 to kMaxSeconds, or nothing.
    static std::optional<double> ParseSeconds(std::string_view text);
    // A whole number of frames from 0 to kMaxFrames, or nothing.
    static std::optional<long long> ParseFrames(std::string_view text);

private:
    void Reply(const std::string& cmd, const CommandReply& reply);
    // The reply to a command the script stops at.
    Outcome Abort(const std::string& cmd, const CommandReply& reply);

    std::ostream& m_out;
    std::map<std::string, FramesHandler, std::less<>> m_handlers;
    bool m_anyFailed = false;
    bool m_aborted = false;
};

} // namespace app
