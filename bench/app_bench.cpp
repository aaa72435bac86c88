// The real program, spawned from here as a player starts it: how long from the spawn until
// the first frame is shown (headless, and in a window where there is a display), and the
// most memory it holds while a replay plays the whole first chapter of content/.
// Goals: the first frame within 300 ms; under 120 MB while playing the chapter.
//
// Each start-up iteration is one fresh process on a fresh data folder, timed from just
// before the spawn until its "first frame" line (--report-first-frame) comes down the pipe.
// Counters: median_ms and min_ms of those waits, app_ms the program's own figure (from
// its kernel start time, 10 ms steps), rss_MB its peak resident memory over the run.
//
// Sections: spawning the game - start-up - playing the chapter.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// ---- spawning the game ---------------------------------------------------------------------

const std::string kGame = BB_GAME_BINARY;
const std::string kSource = BB_SOURCE_DIR;
constexpr int kGiveUpMs = 300000;  // a run that says nothing for five minutes has hung

using Clock = std::chrono::steady_clock;

// A data folder of its own for one run, so every start is a first start; removed after.
struct FreshDataFolder {
    fs::path path;
    FreshDataFolder() {
        static int counter = 0;
        path = fs::temp_directory_path() /
               ("bb-bench-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~FreshDataFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

struct Run {
    std::string error;                 // empty when the game ran and ended well
    std::optional<double> firstFrame;  // seconds from the spawn to the "first frame" line
    std::optional<long> appMs;         // what the program itself said
    double wall = 0;                   // seconds from the spawn to its end
    double peakMB = 0;                 // its peak resident memory
};

// Runs the game with `args` to its end; its standard output comes back through a pipe,
// read as it comes so the first-frame line is timed when it is written; its log is dropped.
Run RunGame(const std::vector<std::string>& args) {
    Run run;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        run.error = "no pipe";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argvText{kGame};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    Clock::time_point start = Clock::now();
    int spawned = ::posix_spawn(&pid, kGame.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        run.error = "cannot start " + kGame;
        return run;
    }

    std::string output;
    bool hung = false;
    for (;;) {
        pollfd wait{pipeFds[0], POLLIN, 0};
        if (::poll(&wait, 1, kGiveUpMs) <= 0) {
            hung = true;
            break;
        }
        char buffer[4096];
        ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;  // the game has closed its output: it is ending
        output.append(buffer, std::size_t(n));
        if (!run.firstFrame && output.find('\n', output.find("first frame ")) != std::string::npos)
            run.firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
    }
    ::close(pipeFds[0]);
    if (hung) ::kill(pid, SIGKILL);

    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    run.peakMB = double(usage.ru_maxrss) / 1024.0;  // Linux counts it in KiB
    if (std::size_t at = output.find("first frame "); at != std::string::npos)
        run.appMs = std::strtol(output.c_str() + at + 12, nullptr, 10);
    if (hung)
        run.error = "the game said nothing for " + std::to_string(kGiveUpMs / 1000) + " s";
    else if (!WIFEXITED(status))
        run.error = "the game was killed by signal " + std::to_string(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
        run.error = "the game ended with status " + std::to_string(WEXITSTATUS(status));
    return run;
}

// SDL opens a window only where an X server answers on $DISPLAY; its socket tells.
bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    std::string name = display;
    std::size_t colon = name.rfind(':');
    if (colon == std::string::npos) return false;
    if (colon > 0) return true;  // a remote display: SDL will say if it cannot reach it
    std::string number = name.substr(colon + 1, name.find('.', colon) - colon - 1);
    return fs::exists("/tmp/.X11-unix/X" + number);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// ---- start-up ------------------------------------------------------------------------------

// One frame of the game's own pack, started `windowed` or headless, once an iteration.
void StartUp(benchmark::State& state, bool windowed) {
    if (windowed && !HasDisplay()) {
        state.SkipWithError("no display ($DISPLAY names no X server): no window to open");
        return;
    }
    std::vector<double> waits, appMs;
    double peakMB = 0;
    for (auto _ : state) {
        FreshDataFolder data;
        std::vector<std::string> args{"--content",           kSource + "/content", "--data-dir",
                                      data.path.string(),    "--frames",           "1",
                                      "--report-first-frame"};
        if (!windowed) args.insert(args.begin(), "--headless");
        Run run = RunGame(args);
        if (!run.error.empty() || !run.firstFrame) {
            state.SkipWithError(run.error.empty() ? "the game never reported its first frame"
                                                  : run.error.c_str());
            return;
        }
        state.SetIterationTime(*run.firstFrame);
        waits.push_back(*run.firstFrame * 1000);
        if (run.appMs) appMs.push_back(double(*run.appMs));
        peakMB = std::max(peakMB, run.peakMB);
    }
    state.counters["median_ms"] = Median(waits);
    state.counters["min_ms"] = *std::min_element(waits.begin(), waits.end());
    if (!appMs.empty()) state.counters["app_ms"] = Median(appMs);
    state.counters["rss_MB"] = peakMB;
}

void BM_AppStartUpHeadless(benchmark::State& state) {
    StartUp(state, false);
}
void BM_AppStartUpWindowed(benchmark::State& state) {
    StartUp(state, true);
}
BENCHMARK(BM_AppStartUpHeadless)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppStartUpWindowed)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// ---- playing the chapter -------------------------------------------------------------------

// The replay that plays the first chapter from launch: the story tests' one where it
// exists, else the benchmark's own.
std::optional<fs::path> ChapterReplay() {
    for (const char* file : {"tests/replays/chapter1.replay", "bench/replays/chapter_walk.replay"})
        if (fs::exists(fs::path(kSource) / file)) return fs::path(kSource) / file;
    return std::nullopt;
}

// `replay` without its screenshots (they take no frame, so the play is the same), written
// into `folder`: what the benchmark measures is playing, not writing pictures, and the
// story tests' replay names its screenshot folder only as a placeholder.
std::optional<fs::path> WithoutScreenshots(const fs::path& replay, const fs::path& folder) {
    std::ifstream in(replay);
    fs::path out = folder / replay.filename();
    std::ofstream kept(out);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line.compare(first, 11, "screenshot ") == 0) continue;
        kept << line << '\n';
    }
    if (!in.eof() || !kept) return std::nullopt;
    return out;
}

// The whole chapter played once an iteration; the time is the run's, from spawn to end.
void PlayChapter(benchmark::State& state, bool windowed) {
    if (windowed && !HasDisplay()) {
        state.SkipWithError("no display ($DISPLAY names no X server): no window to open");
        return;
    }
    std::optional<fs::path> replay = ChapterReplay();
    if (!replay) {
        state.SkipWithError("no replay of the first chapter");
        return;
    }
    state.SetLabel(fs::relative(*replay, kSource).string());
    FreshDataFolder scratch;
    std::optional<fs::path> played = WithoutScreenshots(*replay, scratch.path);
    if (!played) {
        state.SkipWithError("cannot copy the replay");
        return;
    }
    double peakMB = 0;
    for (auto _ : state) {
        FreshDataFolder data;
        std::vector<std::string> args{
            "--content", kSource + "/content", "--data-dir",    data.path.string(), "--seed",
            "1",         "--replay",           played->string()};
        if (!windowed) args.insert(args.begin(), "--headless");
        Run run = RunGame(args);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        // A replay that no longer fits the pack taps past the story and still ends well;
        // one that played the chapter has left a saved game behind.
        if (!fs::exists(data.path / "Task.json")) {
            state.SkipWithError(
                "the replay ended without a saved game: it no longer plays the chapter");
            return;
        }
        state.SetIterationTime(run.wall);
        peakMB = std::max(peakMB, run.peakMB);
    }
    state.counters["peak_MB"] = peakMB;
}

void BM_AppChapterPeakMemoryHeadless(benchmark::State& state) {
    PlayChapter(state, false);
}
void BM_AppChapterPeakMemoryWindowed(benchmark::State& state) {
    PlayChapter(state, true);
}
BENCHMARK(BM_AppChapterPeakMemoryHeadless)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_AppChapterPeakMemoryWindowed)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
