// Wall time of whole processes: from the start of `bladerow` to its main window open (a script
// that waits for the Main state, then quits), headless and in a window, against
// `bladerow --version` in the same run. The window runs on SDL's offscreen driver unless
// SDL_VIDEODRIVER says otherwise (run it under xvfb-run to measure an X server).
//
//   startup_bench [--bladerow PATH]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string g_program = BLADEROW_PROGRAM;

// Runs the program with `args` (stdout and stderr discarded); false when it did not exit 0.
bool RunProcess(const std::string& args)
{
    const std::string command = g_program + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ScriptToMain()
{
    const auto path = std::filesystem::temp_directory_path() / "bladerow-startup-bench.txt";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs("until Main 10\nquit\n", f);
        std::fclose(f);
    }
    return path.string();
}

std::string DataFolder(const char* name)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path);
    return path.string();
}

void BM_Version(benchmark::State& state)
{
    for (auto _ : state)
        if (!RunProcess("--version"))
            state.SkipWithError("bladerow --version failed");
}
BENCHMARK(BM_Version)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_HeadlessToMain(benchmark::State& state)
{
    const std::string args = "--headless --data-dir " + DataFolder("bladerow-bench-headless") + " --script " + ScriptToMain();
    for (auto _ : state)
        if (!RunProcess(args))
            state.SkipWithError("the headless start-up failed");
}
BENCHMARK(BM_HeadlessToMain)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_WindowToMain(benchmark::State& state)
{
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string args = "--data-dir " + DataFolder("bladerow-bench-window") + " --script " + ScriptToMain();
    for (auto _ : state)
        if (!RunProcess(args))
            state.SkipWithError("the windowed start-up failed");
}
BENCHMARK(BM_WindowToMain)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--bladerow")
            g_program = argv[i + 1];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
