#pragma once
// Test support: a content pack played headless in this process, frame by frame, with
// taps as a child would make them, and screenshots read back as pixels.
//
//     GameHarness game("tests/fixtures/packs/dialog");
//     game.Frames(10);
//     game.Tap(528, 486);   // canvas pixels, y up
//     EXPECT_TRUE(game.Log().Contains("enterseneevent"));

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "../engine/sdl/SdlTestCanvas.h"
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

class GameHarness {
  public:
    // Loads the pack (relative to the source tree, or an absolute folder) with a fresh temporary data folder,
    // removed again when the harness goes.
    explicit GameHarness(const std::string& pack) : ownsDataDir_(true) {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("bb-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dataDir_);
        Load(pack);
    }
    // Loads the pack on an existing data folder, which stays when the harness goes (its
    // caller owns it): a later run of the game on the saves of an earlier one.
    GameHarness(const std::string& pack, std::filesystem::path dataDir)
        : dataDir_(std::move(dataDir)), ownsDataDir_(false) {
        Load(pack);
    }
    ~GameHarness() {
        scene_.reset();  // before the pack: components may touch records while they shut down
        pack_.reset();
        platform_.reset();
        System::GameEvents::ClearAll();
        System::GameManager::ResetQuit();
        Engine::DataFolder::SetOverride({});
        if (!ownsDataDir_) return;
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    bool Loaded() const { return pack_ && platform_; }
    Engine::Scene& Scene() { return *scene_; }
    Content::ContentPack& Pack() { return *pack_; }
    Engine::LogCapture& Log() { return log_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    Engine::SceneObject* Find(const std::string& path) { return scene_->Find(path); }

    // Runs one frame at 1/60 s: input edges cleared, `feed` sets this frame's input.
    // Frames are drawn only for screenshots, which keeps long plays quick.
    template <class Feed>
    void Frame(Feed feed) {
        Engine::Input::BeginFrame();
        feed();
        scene_->Step(1.0f / 60);
    }
    void Frame() {
        Frame([] {});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A press in one frame and a release in the next, then `settle` frames.
    void Tap(float x, float y, int settle = 1) {
        Frame([&] { Engine::Input::PointerPress({x, y}); });
        Frame([&] { Engine::Input::PointerRelease({x, y}); });
        Frames(settle);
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
        platform_ = Engine::SdlPlatform::Create({.headless = true}, &error);
        EXPECT_TRUE(platform_) << error;
        scene_ = std::make_unique<Engine::Scene>();
        Content::Problems problems;
        const std::filesystem::path where = std::filesystem::path(pack).is_absolute()
                                                ? std::filesystem::path(pack)
                                                : std::filesystem::path(BB_SOURCE_DIR) / pack;
        pack_ = Content::LoadPack(where.string(), *scene_, problems);
        EXPECT_TRUE(pack_) << problems.Report();
    }

    static inline int counter_ = 0;
    Engine::LogCapture log_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_;
    std::unique_ptr<Engine::SdlPlatform> platform_;
    std::unique_ptr<Content::ContentPack> pack_;
    std::unique_ptr<Engine::Scene> scene_;
};
