#pragma once
// WalkSession: the game the story walker plays. One pack loaded once into a headless
// scene, saves kept in a temporary data folder (removed again when the session goes),
// frames stepped at the fixed 1/60 s and never drawn.
//
// Every input goes through Engine::Input the way a replay feeds it: the session plays
// replay steps (app/Replay.h) and keeps the ones played since the last Take(), so what
// the walker did can be written out as a replay and played from launch.
//
//     WalkSession game(folder);
//     if (!game.Loaded()) ...;         // game.Problems() says why
//     game.Wait(5);
//     game.Tap({960, 540});
//     std::vector<App::ReplayStep> done = game.Take();

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "content/ContentPack.h"
#include "core/GameStates.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace Engine {
class SdlPlatform;
}

namespace App {

class WalkSession {
  public:
    explicit WalkSession(const std::filesystem::path& pack);
    ~WalkSession();
    WalkSession(const WalkSession&) = delete;
    WalkSession& operator=(const WalkSession&) = delete;

    bool Loaded() const { return pack_ != nullptr; }
    // Why the pack did not load (or the platform did not start).
    const std::string& Problems() const { return problems_; }

    Engine::Scene& Scene() { return *scene_; }
    Content::ContentPack& Pack() { return *pack_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    // A file of the data folder (`relative` to it), read again only when its inode, size
    // or time changed since the last read: the walk reads the folder after every play.
    std::optional<std::string> ReadDataFile(const std::filesystem::path& relative);

    // ---- input, one replay step at a time
    void Play(const ReplayStep& step);
    void Wait(int frames);
    void Tap(Engine::Vec2 at);
    // A tap on the shown object at `path` (from the scene's root) where it stands as the
    // tap begins: for things that move (a `tap-on` step).
    void TapOn(const std::string& path);
    void Press(Engine::Vec2 at);
    void Move(Engine::Vec2 at);
    void Release();
    // Runs after every frame (the walker watches the runner there).
    std::function<void()> afterFrame;
    // Frames run since the session started.
    long Frames() const { return frames_; }
    // The steps played since the last Take (waits in a row merged), and forgets them.
    std::vector<ReplayStep> Take();
    // How many steps were played since the last Take (each call of Play, none merged).
    int StepsSinceTake() const { return steps_; }
    // Seeds the random numbers right before step number `step` since the last Take, as a
    // `seed` step of the route (a replay of it draws what the walk drew). Forgotten at the
    // next Take. Each step takes one.
    void SeedBefore(int step, std::uint32_t seed);

    // ---- reading the screen
    System::GameStates State() const;
    // The object at `path` is active, in the tree and not on its way out.
    bool Shown(const std::string& path) const;
    // Where the screen shows an object, in canvas pixels (map objects stand in world units).
    static Engine::Vec2 OnScreen(const Engine::SceneObject& object);
    // The active, interactable buttons under `root`, in tree order.
    static std::vector<Engine::SceneObject*> ButtonsOf(Engine::SceneObject& root);

  private:
    void Frame();

    std::string problems_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<Engine::SdlPlatform> platform_;
    std::unique_ptr<Content::ContentPack> pack_;  // outlives the scene
    std::unique_ptr<Engine::Scene> scene_;
    std::vector<ReplayStep> played_;
    int steps_ = 0;
    std::map<int, std::uint32_t> seedBefore_;  // step -> seed
    struct KnownFile {
        std::uint64_t inode = 0, size = 0;
        std::int64_t seconds = 0, nanoseconds = 0;
        std::string bytes;
    };
    std::map<std::filesystem::path, KnownFile> read_;
    long frames_ = 0;
};

}  // namespace App
