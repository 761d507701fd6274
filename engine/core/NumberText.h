#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The whole text read as a finite decimal floating-point number, in the form std::from_chars
// reads (no space, no leading "+", no hexadecimal); nothing when it is not one or is out of range.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

namespace detail {
// The same through strtof and strtod, for standard libraries whose from_chars reads only
// integers (the browser build's); compiled everywhere so that the tests hold it to the same cases.
std::optional<float> ParseFloatByStrtof(std::string_view text);
std::optional<double> ParseDoubleByStrtod(std::string_view text);
} // namespace detail

} // namespace engine
