#pragma once

#include <string_view>

namespace engine {

// Where the game reports how it is played.
class Analytics {
public:
    virtual ~Analytics() = default;
    // A run started on the level of that text.
    virtual void RunStarted(std::string_view level) = 0;
    // A level was completed.
    virtual void LevelCompleted(int level) = 0;
};

} // namespace engine
