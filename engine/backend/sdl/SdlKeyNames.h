#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The name the window gives a key ("Space", "Return", "Left Alt"), from any spelling of it
// ("space", "return"); nothing for a name that is no key. Needs no display.
std::optional<std::string> CanonicalKeyName(std::string_view name);

} // namespace engine
