#include "engine/platform/JsonLinesAnalytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTimeText.h"

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

void JsonLinesAnalytics::RunStarted(std::string_view level)
{
    JsonValue line = Line("runStarted");
    line["level"] = level;
    Append(line);
}

void JsonLinesAnalytics::LevelCompleted(int level)
{
    JsonValue line = Line("levelCompleted");
    line["level"] = level;
    Append(line);
}

JsonValue JsonLinesAnalytics::Line(std::string_view event) const
{
    JsonValue line = JsonValue::MakeObject();
    line["time"] = DateTimeText::FormatIso8601Utc(m_now());
    line["event"] = event;
    return line;
}

bool JsonLinesAnalytics::Append(const JsonValue& line) const
{
    const std::string text = line.Dump() + "\n";
    // Opened for each report: reports are rare, and a line is never left half in a buffer.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(m_file.c_str(), "a"));
    int error = errno;
    bool written = false;
    if (file) {
        written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
        error = errno;
        // The data reach the file at fclose; a failure there is a lost report too.
        if (std::fclose(file.release()) != 0 && written) {
            written = false;
            error = errno;
        }
    }
    if (!written)
        Log::Error("Could not write the analytics report to {0}: {1}", m_file.string(), std::strerror(error));
    return written;
}

} // namespace engine
