#pragma once

#include "engine/platform/Analytics.h"

namespace engine {

// Reports that go nowhere: for a replay, which must not count a run twice.
class NullAnalytics final : public Analytics {
public:
    void RunStarted(std::string_view) override {}
    void LevelCompleted(int) override {}
};

} // namespace engine
