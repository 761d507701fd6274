#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Whether a Fracture may break. None forbids it (a row that has crossed the finish line, say).
enum class DemolitionType { None, Runtime };

// "none" and "runtime", for templates.
std::string_view DemolitionTypeName(DemolitionType type);
std::optional<DemolitionType> ParseDemolitionType(std::string_view name);

} // namespace engine
