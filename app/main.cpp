#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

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
    app::Application application(options);
    return application.Run(std::cout);
}
