#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";
constexpr std::size_t kMaxEarlyLines = 200;

spdlog::level::level_enum ToSpd(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::err;
}

// The process-wide sinks behind the static interface. Any thread may write a line (worker
// threads report their failures), so every entry point holds the lock; it is recursive because
// opening the file writes its first line, and a listener may write one.
struct LogState {
    std::recursive_mutex lock;
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
    spdlog::logger logger{"bladerow", console};
    std::map<int, Log::Listener> listeners;
    int nextListener = 0;
    // Lines written before the first log file was opened, for that file; bounded, as a process
    // that never opens one (a test) should not grow.
    std::vector<LogLine> early;
    bool fileEverOpened = false;

    LogState()
    {
        console->set_pattern(kPattern);
        logger.set_level(spdlog::level::trace);
        logger.flush_on(spdlog::level::trace);
    }
};

LogState& State()
{
    static LogState s_state;
    return s_state;
}

} // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& state = State();
    const std::lock_guard guard(state.lock);
    state.logger.log(ToSpd(level), "{}", text);
    if (!state.fileEverOpened && state.early.size() < kMaxEarlyLines)
        state.early.push_back({level, std::string(text)});
    if (!state.listeners.empty()) {
        const LogLine line{level, std::string(text)};
        // Copy so that a listener may remove itself.
        const auto listeners = state.listeners;
        for (const auto& [id, listener] : listeners)
            listener(line);
    }
}

bool Log::OpenFile(const std::filesystem::path& folder, std::string_view firstLine)
{
    CloseFile();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto path = folder / "bladerow.log";
    if (std::filesystem::exists(path, ec))
        std::filesystem::rename(path, folder / "bladerow.log.1", ec);
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), true);
        sink->set_pattern(kPattern);
        LogState& state = State();
        const std::lock_guard guard(state.lock);
        // The lines from before the first file existed follow the first line there; the
        // console has shown them already.
        spdlog::logger fileOnly("bladerow", sink);
        fileOnly.set_level(spdlog::level::trace);
        if (!firstLine.empty())
            fileOnly.log(spdlog::level::info, "{}", firstLine);
        for (const LogLine& line : state.early)
            fileOnly.log(ToSpd(line.level), "{}", line.text);
        fileOnly.flush();
        state.early = {};
        state.fileEverOpened = true;
        if (!firstLine.empty())
            Write(LogLevel::Info, firstLine);  // to the console and the listeners, not yet the file
        state.file = sink;
        state.logger.sinks().push_back(sink);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        Error("Cannot open the log file {0}: {1}", path.string(), e.what());
        return false;
    }
}

void Log::CloseFile()
{
    LogState& state = State();
    const std::lock_guard guard(state.lock);
    if (!state.file)
        return;
    auto& sinks = state.logger.sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), state.file), sinks.end());
    state.file.reset();
}

void Log::SetConsoleLevel(LogLevel level)
{
    State().console->set_level(ToSpd(level));
}

int Log::AddListener(Listener listener)
{
    LogState& state = State();
    const std::lock_guard guard(state.lock);
    const int id = ++state.nextListener;
    state.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id)
{
    LogState& state = State();
    const std::lock_guard guard(state.lock);
    state.listeners.erase(id);
}

LogCapture::LogCapture() : m_id(Log::AddListener([this](const LogLine& line) { m_lines.push_back(line); }))
{
}

LogCapture::~LogCapture()
{
    Log::RemoveListener(m_id);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const
{
    return static_cast<int>(
        std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const
{
    std::vector<std::string> texts;
    for (const LogLine& line : m_lines)
        if (line.level == level)
            texts.push_back(line.text);
    return texts;
}

} // namespace engine
