// How hard each level is for players of different skill: the bot plays every level many times
// from the main menu of the real program (headless), with seeded timing noise of deviation sigma
// on each press and release, and the table gives per level and sigma the wins, the mean score,
// the mean blades gained and the mean multiplier gates entered. Runs are deterministic: the same
// arguments give the same table on any machine. Each sigma is measured in its own process (the
// game's managers are one per process), at most --jobs at once.
//
//   difficulty_bench [--runs N] [--seed S] [--sigmas 0.05,0.1,0.2,0.3] [--reaction S] [--jobs J]

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/core/Log.h"

namespace {

struct Settings {
    int runs = 24;
    std::uint64_t seed = 1;
    std::vector<double> sigmas = {0.05, 0.1, 0.2, 0.3};
    double reaction = 0;
    int jobs = 4;
};

std::vector<double> ParseList(const std::string& text)
{
    std::vector<double> values;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        values.push_back(std::stod(item));
    return values;
}

Settings ParseArgs(int argc, char** argv)
{
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--runs")
            settings.runs = std::stoi(value);
        else if (name == "--seed")
            settings.seed = std::stoull(value);
        else if (name == "--sigmas")
            settings.sigmas = ParseList(value);
        else if (name == "--reaction")
            settings.reaction = std::stod(value);
        else if (name == "--jobs")
            settings.jobs = std::max(1, std::stoi(value));
        else
            throw std::invalid_argument("unknown option " + name);
    }
    return settings;
}

// One sigma, every level, in this process: one tab-separated row a level on `out`.
int MeasureSigma(const Settings& settings, double sigma, std::FILE* out)
{
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    char folder[] = "/tmp/bladerow-difficulty-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    int status = 0;
    {
        app::Options options;
        options.headless = true;
        options.dataDir = folder;
        options.seed = settings.seed;
        app::Application application(options);
        for (int level = 1; level <= 5 && status == 0; ++level) {
            const auto tally = application.MeasureLevel(level, settings.runs, {sigma, settings.reaction});
            if (!tally) {
                std::fprintf(stderr, "sigma %.2f, level %d: %s\n", sigma, level, tally.Error().c_str());
                status = 1;
                break;
            }
            const auto totals = tally->Of(level);
            std::fprintf(out, "%.2f\t%d\t%d\t%d\t%.2f\t%.2f\t%.2f\n", sigma, level, totals.runs, totals.won,
                         totals.MeanScore(), totals.MeanBlades(), totals.MeanGates());
        }
    }
    std::filesystem::remove_all(folder);
    return status;
}

struct Child {
    pid_t pid;
    int pipe;
};

Child StartChild(const Settings& settings, double sigma)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("no pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::FILE* out = fdopen(fds[1], "w");
        const int status = MeasureSigma(settings, sigma, out);
        std::fclose(out);
        _exit(status);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads a child's rows to its end and waits for it; false when it failed.
bool FinishChild(const Child& child, std::string& rows)
{
    char buffer[4096];
    for (ssize_t n; (n = read(child.pipe, buffer, sizeof buffer)) > 0;)
        rows.append(buffer, static_cast<std::size_t>(n));
    close(child.pipe);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    Settings settings;
    try {
        settings = ParseArgs(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "difficulty_bench: " << e.what()
                  << "\nusage: difficulty_bench [--runs N] [--seed S] [--sigmas a,b,...] [--reaction S] [--jobs J]\n";
        return 2;
    }
    std::vector<std::string> rows(settings.sigmas.size());
    bool ok = true;
    // Children in batches of --jobs; each batch is read in order, so the table keeps the order.
    for (std::size_t first = 0; first < settings.sigmas.size(); first += static_cast<std::size_t>(settings.jobs)) {
        std::vector<Child> children;
        for (std::size_t i = first; i < settings.sigmas.size() && children.size() < static_cast<std::size_t>(settings.jobs); ++i)
            children.push_back(StartChild(settings, settings.sigmas[i]));
        for (std::size_t k = 0; k < children.size(); ++k)
            ok = FinishChild(children[k], rows[first + k]) && ok;
    }
    std::printf("%d seeded runs a level and sigma (seed %llu, reaction %.2f s)\n\n", settings.runs,
                static_cast<unsigned long long>(settings.seed), settings.reaction);
    std::printf("| sigma (s) | level | runs | won | win %% | mean score | mean blades | mean gates |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const std::string& block : rows) {
        std::stringstream in(block);
        double sigma = 0, score = 0, blades = 0, gates = 0;
        int level = 0, runs = 0, won = 0;
        while (in >> sigma >> level >> runs >> won >> score >> blades >> gates)
            std::printf("| %.2f | %d | %d | %d | %.0f | %.2f | %.2f | %.2f |\n", sigma, level, runs, won,
                        runs ? 100.0 * won / runs : 0.0, score, blades, gates);
    }
    return ok ? 0 : 1;
}
