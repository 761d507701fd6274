#pragma once

namespace game {

// Registers the window framework's components for templates: "WindowInfo", "UIRootTwoD",
// "AnimText" and the window classes ("MainWindow", "BattleWindow", ...). Call once at start-up,
// after the engine's user-interface components are registered ("AnimText" reads its label
// fields through the registered "Text" reader).
void RegisterUiFrameworkComponents();

} // namespace game
