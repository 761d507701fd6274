/*
 * Runs a script by reading it line by line, splitting each line into a command word and its
 * arguments, and awaiting the handler found in one map. Plain and frame-taking handlers are stored
 * in the same form, so both follow one path. RunLine's Outcome tells Run whether to read on, while
 * failures and aborts are kept in two flags from which the exit status is worked out at the end.
 */
#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/NumberText.h"

namespace app {

ScriptDriver::ScriptDriver(std::ostream& out) : m_out(out) {}

void ScriptDriver::Register(std::string name, Handler handler)
{
    // Wraps a plain handler in a coroutine so that RunLine can await every entry alike. The
    // coroutine reads `handler` from the closure held in the map, so an entry must not be replaced
    // while its task is running.
    m_handlers[std::move(name)] = [handler = std::move(handler)](const Args& args) -> engine::Task<CommandReply> {
        co_return handler(args);
    };
}

void ScriptDriver::Register(std::string name, FramesHandler handler)
{
    m_handlers[std::move(name)] = std::move(handler);
}

engine::Task<int> ScriptDriver::Run(std::istream& in)
{
    // A byte-order mark, as some editors write at the start of a UTF-8 file, is not a command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string line;
    for (bool first = true; std::getline(in, line); first = false) {
        const std::string_view text = first && line.starts_with(kByteOrderMark)
                                          ? std::string_view(line).substr(kByteOrderMark.size())
                                          : std::string_view(line);
        if (co_await RunLine(text) != Outcome::Continue)
            break;
    }
    // The end of the input, `quit` and an abort all come here, so a `quit` after a failed command
    // still ends with 1.
    co_return ExitStatus();
}

// The line is copied first: a caller's text need not outlive the frames the command takes.
engine::Task<ScriptDriver::Outcome> ScriptDriver::RunLine(std::string_view line)
{
    std::istringstream words{std::string(line)};
    std::string cmd;
    if (!(words >> cmd) || cmd.starts_with('#'))
        co_return Outcome::Continue;  // blank line or comment
    Args args;
    for (std::string word; words >> word;)
        args.push_back(word);

    if (cmd == "quit") {
        if (!args.empty())
            co_return Abort(cmd, CommandReply::Malformed("quit takes no arguments"));
        Reply(cmd, CommandReply::Ok());
        co_return Outcome::Quit;
    }
    const auto it = m_handlers.find(cmd);
    if (it == m_handlers.end())
        co_return Abort(cmd, CommandReply::Malformed("unknown command '" + cmd + "'"));
    // The handler gets `args` by reference; it lives in this coroutine's frame and so lasts
    // through all the frames the command takes.
    const CommandReply reply = co_await it->second(args);
    if (reply.kind == CommandReply::Kind::Malformed)
        co_return Abort(cmd, reply);
    Reply(cmd, reply);
    if (reply.kind == CommandReply::Kind::Failed)
        m_anyFailed = true;
    co_return Outcome::Continue;
}

ScriptDriver::Outcome ScriptDriver::Abort(const std::string& cmd, const CommandReply& reply)
{
    Reply(cmd, reply);
    m_aborted = true;
    return Outcome::Abort;
}

int ScriptDriver::ExitStatus() const
{
    // An abort outranks a failure: a failed command followed by an unknown one ends with 2, not 1.
    if (m_aborted)
        return 2;
    return m_anyFailed ? 1 : 0;
}

void ScriptDriver::Reply(const std::string& cmd, const CommandReply& reply)
{
    m_out << ReplyLine(cmd, reply) << '\n' << std::flush;
}

std::string ScriptDriver::ReplyLine(const std::string& cmd, const CommandReply& reply)
{
    engine::JsonValue out = engine::JsonValue::MakeObject();
    out["cmd"] = cmd;
    out["ok"] = reply.kind == CommandReply::Kind::Ok;
    if (reply.kind != CommandReply::Kind::Ok)
        out["error"] = reply.error;
    // Fields go in last, so a handler's field named cmd, ok or error would replace the value set
    // above.
    for (const auto& [key, value] : reply.fields.AsObject())
        out[key] = value;
    return out.Dump();
}

std::optional<long long> ScriptDriver::ParseInteger(std::string_view text)
{
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" gives 12, but "12x" stops at the x and gives nothing,
    // as do empty text and a number too big for long long.
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ScriptDriver::ParseSeconds(std::string_view text)
{
    const auto value = ParseNumber(text);
    if (!value || *value < 0 || *value > kMaxSeconds)
        return std::nullopt;
    return value;
}

std::optional<long long> ScriptDriver::ParseFrames(std::string_view text)
{
    const auto value = ParseInteger(text);
    // Both ends are allowed: 5184000 passes, 5184001 does not.
    if (!value || *value < 0 || *value > kMaxFrames)
        return std::nullopt;
    return value;
}

std::optional<double> ScriptDriver::ParseNumber(std::string_view text)
{
    return engine::ParseDouble(text);
}

} // namespace app
