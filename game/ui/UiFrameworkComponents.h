#pragma once

namespace game {

// Registers the window framework's components for templates: "WindowInfo", "UIRootTwoD",
// "AnimText", the window classes ("MainWindow", "BattleWindow", ..., "ShopWindow", "SignWindow"),
// the list layout "ListGrid", the entry looks "ShopItemLook" and "SignDayLook", and the window
// control panels "PausePanel" and "SettingPanel". Call once at start-up.
// "AnimText" reads its label fields (text, fontSize, ...) through whatever "Text" reader is
// registered when a template is read.
void RegisterUiFrameworkComponents();

} // namespace game
