// A fault planted on purpose: the fuzz runner must find it, or its own checks are broken.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One byte at a time, so coverage leads the fuzzer there within a few thousand inputs.
    if (size >= 3 && data[0] == 'b')
        if (data[1] == 'a')
            if (data[2] == 'd')
                fuzz::Check(false);
    return 0;
}
