#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// A sign-in day can be collected now, has been collected, or cannot be collected now.
enum class SignState : std::int32_t {
    CanSign = 0,
    Signed = 1,
    SignLock = 2,
};

constexpr std::string_view EnumTypeName(SignState) { return "SignState"; }

constexpr std::array<std::pair<std::string_view, SignState>, 3> EnumMembers(SignState)
{
    return {{{"CanSign", SignState::CanSign}, {"Signed", SignState::Signed}, {"SignLock", SignState::SignLock}}};
}

} // namespace game
