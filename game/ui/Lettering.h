#pragma once

#include <array>
#include <string_view>

namespace game {

// The typefaces of the game's lettering, as fontconfig patterns, the main face first: bold
// throughout, as casual games letter, with the regular face for what the bold one lacks. Whatever
// measures text as the game draws it loads these.
inline constexpr std::array<std::string_view, 2> kLetteringFaces{"DejaVu Sans:bold", "DejaVu Sans"};

} // namespace game
