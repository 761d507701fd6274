#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <utility>

#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"

namespace engine {

class JsonValue;

// The default sink: appends one JSON object a line to a file (analytics.jsonl in the data
// folder), each with the UTC time of the report:
//   {"time":"2027-03-01T08:30:00.250Z","event":"runStarted","level":"7"}
//   {"time":"2027-03-01T08:31:10.000Z","event":"levelCompleted","level":7}
// A report that cannot be written is an error line; the game goes on.
class JsonLinesAnalytics final : public Analytics {
public:
    // Where the time of a report comes from: the program passes one that reads the world's
    // device clock at each report, so a clock replaced or set later is followed.
    using Now = std::function<Clock::TimePoint()>;

    explicit JsonLinesAnalytics(std::filesystem::path file, Now now = [] { return SystemNow(); })
        : m_file(std::move(file)), m_now(std::move(now))
    {
    }

    void RunStarted(std::string_view level) override;
    void LevelCompleted(int level) override;

    const std::filesystem::path& File() const { return m_file; }

private:
    JsonValue Line(std::string_view event) const;
    // Appends the line; false after an error line.
    bool Append(const JsonValue& line) const;

    std::filesystem::path m_file;
    Now m_now;
};

} // namespace engine
