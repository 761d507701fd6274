/*
 * Converts demolition types to their template names and back.
 */
#include "engine/demolition/DemolitionType.h"

namespace engine {

std::string_view DemolitionTypeName(DemolitionType type)
{
    return type == DemolitionType::None ? "none" : "runtime";
}

std::optional<DemolitionType> ParseDemolitionType(std::string_view name)
{
    // Matching is exact and case-sensitive, so "Runtime" yields nullopt.
    if (name == "none")
        return DemolitionType::None;
    if (name == "runtime")
        return DemolitionType::Runtime;
    return std::nullopt;
}

} // namespace engine
