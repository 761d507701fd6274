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
    m_handlers[std::move(name)] = std::move(handler);
}

int ScriptDriver::Run(std::istream& in)
{
    // A byte-order mark, as some editors write at the start of a UTF-8 file, is not a command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string line;
    for (bool first = true; std::getline(in, line); first = false) {
        const std::string_view text = first && line.starts_with(kByteOrderMark)
                                          ? std::string_view(line).substr(kByteOrderMark.size())
                                          : std::string_view(line);
        if (RunLine(text) != Outcome::Continue)
            break;
    }
    return ExitStatus();
}

ScriptDriver::Outcome ScriptDriver::RunLine(std::string_view line)
{
    std::istringstream words{std::string(line)};
    std::string cmd;
    if (!(words >> cmd) || cmd.starts_with('#'))
        return Outcome::Continue;  // blank line or comment
    Args args;
    for (std::string word; words >> word;)
        args.push_back(word);

    if (cmd == "quit") {
        if (!args.empty()) {
            Reply(cmd, CommandReply::Malformed("quit takes no arguments"));
            m_aborted = true;
            return Outcome::Abort;
        }
        Reply(cmd, CommandReply::Ok());
        return Outcome::Quit;
    }
    const auto it = m_handlers.find(cmd);
    const CommandReply reply =
        it == m_handlers.end() ? CommandReply::Malformed("unknown command '" + cmd + "'") : it->second(args);
    Reply(cmd, reply);
    if (reply.kind == CommandReply::Kind::Malformed) {
        m_aborted = true;
        return Outcome::Abort;
    }
    if (reply.kind == CommandReply::Kind::Failed)
        m_anyFailed = true;
    return Outcome::Continue;
}

int ScriptDriver::ExitStatus() const
{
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
    for (const auto& [key, value] : reply.fields.AsObject())
        out[key] = value;
    return out.Dump();
}

std::optional<long long> ScriptDriver::ParseInteger(std::string_view text)
{
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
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
    if (!value || *value < 0 || *value > kMaxFrames)
        return std::nullopt;
    return value;
}

std::optional<double> ScriptDriver::ParseNumber(std::string_view text)
{
    return engine::ParseDouble(text);
}

} // namespace app
