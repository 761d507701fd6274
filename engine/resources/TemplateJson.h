#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Vector3.h"

namespace engine::template_json {

// How a value is written in a template, for error lines: "a number", "text", "an array", ...
std::string KindName(const JsonValue& value);

// [x, y, z] of numbers.
std::optional<Vector3> ToVector3(const JsonValue& value);
// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with channels from 0 to 1.
std::optional<Color> ToColour(const JsonValue& value);

// The one shape of every template error line: "Template 'FILE': object 'A/B': MESSAGE".
void ReportError(std::string_view file, std::string_view object, std::string_view message);

} // namespace engine::template_json
