#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

// A value or the sentence that says why there is none. Expected failures travel as Results;
// exceptions are left for the unexpected.
template <class T>
class Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    static Result Failure(std::string error) { return Result(ErrorTag{std::move(error)}); }

    bool Ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return Ok(); }
    T& Value() { return std::get<T>(m_state); }
    const T& Value() const { return std::get<T>(m_state); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    // The error sentence; empty when Ok.
    const std::string& Error() const
    {
        static const std::string kNone;
        return Ok() ? kNone : std::get<ErrorTag>(m_state).text;
    }
    T ValueOr(T fallback) const { return Ok() ? Value() : std::move(fallback); }

private:
    struct ErrorTag {
        std::string text;
    };
    explicit Result(ErrorTag error) : m_state(std::move(error)) {}

    std::variant<T, ErrorTag> m_state;
};

} // namespace engine
