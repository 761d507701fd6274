#pragma once

#include <array>
#include <string_view>

namespace game {

// The names of the built-in sounds, as SoundMgr is asked for them ("Sound/" + name).
// tools/make-sounds.sh writes the files; a test keeps the two in step.
struct SoundNames {
    static constexpr std::string_view Music = "bgm";          // the background loop
    static constexpr std::string_view Cut = "cut";            // a soap piece cut off
    static constexpr std::string_view BladeAdd = "blade_add"; // a blade gained: a chime
    static constexpr std::string_view Pop = "pop";            // a blade gained: it pops in
    static constexpr std::string_view Crash = "crash";        // the row hits an obstacle
    static constexpr std::string_view Gate = "gate";          // a multiplier gate passed
    static constexpr std::string_view Coin = "coin";          // gold paid out
    static constexpr std::string_view Click = "click";        // a button pressed

    static constexpr std::array<std::string_view, 8> All{Music, Cut, BladeAdd, Pop, Crash, Gate, Coin, Click};
};

} // namespace game
