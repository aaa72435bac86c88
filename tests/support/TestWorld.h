#pragma once
// Test support: the one way a test builds a game world and plays it. A content pack is
// loaded through the real loader in this process, headless, on a fresh data folder, and
// driven frame by frame at the game's fixed frame time with the pointer at canvas pixels
// (y up), as the window backend would feed it.
//
//     TestWorld world("tests/fixtures/packs/dialog");
//     world.Frames(10);
//     world.Tap({528, 486});                 // then the runner's cool-down passes
//     EXPECT_TRUE(world.Log().Contains("enterseneevent"));
//
// A variation of a checked-in pack (one script changed, say) is a PackVariant:
//
//     PackVariant pack("tests/fixtures/packs/dialog", {{"texts/s01_e01.txt", "hi|"}});
//     TestWorld world(pack.Dir());
//
// Sections: the clock - pack variants - the world - the frame driver.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "../engine/sdl/SdlTestCanvas.h"
#include "RunnerProbe.h"
#include "content/ContentPack.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "engine/DataFolder.h"
#include "engine/DrawScene.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/sdl/SdlPlatform.h"

// ---- the clock

namespace TestClock {
inline constexpr int kFramesPerSecond = 60;  // the headless game's fixed frame rate
inline constexpr float kFrameTime = 1.0f / kFramesPerSecond;

// Frames a child waits after a tap the runner took before the next one is taken: the
// runner's authored cool-down, rounded up, and one frame more.
inline int CoolDownFrames() {
    return static_cast<int>(std::ceil(RunnerProbe::CoolDownSeconds() * kFramesPerSecond)) + 1;
}
inline int Seconds(float s) {
    return static_cast<int>(std::ceil(s * kFramesPerSecond));
}
}  // namespace TestClock

// ---- pack variants

// A copy of a checked-in pack in a temporary folder with some files replaced or added
// (path inside the pack -> text), removed when it goes.
class PackVariant {
  public:
    PackVariant(const std::string& pack, const std::map<std::string, std::string>& files) {
        dir_ = std::filesystem::temp_directory_path() /
               ("bb-pack-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(std::string(BB_SOURCE_DIR) + "/" + pack, dir_,
                              std::filesystem::copy_options::recursive);
        for (const auto& [path, text] : files) Write(path, text);
    }
    ~PackVariant() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    PackVariant(const PackVariant&) = delete;
    PackVariant& operator=(const PackVariant&) = delete;

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir_ / path).parent_path());
        std::ofstream(dir_ / path, std::ios::binary) << text;
    }
    std::string Dir() const { return dir_.string(); }

  private:
    static inline int counter_ = 0;
    std::filesystem::path dir_;
};

// ---- the world

class TestWorld {
  public:
    // Loads the pack (relative to the source tree, or an absolute folder) with a fresh
    // temporary data folder, removed again when the world goes.
    explicit TestWorld(const std::string& pack) : ownsDataDir_(true) {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("bb-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dataDir_);
        Load(pack);
    }
    // Loads the pack with the window backend made with `window` (always headless): its
    // window size is the one the backend maps window events from (Platform()).
    TestWorld(const std::string& pack, Engine::SdlPlatformOptions window)
        : ownsDataDir_(true), window_(window) {
        window_.headless = true;
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("bb-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dataDir_);
        Load(pack);
    }
    // Loads the pack on an existing data folder, which stays when the world goes (its
    // caller owns it): a later run of the game on the saves of an earlier one.
    TestWorld(const std::string& pack, std::filesystem::path dataDir)
        : dataDir_(std::move(dataDir)), ownsDataDir_(false) {
        Load(pack);
    }
    ~TestWorld() {
        scene_.reset();  // before the pack: components may touch records while they shut down
        pack_.reset();
        platform_.reset();
        System::GameEvents::ClearAll();
        System::GameManager::ResetQuit();
        Engine::Input::Reset();
        Engine::DataFolder::SetOverride({});
        if (!ownsDataDir_) return;
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    bool Loaded() const { return pack_ && platform_; }
    Engine::Scene& Scene() { return *scene_; }
    Content::ContentPack& Pack() { return *pack_; }
    Engine::LogCapture& Log() { return log_; }
    // The window backend: a test can push window events and pump them in a frame.
    Engine::SdlPlatform& Platform() { return *platform_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    Engine::SceneObject* Find(const std::string& path) { return scene_->Find(path); }
    // A record, sprite or text asset of the pack by name; a failure when there is none.
    template <class T>
    T& Get(const std::string& name) {
        T* found = pack_->Find<T>(name);
        EXPECT_NE(found, nullptr) << "the pack has no " << name;
        return *found;
    }
    // The component T on the object at `path`; a failure when either is missing.
    template <class T>
    T& On(const std::string& path) {
        Engine::SceneObject* o = Find(path);
        EXPECT_NE(o, nullptr) << "no object " << path;
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path << " has no such component";
        return *c;
    }

    // ---- the frame driver

    // Runs one frame at the fixed frame time: input edges cleared, `feed` sets this
    // frame's input. Frames are drawn only for screenshots, which keeps long plays quick.
    template <class Feed>
    void Frame(Feed feed) {
        Engine::Input::BeginFrame();
        feed();
        scene_->Step(TestClock::kFrameTime);
    }
    void Frame() {
        Frame([] {});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Enough frames for the runner to take a tap again after the last one it took.
    void WaitCoolDown() { Frames(TestClock::CoolDownFrames()); }

    // A press in one frame and a release in the next, then `settle` frames.
    void Tap(Engine::Vec2 at, int settle = 1) {
        Frame([&] { Engine::Input::PointerPress(at); });
        Frame([&] { Engine::Input::PointerRelease(at); });
        Frames(settle);
    }
    void Tap(float x, float y, int settle = 1) { Tap({x, y}, settle); }
    // The pointer rests at `at` for a frame.
    void Hover(Engine::Vec2 at) {
        Frame([&] { Engine::Input::PointerMove(at); });
    }
    void Press(Engine::Vec2 at) {
        Frame([&] { Engine::Input::PointerPress(at); });
    }
    // A press whose frame is the only one that sees it: the pointer is let go before the
    // next frame runs (a quick finger), so no frame sees the release either.
    void PressOnce(Engine::Vec2 at) {
        Press(at);
        Engine::Input::BeginFrame();
        Engine::Input::PointerRelease(at);
    }
    void Release(Engine::Vec2 at) {
        Frame([&] { Engine::Input::PointerRelease(at); });
    }
    // Presses at `at`, keeps the pointer down for `frames` frames and lets go there.
    void Hold(Engine::Vec2 at, int frames) {
        Press(at);
        Frames(frames);
        Release(at);
    }
    // Presses at `from`, moves to `to` in `steps` frames and lets go there.
    void Drag(Engine::Vec2 from, Engine::Vec2 to, int steps = 5) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            Frame([&] {
                Engine::Input::PointerMove(
                    {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            });
        }
        Release(to);
    }
    void Key(const std::string& name) {
        Frame([&] { Engine::Input::KeyPress(name); });
        Frame([&] { Engine::Input::KeyRelease(name); });
    }
    // The current frame, drawn and read back as pixels.
    std::unique_ptr<SdlTest::Shot> Shot(const std::string& name) {
        Engine::DrawScene(*scene_);
        std::filesystem::path file = dataDir_ / (name + ".png");
        auto error = platform_->Renderer().SavePng(file);
        EXPECT_FALSE(error) << *error;
        return std::make_unique<SdlTest::Shot>(file);
    }

  private:
    void Load(const std::string& pack) {
        System::GameEvents::ClearAll();
        System::GameManager::ResetQuit();  // a quit asked for by an earlier game is not this one's
        Engine::Input::Reset();
        Engine::DataFolder::SetOverride(dataDir_);
        std::string error;
        platform_ = Engine::SdlPlatform::Create(window_, &error);
        EXPECT_TRUE(platform_) << error;
        scene_ = std::make_unique<Engine::Scene>();
        Content::Problems problems;
        const std::string dir = std::filesystem::path(pack).is_absolute()
                                    ? pack
                                    : std::string(BB_SOURCE_DIR) + "/" + pack;
        pack_ = Content::LoadPack(dir, *scene_, problems);
        EXPECT_TRUE(pack_) << problems.Report();
    }

    static inline int counter_ = 0;
    Engine::LogCapture log_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_;
    Engine::SdlPlatformOptions window_{.headless = true};
    std::unique_ptr<Engine::SdlPlatform> platform_;
    std::unique_ptr<Content::ContentPack> pack_;
    std::unique_ptr<Engine::Scene> scene_;
};
