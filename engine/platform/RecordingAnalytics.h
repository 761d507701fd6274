/*
 * Each call appends a Report tagged with its kind, and a test can compare Reports() with the list
 * it expects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Analytics.h"

namespace engine {

// Keeps every report, in order: for tests.
class RecordingAnalytics final : public Analytics {
public:
    enum class Kind { RunStarted, LevelCompleted };
    // The field of the other kind keeps its default, so == can compare whole reports: level 7
    // completed is {LevelCompleted, "", 7}.
    struct Report {
        Kind kind;
        std::string level;  // RunStarted
        int number = 0;     // LevelCompleted
        friend bool operator==(const Report&, const Report&) = default;
    };

    void RunStarted(std::string_view level) override { m_reports.push_back({Kind::RunStarted, std::string(level), 0}); }
    void LevelCompleted(int level) override { m_reports.push_back({Kind::LevelCompleted, {}, level}); }

    const std::vector<Report>& Reports() const { return m_reports; }

private:
    std::vector<Report> m_reports;
};

} // namespace engine
