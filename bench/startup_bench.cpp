// Start-up of whole processes of `bladerow`, timed from the launch to a mark: the answer the
// program prints to the first script command. Marks leave out what comes after them (the rest of
// the script, and tearing everything down at exit), which the process time includes.
//   version      `bladerow --version`: loading the program and its libraries
//   headless     headless, `until Main`: to the main menu
//   first-frame  in a window, `frames 1`: the first frame drawn and shown
//   window       in a window, `until Main`: to the main menu
// The cases run in turn, round after round, so the machine's load hits them alike; each prints
// the minimum and median of its mark and of its whole process. Given several programs (--bladerow
// more than once, say a build before and after a change), each case runs them one after the other,
// so they are compared under the same load. The window uses SDL's offscreen driver unless
// SDL_VIDEODRIVER or DISPLAY say otherwise (run it under xvfb-run -a for an X server).
//
//   startup_bench [--bladerow PATH]... [--rounds N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    const char* name;
    bool window;
    std::string script;  // empty: --version
};

struct Timing {
    double mark = 0.0;   // ms from the launch to the first line on standard output
    double whole = 0.0;  // ms from the launch to the exit
    bool ok = false;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string WriteScript(const char* name, const char* text)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(text, f);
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

// Starts the program with `args`, its standard output on a pipe and its standard error discarded.
Timing Run(const std::string& program, const std::vector<std::string>& args, bool window)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        std::freopen("/dev/null", "w", stderr);
        close(out[0]);
        close(out[1]);
        if (window && !std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    Timing t;
    char c = 0;
    bool marked = false;
    while (read(out[0], &c, 1) == 1) {
        if (c == '\n' && !marked) {
            t.mark = Ms(Clock::now() - start);
            marked = true;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    t.whole = Ms(Clock::now() - start);
    t.ok = marked && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return t;
}

// The command line of a case: `--version`, or its script in `dataFolder`.
std::vector<std::string> Arguments(const Case& c, const std::string& dataFolder)
{
    if (c.script.empty())
        return {"--version"};
    std::vector<std::string> args;
    if (!c.window)
        args.push_back("--headless");
    args.insert(args.end(), {"--data-dir", dataFolder, "--script", c.script});
    return args;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> programs;
    int rounds = 15;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--bladerow") == 0)
            programs.emplace_back(argv[i + 1]);
        else if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    if (programs.empty())
        programs.emplace_back(BLADEROW_PROGRAM);

    const std::string toMain = WriteScript("bladerow-startup-main.txt", "until Main 10\nquit\n");
    const std::string oneFrame = WriteScript("bladerow-startup-frame.txt", "frames 1\nquit\n");
    const std::vector<Case> cases{{"version", false, ""},
                                  {"headless", false, toMain},
                                  {"first-frame", true, oneFrame},
                                  {"window", true, toMain}};
    const std::string headlessData = DataFolder("bladerow-bench-headless");
    const std::string windowData = DataFolder("bladerow-bench-window");

    // Timings by case and program.
    std::map<std::pair<std::string, std::size_t>, std::vector<Timing>> timings;
    for (int round = 0; round <= rounds; ++round) {  // round 0 warms the caches and is not counted
        for (const Case& c : cases) {
            const std::vector<std::string> args = Arguments(c, c.window ? windowData : headlessData);
            for (std::size_t p = 0; p < programs.size(); ++p) {
                const Timing t = Run(programs[p], args, c.window);
                if (!t.ok) {
                    std::fprintf(stderr, "startup_bench: the %s case failed (%s)\n", c.name, programs[p].c_str());
                    return 1;
                }
                if (round > 0)
                    timings[{c.name, p}].push_back(t);
            }
        }
    }

    std::printf("%-12s %10s %10s %10s %10s   (ms, %d rounds)\n", "case", "mark min", "median", "whole min", "median",
                rounds);
    for (const Case& c : cases) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            std::vector<double> marks;
            std::vector<double> wholes;
            for (const Timing& t : timings[{c.name, p}]) {
                marks.push_back(t.mark);
                wholes.push_back(t.whole);
            }
            std::printf("%-12s %10.1f %10.1f %10.1f %10.1f", c.name, *std::min_element(marks.begin(), marks.end()),
                        Median(marks), *std::min_element(wholes.begin(), wholes.end()), Median(wholes));
            std::printf(programs.size() > 1 ? "   %s\n" : "\n", programs[p].c_str());
        }
    }
    return 0;
}
