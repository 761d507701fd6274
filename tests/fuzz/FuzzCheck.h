#pragma once

#include <cstdlib>

namespace fuzz {

// A broken promise ends the run with a report the fuzzer keeps as a crash.
inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace fuzz
