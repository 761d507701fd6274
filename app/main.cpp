#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/BrowserLoop.h"
#endif

namespace {

#ifdef __EMSCRIPTEN__
// The page's program: the browser's loop plays it after main has returned, and the page hears
// the exit status once the game (its store too) is closed.
engine::Task<> PlayPage(app::Options options)
{
    int status = 0;
    {
        app::Application application(std::move(options));
        status = co_await application.Run(std::cout);
    }
    std::cout << std::flush;
    engine::ReportEnd(status);
}

// Play paces itself to the display; a script's frames are each shown, about 60 a second (also in a
// hidden tab, which gets no animation frames); frames that nothing draws run in slices.
engine::BrowserPace PaceOf(const app::Options& options)
{
    if (options.headless)
        return engine::BrowserPace::TimeSlices;
    return options.script ? engine::BrowserPace::TimedFrames : engine::BrowserPace::AnimationFrames;
}
#endif

} // namespace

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
#ifdef __EMSCRIPTEN__
    engine::RunInBrowser(PlayPage(options), PaceOf(options));
    return 0;
#else
    return app::Application(options).Run(std::cout).RunToEnd();
#endif
}
