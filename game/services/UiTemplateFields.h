#pragma once

namespace game {

// Registers the user-interface components for window templates: the engine's
// (engine::RegisterUiComponents), with Image reading one more field, "sprite": "atlas/sprite"
// loaded through LocalAssetMgr::Load_UISprite (null: no sprite). Call once at start-up, before
// the first window template is built; calling it again changes nothing.
void RegisterUiComponents();

} // namespace game
