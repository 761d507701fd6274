#pragma once

namespace game {

// Registers the window framework's components for templates: "WindowInfo", "UIRootTwoD",
// "AnimText" and the window classes ("MainWindow", "BattleWindow", ...). Call once at start-up.
// "AnimText" reads its label fields (text, fontSize, ...) through whatever "Text" reader is
// registered when a template is read.
void RegisterUiFrameworkComponents();

} // namespace game
