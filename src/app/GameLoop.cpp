#include "app/GameLoop.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "app/App.h"
#include "app/FramePacer.h"
#include "app/ProcessClock.h"
#include "app/Replay.h"
#include "content/ContentPack.h"
#include "core/GameManager.h"
#include "engine/DataFolder.h"
#include "engine/DrawScene.h"
#include "engine/FrameRecord.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteDisplay.h"
#include "engine/Threads.h"
#include "engine/UIRect.h"
#include "engine/sdl/SdlPlatform.h"

namespace App {

namespace {
constexpr float kFixedFrameTime = 1.0f / 60.0f;
constexpr long kHeadlessDefaultFrames = 60;  // without --frames a headless run ends after a second
constexpr double kLongestFrame = 0.1;        // a stall is not allowed to jump the story ahead

Engine::SdlPlatformOptions PlatformOptions(const Options& options) {
    Engine::SdlPlatformOptions platform;
    platform.headless = options.headless;
    platform.windowWidth = options.windowWidth;
    platform.windowHeight = options.windowHeight;
    if (!options.fontFamily.empty())
        platform.fontFamily = options.fontFamily;
    else if (const char* font = std::getenv("BRAVE_BEAR_FONT"); font && *font)
        platform.fontFamily = font;
    return platform;
}

// The replay named on the command line; none without one, or (with the reasons
// printed) when it cannot be read.
bool LoadReplay(const Options& options, std::optional<ReplayPlayer>& replay) {
    if (options.replayFile.empty()) return true;
    auto text = Engine::ReadFile(options.replayFile);
    if (!text) {
        std::cerr << "brave-bear: cannot read the replay " << options.replayFile << "\n";
        return false;
    }
    std::vector<std::string> errors;
    auto steps = ParseReplay(*text, errors);
    for (const std::string& e : errors)
        std::cerr << "brave-bear: " << options.replayFile << ": " << e << "\n";
    if (!errors.empty()) return false;
    replay.emplace(std::move(steps));
    return true;
}

// One line on standard output, flushed at once so whoever waits on the pipe reads it then.
void ReportFirstFrame() {
    std::optional<double> since = MillisecondsSinceProcessStart();
    if (since)
        std::cout << "first frame " << std::lround(*since) << std::endl;
    else
        std::cout << "first frame unknown" << std::endl;
}

// The sprites of the objects that are active once the pack is loaded: what the first
// frame shows, and so what is worth loading all at once before it.
std::vector<Engine::Sprite*> SpritesOnShow(const Engine::Scene& scene) {
    std::vector<Engine::Sprite*> sprites;
    std::vector<Engine::SpriteDisplay*> displays;
    std::vector<Engine::Image*> images;
    for (const auto& root : scene.Roots()) {
        root->GetComponentsInChildren(displays);
        root->GetComponentsInChildren(images);
    }
    for (auto* display : displays)
        if (display->sprite) sprites.push_back(display->sprite);
    for (auto* image : images)
        if (image->sprite) sprites.push_back(image->sprite);
    return sprites;
}

#if defined(__EMSCRIPTEN__)
// Returns to the browser until it is about to paint the next frame.
// clang-format off
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});
// clang-format on
#endif

}  // namespace

int RunGame(const Options& options) {
    std::optional<ReplayPlayer> replay;
    if (!LoadReplay(options, replay)) return 65;

    // The pack is read and built on a second thread while the window and the renderer
    // open on this one; it is woken here once they are installed, so its components meet
    // the backends they will live with. The pack outlives the scene: components may touch
    // records while they shut down.
    std::unique_ptr<Content::ContentPack> pack;
    Engine::Scene scene;
    Content::Problems problems;
    std::filesystem::path folder = ContentFolder(options);
    auto load = [&] { pack = Content::LoadPackAsleep(folder, scene, problems); };
    std::string error;
    std::unique_ptr<Engine::SdlPlatform> platform;
    if constexpr (Engine::kThreadsAvailable) {
        std::thread loading(load);
        platform = Engine::SdlPlatform::Create(PlatformOptions(options), &error);
        loading.join();
    } else {
        platform = Engine::SdlPlatform::Create(PlatformOptions(options), &error);
        load();
    }
    if (!platform) {
        std::cerr << "brave-bear: cannot start: " << error << "\n";
        return 69;
    }
    if (!pack) {
        std::cerr << "brave-bear: the content pack " << folder.string() << " cannot be played:\n"
                  << problems.Report();
        return 2;
    }
    scene.EndLoad();

    platform->Renderer().PrefetchSprites(SpritesOnShow(scene));
    if (replay)
        replay->SetLocate([&scene](const std::string& path) -> std::optional<Engine::Vec2> {
            const Engine::SceneObject* object = scene.Find(path);
            if (!object || !object->activeInHierarchy()) return std::nullopt;
            return Engine::WidgetBoxOf(*object).Centre();
        });

    System::GameManager::ResetQuit();
    // A replay runs to its last command; a headless run without one stops after a second.
    const long frameBudget =
        options.frames.value_or(options.headless && !replay ? kHeadlessDefaultFrames : -1);
    bool screenshotFailed = false;
    auto screenshot = [&](const std::string& file, int line) {
        if (auto failed = platform->Renderer().SavePng(file)) {
            std::cerr << "brave-bear: " << options.replayFile << ": line " << line << ": "
                      << *failed << "\n";
            screenshotFailed = true;
        }
    };
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // A window played by hand keeps to the display's pace; headless runs and replays run
    // their fixed frames as fast as they can.
    const bool byHand = !options.headless && !replay;
    std::optional<FramePacer> pacer;
#if !defined(__EMSCRIPTEN__)
    if (byHand) pacer.emplace(SteadyClock());
#endif
    // A frame the same as the one on the screen is not drawn again (FrameRecord.h).
    Engine::ChangedFrames frames;
    Engine::RenderBackend& renderer = platform->Renderer();
    double cpuFrom = 0;
    Clock::time_point wallFrom;
    long framesCounted = 0;
    std::size_t drawnFrom = 0;
    for (long frame = 0; frameBudget < 0 || frame < frameBudget; ++frame) {
        if (options.reportCpuFrom && frame == *options.reportCpuFrom) {
            cpuFrom = ProcessCpuMilliseconds();
            wallFrom = Clock::now();
            drawnFrom = frames.Drawn();
        }
        if (!platform->PumpEvents() || System::GameManager::QuitRequested()) break;
        if (replay && !replay->BeginFrame(screenshot)) break;
        float dt = kFixedFrameTime;
        if (byHand) {
            auto now = Clock::now();
            dt = static_cast<float>(
                std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame));
            last = now;
        }
        scene.Step(dt);
        if (options.reportCpuFrom && frame >= *options.reportCpuFrom) ++framesCounted;
        // Drawing changes nothing in the game, so a replay that only wants its screenshots
        // may leave out the frames no screenshot keeps.
        const bool wanted = !replay || !options.drawOnlyScreenshots || frame == 0 ||
                            replay->ScreenshotComesNext() || frame + 1 == frameBudget;
        // Input and a window that lost its picture always draw; a minimised window never
        // (restoring it asks for a frame).
        const bool force = platform->TakeRedraw() || Engine::Input::Touched() || frame == 0;
        if (wanted && (platform->Visible() || frame == 0))
            frames.Draw(scene, renderer, force);  // ends with the frame shown in the window
        if (frame == 0 && options.reportFirstFrame) ReportFirstFrame();
#if defined(__GLIBC__)
        // Start-up parsed and decoded on threads that are gone now; what their heaps kept
        // goes back to the system.
        if (frame == 0) ::malloc_trim(0);
#endif
        if (pacer) pacer->EndFrame();
#if defined(__EMSCRIPTEN__)
        // The page gets the frame on the screen and its events in: after every frame
        // played by hand (at the display's pace), after every drawn frame of a replay.
        if (byHand)
            WaitForAnimationFrame();
        else if (wanted)
            emscripten_sleep(0);
#endif
    }
    if (options.reportCpuFrom) {
        if (framesCounted == 0)
            std::cout << "cpu unknown: the run ended before frame " << *options.reportCpuFrom
                      << std::endl;
        else
            std::cout
                << "cpu " << std::lround(ProcessCpuMilliseconds() - cpuFrom) << " frames "
                << framesCounted << " drawn " << frames.Drawn() - drawnFrom << " wall "
                << std::lround(
                       std::chrono::duration<double, std::milli>(Clock::now() - wallFrom).count())
                << std::endl;
    }
    if (!options.screenshotFile.empty() || !options.pixelsScreenshotFile.empty()) {
        if (replay && options.drawOnlyScreenshots)
            frames.Draw(scene, renderer, false);  // the last frame
        if (!options.screenshotFile.empty())
            if (auto failed = platform->Renderer().SavePng(options.screenshotFile)) {
                std::cerr << "brave-bear: " << *failed << "\n";
                return 73;
            }
        if (!options.pixelsScreenshotFile.empty())
            if (auto failed = platform->SaveCanvasPixels(options.pixelsScreenshotFile)) {
                std::cerr << "brave-bear: " << *failed << "\n";
                return 73;
            }
    }
    if (replay)
        for (const std::string& missed : replay->Missed())
            std::cerr << "brave-bear: " << options.replayFile << ": " << missed << "\n";
    if (replay && !replay->Missed().empty()) return 74;
    return screenshotFailed ? 73 : 0;
}

}  // namespace App
