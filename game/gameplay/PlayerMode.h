#pragma once

#include <string_view>

namespace game {

// The modes of the blade row in a run.
enum class PlayerMode {
    run = 0,    // drives forward along the road under touch control
    bonus = 1,  // past the finish line: rises straight up through the gates
    stop = 2,   // stopped; the score is final
};

// "run", "bonus", "stop".
constexpr std::string_view ToString(PlayerMode mode)
{
    switch (mode) {
    case PlayerMode::run: return "run";
    case PlayerMode::bonus: return "bonus";
    case PlayerMode::stop: return "stop";
    }
    return "run";
}

} // namespace game
