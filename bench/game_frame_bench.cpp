// A steady frame of the real game, headless: the game's own pack played by the first
// 2,000 frames of the chapter's replay (menu, new game, dialogs typed out, the first map),
// every frame stepped and drawn, as a frame costs when something on the screen changes.
// Goal: under 3 ms a frame. Counters: ms_per_frame (step and draw, wall clock),
// cpu_ms_per_frame (the same on this thread's processor clock, which a loaded machine
// does not inflate), step_ms_per_frame.
// The benchmark frame of 200 sprites and 20 texts is in render_bench.cpp.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/Replay.h"
#include "content/ContentPack.h"
#include "core/GameManager.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/DrawScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlPlatform.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 2000;

double ThreadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void BM_GameReplayFrameHeadless(benchmark::State& state) {
    const fs::path source = BB_SOURCE_DIR;
    std::ifstream in(source / "bench/replays/chapter_walk.replay");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> errors;
    std::vector<App::ReplayStep> steps = App::ParseReplay(text, errors);
    if (!errors.empty() || steps.empty()) {
        state.SkipWithError("cannot read bench/replays/chapter_walk.replay");
        return;
    }
    Engine::Log::AddSink([](std::string_view) {});  // the game's log is not what is measured
    auto platform = Engine::SdlPlatform::Create({.headless = true});
    if (!platform) {
        state.SkipWithError("no headless platform");
        return;
    }
    double stepSeconds = 0, allSeconds = 0, cpuSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const double before = allSeconds;
        const fs::path data =
            fs::temp_directory_path() / ("bb-bench-frame-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        Engine::DataFolder::SetOverride(data);
        Engine::Random::Seed(1);
        System::GameManager::ResetQuit();
        {
            Engine::Scene scene;
            Content::Problems problems;
            auto pack = Content::LoadPack(source / "content", scene, problems);
            if (!pack) {
                state.SkipWithError("the game's pack does not load");
                return;
            }
            App::ReplayPlayer replay(steps);
            using Clock = std::chrono::steady_clock;
            auto noShots = [](const std::string&, int) {};
            for (int frame = 0; frame < kFrames; ++frame) {
                platform->PumpEvents();
                if (!replay.BeginFrame(noShots)) break;
                const double cpuStart = ThreadCpuSeconds();
                auto start = Clock::now();
                scene.Step(1.0f / 60);
                auto stepped = Clock::now();
                Engine::DrawScene(scene);
                auto drawn = Clock::now();
                cpuSeconds += ThreadCpuSeconds() - cpuStart;
                stepSeconds += std::chrono::duration<double>(stepped - start).count();
                allSeconds += std::chrono::duration<double>(drawn - start).count();
                ++frames;
            }
        }
        fs::remove_all(data);
        state.SetIterationTime(allSeconds - before);
    }
    state.counters["ms_per_frame"] = 1000 * allSeconds / double(frames);
    state.counters["cpu_ms_per_frame"] = 1000 * cpuSeconds / double(frames);
    state.counters["step_ms_per_frame"] = 1000 * stepSeconds / double(frames);
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_GameReplayFrameHeadless)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
