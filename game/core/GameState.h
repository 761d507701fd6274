#pragma once

#include <optional>
#include <string_view>

namespace game {

// The game's top-level states; each shows one window.
enum class GameState {
    None = 0,
    Loading = 1,
    Main = 2,
    Battle = 3,
    GameOver = 4,
};

// The number of names of GameState.
inline constexpr int kGameStateCount = 5;

// The state's name ("Battle"), or an empty text for a value outside the enumeration.
constexpr std::string_view GameStateName(GameState state)
{
    switch (state) {
    case GameState::None: return "None";
    case GameState::Loading: return "Loading";
    case GameState::Main: return "Main";
    case GameState::Battle: return "Battle";
    case GameState::GameOver: return "GameOver";
    }
    return {};
}

// The state of that name (exact spelling), or nothing.
constexpr std::optional<GameState> GameStateFromName(std::string_view name)
{
    for (int value = 0; value < kGameStateCount; ++value)
        if (GameStateName(static_cast<GameState>(value)) == name)
            return static_cast<GameState>(value);
    return std::nullopt;
}

} // namespace game
