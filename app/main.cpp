#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/BrowserLoop.h"
#endif

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "bladerow: " << parsed.error << "\n\n" << app::Usage();
        return 2;
    }
    const app::Options& options = *parsed.options;
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "bladerow " << BLADEROW_VERSION << '\n';
        return 0;
    }
    // The game is closed (its store too) before the status goes out.
    const int status = app::Application(options).Run(std::cout);
#ifdef __EMSCRIPTEN__
    std::cout << std::flush;
    engine::ReportEnd(status);
#endif
    return status;
}
