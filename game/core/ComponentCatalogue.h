#pragma once

namespace game {

// Registers every component that the game's templates may name: the engine's (physics,
// rendering, demolition, animation, user interface) and the game's own. Called once at start-up,
// before the first template is built.
void RegisterAllComponents();

} // namespace game
