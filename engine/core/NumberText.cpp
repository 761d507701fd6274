/*
 * Parses a whole text as one finite number, or yields nothing. Read picks from_chars where the
 * library supports floating point and ReadByStrto otherwise; both end in Finite, and the detail
 * functions reach the second path directly on any platform.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace {

template <class T>
std::optional<T> Finite(std::optional<T> value)
{
    // from_chars accepts "inf" and "nan" as well, so a successful read is not yet a finite number.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// strtof and strtod also take spaces, "+", hexadecimal, "inf" and "nan": only what from_chars
// would read reaches them.
template <class T>
std::optional<T> ReadByStrto(std::string_view text)
{
    // The character filter below must let "+" through for exponents such as 1e+5, so a leading one
    // is turned away here.
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return std::nullopt;
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // A successful call leaves errno alone, so an old ERANGE would otherwise count against this
    // text.
    errno = 0;
    T value{};
    if constexpr (sizeof(T) == sizeof(float))
        value = std::strtof(copy.c_str(), &end);
    else
        value = std::strtod(copy.c_str(), &end);
    // The end check refuses leftovers: "1.5.2" stops after "1.5", and "-" reads nothing at all.
    if (errno == ERANGE || end != copy.c_str() + copy.size())
        return std::nullopt;
    return Finite<T>(value);
}

template <class T>
std::optional<T> Read(std::string_view text)
{
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return Finite<T>(value);
#else
    return ReadByStrto<T>(text);
#endif
}

} // namespace

std::optional<float> ParseFloat(std::string_view text) { return Read<float>(text); }

std::optional<double> ParseDouble(std::string_view text) { return Read<double>(text); }

namespace detail {
std::optional<float> ParseFloatByStrtof(std::string_view text) { return ReadByStrto<float>(text); }
std::optional<double> ParseDoubleByStrtod(std::string_view text) { return ReadByStrto<double>(text); }
} // namespace detail

} // namespace engine
