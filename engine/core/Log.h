#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The one logger of the process: information, warning and error lines, to stderr and, once a
// data folder is known, to its log file. Texts use numbered placeholders: "{0} of {1}".
class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view text);

    // Starts the log file "bladerow.log" in `folder` afresh; the previous one is kept as
    // "bladerow.log.1". `firstLine`, when given, is its first information line; the lines
    // written before any log file was opened follow it. Returns false (and says why on stderr)
    // when the file cannot be made.
    static bool OpenFile(const std::filesystem::path& folder, std::string_view firstLine = {});
    static void CloseFile();
    // Lines below `level` are not written to stderr (the file keeps every line).
    static void SetConsoleLevel(LogLevel level);

    using Listener = std::function<void(const LogLine&)>;
    // Adds a listener that sees every line, on the thread that writes it; returns its id for
    // RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Records every line written while it exists; for tests.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    const std::vector<LogLine>& Lines() const { return m_lines; }
    // True when a line of that level contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    // The texts of the lines of that level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<LogLine> m_lines;
    int m_id;
};

} // namespace engine
