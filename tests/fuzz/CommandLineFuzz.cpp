// Feeds arbitrary argument lists (the bytes split at each NUL) to the command-line reader: it
// accepts or refuses with a reason, and what it accepts is in range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    const app::ParseResult parsed = app::ParseCommandLine(args);
    fuzz::Check(parsed.options.has_value() != !parsed.error.empty());
    if (parsed.options && parsed.options->autoplay)
        fuzz::Check(*parsed.options->autoplay > 0);
    return 0;
}
