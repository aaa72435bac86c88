// The real program, spawned from here as a player starts it: how long from the spawn until
// the first frame is shown, what an idle screen costs, the processor time and the most
// memory it takes while a replay plays the whole first chapter of content/; each headless
// and in a window. Windows open on $DISPLAY, or on an Xvfb server started here when there
// is none (Mesa's software GL there, as on a machine without a GPU).
// Goals: the first frame within 300 ms windowed and 200 ms headless; an idle menu or map
// under 5 % of one core in a window; the windowed chapter within 3x the processor time of
// the headless one; under 120 MB (10^6 bytes) while playing the chapter, also in a
// 2560x1600 window.
//
// Each start-up iteration is one fresh process on a fresh data folder, timed from just
// before the spawn until its "first frame" line (--report-first-frame) comes down the pipe.
// Counters: median_ms and min_ms of those waits, app_ms the program's own figure (from
// its kernel start time, 10 ms steps), rss_MB its peak resident memory over the run.
// Processor time is the program's own (--report-cpu: getrusage of the whole process, all
// its threads), over a fixed stretch of frames.
//
// Sections: spawning the game - a display - start-up - idle screens - playing the chapter.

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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/Replay.h"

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
    double peakMB = 0;                 // its peak resident memory (MiB, as the kernel counts)
    std::string output;                // what it wrote on standard output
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
    run.output = output;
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

// ---- a display -----------------------------------------------------------------------------

// True when an X server answers on `display` (":N"): its socket is there.
bool Answers(const std::string& display) {
    std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    if (colon > 0) return true;  // a remote display: SDL will say if it cannot reach it
    std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    return fs::exists("/tmp/.X11-unix/X" + number);
}

// An Xvfb server of this benchmark's own, for the windowed runs where $DISPLAY names no
// X server; stopped when the benchmark ends.
class OwnXvfb {
  public:
    ~OwnXvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // Starts it on the first free display from :90 (2560x1600, 24 bits) and names it in
    // $DISPLAY; false when Xvfb is not installed or does not come up within 5 s.
    bool Start() {
        const std::string xvfb = "/usr/bin/Xvfb";
        if (pid_ > 0) return true;
        if (!fs::exists(xvfb)) return false;
        int number = 90;
        while (number < 200 && (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
                                fs::exists("/tmp/.X" + std::to_string(number) + "-lock")))
            ++number;
        const std::string display = ":" + std::to_string(number);
        std::vector<std::string> argvText{xvfb,           display,     "-screen", "0",
                                          "2560x1600x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : argvText) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        int spawned = ::posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            pid_ = 0;
            return false;
        }
        for (int waited = 0; waited < 5000 && !Answers(display); waited += 50) ::usleep(50 * 1000);
        if (!Answers(display)) return false;
        ::setenv("DISPLAY", display.c_str(), 1);
        return true;
    }

  private:
    pid_t pid_ = 0;
};

// SDL opens a window only where an X server answers on $DISPLAY; failing that, on an Xvfb
// of our own.
bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display && Answers(display)) return true;
    static OwnXvfb own;
    return own.Start();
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
        state.SkipWithError("no display ($DISPLAY names no X server, no Xvfb): no window to open");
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

// ---- idle screens --------------------------------------------------------------------------

// What --report-cpu printed: processor milliseconds over a stretch of frames.
struct CpuReport {
    double cpuMs = 0, wallMs = 0;
    long frames = 0, drawn = 0;
};
std::optional<CpuReport> ReadCpuReport(const std::string& output) {
    std::size_t at = output.find("cpu ");
    if (at == std::string::npos) return std::nullopt;
    CpuReport r;
    if (std::sscanf(output.c_str() + at, "cpu %lf frames %ld drawn %ld wall %lf", &r.cpuMs,
                    &r.frames, &r.drawn, &r.wallMs) != 4 ||
        r.frames <= 0)
        return std::nullopt;
    return r;
}

// Frames `replay` runs (a tap is two frames, a screenshot none).
long FramesOf(const fs::path& replay) {
    std::ifstream in(replay);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> errors;
    long frames = 0;
    for (const App::ReplayStep& step : App::ParseReplay(text, errors)) {
        using Kind = App::ReplayStep::Kind;
        frames += step.kind == Kind::Wait         ? step.frames
                  : step.kind == Kind::Tap        ? 2
                  : step.kind == Kind::Screenshot ? 0
                                                  : 1;
    }
    return frames;
}

void ReportIdle(benchmark::State& state, const std::vector<CpuReport>& runs, bool paced) {
    std::vector<double> perFrame, share, drawn;
    for (const CpuReport& r : runs) {
        perFrame.push_back(r.cpuMs / double(r.frames));
        // Paced, the share of one core is processor time over wall time; unpaced (a
        // replay runs flat out), what the same frames cost at 60 a second.
        share.push_back(paced ? 100 * r.cpuMs / r.wallMs : 100 * perFrame.back() * 60 / 1000);
        drawn.push_back(double(r.drawn));
    }
    state.counters["cpu_ms_per_frame"] = Median(perFrame);
    state.counters["core_pct"] = Median(share);
    state.counters["drawn_frames"] = Median(drawn);
    state.counters["frames"] = double(runs.front().frames);
}

// The main menu as it stands after start-up, left alone: 300 frames measured after 100.
void IdleMenu(benchmark::State& state, bool windowed) {
    if (windowed && !HasDisplay()) {
        state.SkipWithError("no display ($DISPLAY names no X server, no Xvfb): no window to open");
        return;
    }
    std::vector<CpuReport> runs;
    for (auto _ : state) {
        FreshDataFolder data;
        std::vector<std::string> args{
            "--content", kSource + "/content", "--data-dir", data.path.string(), "--frames",
            "400",       "--report-cpu",       "100"};
        if (!windowed) args.insert(args.begin(), "--headless");
        Run run = RunGame(args);
        std::optional<CpuReport> cpu = ReadCpuReport(run.output);
        if (!run.error.empty() || !cpu) {
            state.SkipWithError(run.error.empty() ? "the game reported no processor time"
                                                  : run.error.c_str());
            return;
        }
        state.SetIterationTime(cpu->wallMs / 1000);
        runs.push_back(*cpu);
    }
    // Windowed runs keep to 60 frames a second; headless ones run their frames flat out.
    ReportIdle(state, runs, windowed);
}

// The first map, reached by bench/replays/to_the_map.replay and then left alone for 600
// frames, of which the last 480 are measured (the replay runs them flat out).
void IdleMap(benchmark::State& state, bool windowed) {
    if (windowed && !HasDisplay()) {
        state.SkipWithError("no display ($DISPLAY names no X server, no Xvfb): no window to open");
        return;
    }
    const fs::path toMap = fs::path(kSource) / "bench/replays/to_the_map.replay";
    FreshDataFolder scratch;
    const fs::path replay = scratch.path / "idle_map.replay";
    {
        std::ifstream in(toMap);
        std::ofstream out(replay);
        out << in.rdbuf() << "\nwait 600\n";
    }
    const long from = FramesOf(replay) - 480;
    std::vector<CpuReport> runs;
    for (auto _ : state) {
        FreshDataFolder data;
        std::vector<std::string> args{
            "--content", kSource + "/content", "--data-dir",   data.path.string(),  "--seed", "1",
            "--replay",  replay.string(),      "--report-cpu", std::to_string(from)};
        if (!windowed) args.insert(args.begin(), "--headless");
        Run run = RunGame(args);
        std::optional<CpuReport> cpu = ReadCpuReport(run.output);
        if (!run.error.empty() || !cpu) {
            state.SkipWithError(run.error.empty() ? "the game reported no processor time"
                                                  : run.error.c_str());
            return;
        }
        state.SetIterationTime(cpu->wallMs / 1000);
        runs.push_back(*cpu);
    }
    ReportIdle(state, runs, false);
}

void BM_AppIdleMenuHeadless(benchmark::State& state) {
    IdleMenu(state, false);
}
void BM_AppIdleMenuWindowed(benchmark::State& state) {
    IdleMenu(state, true);
}
void BM_AppIdleMapHeadless(benchmark::State& state) {
    IdleMap(state, false);
}
void BM_AppIdleMapWindowed(benchmark::State& state) {
    IdleMap(state, true);
}
BENCHMARK(BM_AppIdleMenuHeadless)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppIdleMenuWindowed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppIdleMapHeadless)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppIdleMapWindowed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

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

// The whole chapter played once; the time is the run's, from spawn to end; its peak
// memory and its processor time (frame 0 on) come back.
struct ChapterRun {
    std::string error;
    double wall = 0, peakMB = 0;
    CpuReport cpu;
};
ChapterRun PlayChapterOnce(const fs::path& played, bool windowed, const std::string& window) {
    ChapterRun result;
    FreshDataFolder data;
    std::vector<std::string> args{
        "--content", kSource + "/content", "--data-dir",    data.path.string(), "--seed",
        "1",         "--replay",           played.string(), "--report-cpu",     "0"};
    if (!windowed) args.insert(args.begin(), "--headless");
    if (!window.empty()) args.insert(args.end(), {"--window", window});
    Run run = RunGame(args);
    std::optional<CpuReport> cpu = ReadCpuReport(run.output);
    if (!run.error.empty()) {
        result.error = run.error;
    } else if (!fs::exists(data.path / "Task.json")) {
        // A replay that no longer fits the pack taps past the story and still ends well;
        // one that played the chapter has left a saved game behind.
        result.error = "the replay ended without a saved game: it no longer plays the chapter";
    } else if (!cpu) {
        result.error = "the game reported no processor time";
    } else {
        result.cpu = *cpu;
    }
    result.wall = run.wall;
    result.peakMB = run.peakMB;
    return result;
}

std::optional<fs::path> ChapterWithoutScreenshots(benchmark::State& state, const fs::path& folder) {
    std::optional<fs::path> replay = ChapterReplay();
    if (!replay) {
        state.SkipWithError("no replay of the first chapter");
        return std::nullopt;
    }
    state.SetLabel(fs::relative(*replay, kSource).string());
    std::optional<fs::path> played = WithoutScreenshots(*replay, folder);
    if (!played) state.SkipWithError("cannot copy the replay");
    return played;
}

// The chapter once an iteration, in a window of `window` pixels (empty: the default).
void PlayChapter(benchmark::State& state, bool windowed, const std::string& window = {}) {
    if (windowed && !HasDisplay()) {
        state.SkipWithError("no display ($DISPLAY names no X server, no Xvfb): no window to open");
        return;
    }
    FreshDataFolder scratch;
    std::optional<fs::path> played = ChapterWithoutScreenshots(state, scratch.path);
    if (!played) return;
    double peakMB = 0;
    std::vector<double> cpuMs;
    ChapterRun last;
    for (auto _ : state) {
        last = PlayChapterOnce(*played, windowed, window);
        if (!last.error.empty()) {
            state.SkipWithError(last.error.c_str());
            return;
        }
        state.SetIterationTime(last.wall);
        peakMB = std::max(peakMB, last.peakMB);
        cpuMs.push_back(last.cpu.cpuMs);
    }
    state.counters["peak_MB"] = peakMB * 1.048576;  // MiB to the SI megabytes of the goal
    state.counters["peak_MiB"] = peakMB;
    state.counters["cpu_ms"] = Median(cpuMs);
    state.counters["cpu_ms_per_frame"] = Median(cpuMs) / double(last.cpu.frames);
    state.counters["drawn_frames"] = double(last.cpu.drawn);
    state.counters["frames"] = double(last.cpu.frames);
}

void BM_AppChapterPeakMemoryHeadless(benchmark::State& state) {
    PlayChapter(state, false);
}
void BM_AppChapterPeakMemoryWindowed(benchmark::State& state) {
    PlayChapter(state, true);
}
void BM_AppChapterPeakMemoryWindowed2560x1600(benchmark::State& state) {
    PlayChapter(state, true, "2560x1600");
}
BENCHMARK(BM_AppChapterPeakMemoryHeadless)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_AppChapterPeakMemoryWindowed)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_AppChapterPeakMemoryWindowed2560x1600)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The chapter windowed and headless in turn, an iteration a pair, so both meet the same
// load on the machine: the median ratio of their processor times.
void BM_AppChapterCpuWindowedOverHeadless(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display ($DISPLAY names no X server, no Xvfb): no window to open");
        return;
    }
    FreshDataFolder scratch;
    std::optional<fs::path> played = ChapterWithoutScreenshots(state, scratch.path);
    if (!played) return;
    std::vector<double> ratios, windowedMs, headlessMs;
    for (auto _ : state) {
        ChapterRun windowed = PlayChapterOnce(*played, true, {});
        ChapterRun headless = PlayChapterOnce(*played, false, {});
        for (const ChapterRun* run : {&windowed, &headless})
            if (!run->error.empty()) {
                state.SkipWithError(run->error.c_str());
                return;
            }
        state.SetIterationTime(windowed.wall + headless.wall);
        windowedMs.push_back(windowed.cpu.cpuMs);
        headlessMs.push_back(headless.cpu.cpuMs);
        ratios.push_back(windowed.cpu.cpuMs / headless.cpu.cpuMs);
    }
    state.counters["ratio"] = Median(ratios);
    state.counters["windowed_cpu_ms"] = Median(windowedMs);
    state.counters["headless_cpu_ms"] = Median(headlessMs);
}
BENCHMARK(BM_AppChapterCpuWindowedOverHeadless)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

}  // namespace
