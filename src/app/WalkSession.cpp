/*
 * Runs one headless game and drives it with replay steps. The input helpers build a step and hand
 * it to Play, which runs the frames it needs and adds it to played_ until Take empties that list.
 * The event bus, quit flag, input and data folder override belong to the whole process; the
 * constructor and destructor both reset them, so sessions must follow one another and not overlap.
 */
#include "app/WalkSession.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Input.h"
#include "engine/UIRect.h"
#include "engine/sdl/SdlPlatform.h"

namespace App {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;  // the fixed frame of a headless replay

// In memory where the system has a memory folder: the game's saves flush every file to
// disk, which is most of a walk's time on a disk.
std::filesystem::path TemporaryRoot() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// The process id keeps running processes apart and the counter keeps the sessions of one process
// apart, as in brave-bear-walk-412-0 and then brave-bear-walk-412-1. Process ids come round again,
// so a folder left under the same name is emptied first.
std::filesystem::path FreshDataFolder() {
    static std::atomic<int> counter{0};
    std::filesystem::path folder =
        TemporaryRoot() /
        ("brave-bear-walk-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    return folder;
}
}  // namespace

WalkSession::WalkSession(const std::filesystem::path& pack) : dataFolder_(FreshDataFolder()) {
    // What an earlier game of this process left on the bus or in the input is not ours.
    System::GameEvents::ClearAll();
    System::GameManager::ResetQuit();
    Engine::Input::Reset();
    // Set before the platform, scene and pack are made, so that any use of the data folder while
    // loading already goes to this session's own.
    Engine::DataFolder::SetOverride(dataFolder_);
    std::string error;
    platform_ = Engine::SdlPlatform::Create({.headless = true}, &error);
    // From here scene_ and pack_ stay null: Loaded() is false, and Scene() and Pack() must not be
    // called.
    if (!platform_) {
        problems_ = "cannot start: " + error + "\n";
        return;
    }
    scene_ = std::make_unique<Engine::Scene>();
    Content::Problems problems;
    pack_ = Content::LoadPack(pack, *scene_, problems);
    if (!pack_) problems_ = problems.Report();
}

WalkSession::~WalkSession() {
    scene_.reset();  // before the pack: components may touch records while they shut down
    pack_.reset();
    platform_.reset();
    System::GameEvents::ClearAll();
    System::GameManager::ResetQuit();
    Engine::Input::Reset();
    Engine::DataFolder::SetOverride({});
    std::error_code ec;
    // The game is gone by now and the override lifted, so the folder is no longer in use. The
    // error code form is needed because a destructor must not throw.
    std::filesystem::remove_all(dataFolder_, ec);
}

std::optional<std::string> WalkSession::ReadDataFile(const std::filesystem::path& relative) {
    const std::filesystem::path file = dataFolder_ / relative;
    struct stat now {};
    if (::stat(file.c_str(), &now) != 0) {
        // Forgetting a file that is gone makes a later one of the same name be read afresh.
        read_.erase(relative);
        return std::nullopt;
    }
    auto found = read_.find(relative);
    if (found != read_.end()) {
        const KnownFile& r = found->second;
        if (r.inode == static_cast<std::uint64_t>(now.st_ino) &&
            r.size == static_cast<std::uint64_t>(now.st_size) && r.seconds == now.st_mtim.tv_sec &&
            r.nanoseconds == now.st_mtim.tv_nsec)
            return r.bytes;
    }
    std::optional<std::string> bytes = Engine::ReadFile(file);
    if (!bytes) return std::nullopt;
    // The stamp was taken before the bytes were read. If the file changed in between, the next
    // call sees another stamp and reads again, instead of keeping old bytes under a new stamp.
    read_[relative] = {static_cast<std::uint64_t>(now.st_ino),
                       static_cast<std::uint64_t>(now.st_size), now.st_mtim.tv_sec,
                       now.st_mtim.tv_nsec, *bytes};
    return bytes;
}

// ---- input ------------------------------------------------------------------------------

void WalkSession::Frame() {
    // The callback comes last, so it sees a frame that is finished and counted.
    scene_->Step(kFrameTime);
    ++frames_;
    if (afterFrame) afterFrame();
}

void WalkSession::Play(const ReplayStep& step) {
    // Steps count from 0 since the last Take, so SeedBefore(2, s) takes effect at the third call
    // of Play. The seed is recorded ahead of the step but does not raise steps_, which leaves the
    // numbers of later steps unchanged.
    if (auto found = seedBefore_.find(steps_); found != seedBefore_.end()) {
        ReplayStep seed;
        seed.kind = ReplayStep::Kind::Seed;
        seed.seed = found->second;
        seedBefore_.erase(found);
        Engine::Random::Seed(seed.seed);
        played_.push_back(seed);
    }
    ++steps_;
    // A player of one step feeds the input exactly as the replay of the whole route will.
    ReplayPlayer player({step});
    player.SetLocate([this](const std::string& path) -> std::optional<Engine::Vec2> {
        const Engine::SceneObject* object = scene_->Find(path);
        if (!object || !object->activeInHierarchy()) return std::nullopt;
        return Engine::WidgetBoxOf(*object).Centre();
    });
    auto noScreenshots = [](const std::string&, int) {};
    for (;;) {
        platform_->PumpEvents();
        // Input is put in place before the frame that reads it. A false answer means the step is
        // used up, and no frame runs for it.
        if (!player.BeginFrame(noScreenshots)) break;
        Frame();
    }
    // A wait of 5 followed by one of 20 is kept as a single wait of 25, while steps_ still counts
    // two. A seed recorded between two waits keeps them apart, so the replay seeds at the same
    // frame.
    if (step.kind == ReplayStep::Kind::Wait && !played_.empty() &&
        played_.back().kind == ReplayStep::Kind::Wait)
        played_.back().frames += step.frames;
    else if (step.kind != ReplayStep::Kind::Wait || step.frames > 0)
        played_.push_back(step);
}

void WalkSession::Wait(int frames) {
    if (frames <= 0) return;
    ReplayStep step;
    step.kind = ReplayStep::Kind::Wait;
    step.frames = frames;
    Play(step);
}

void WalkSession::Tap(Engine::Vec2 at) {
    ReplayStep step;
    step.kind = ReplayStep::Kind::Tap;
    // The rounded position is both played and recorded, so x = 612.6 is tapped at 613 here and in
    // the replay alike.
    step.at = {std::round(at.x), std::round(at.y)};
    Play(step);
}

void WalkSession::TapOn(const std::string& path) {
    ReplayStep step;
    step.kind = ReplayStep::Kind::TapOn;
    step.text = path;
    Play(step);
}

void WalkSession::Press(Engine::Vec2 at) {
    ReplayStep step;
    step.kind = ReplayStep::Kind::Press;
    step.at = {std::round(at.x), std::round(at.y)};
    Play(step);
}

void WalkSession::Move(Engine::Vec2 at) {
    ReplayStep step;
    step.kind = ReplayStep::Kind::Move;
    step.at = {std::round(at.x), std::round(at.y)};
    Play(step);
}

void WalkSession::Release() {
    ReplayStep step;
    step.kind = ReplayStep::Kind::Release;
    Play(step);
}

std::vector<ReplayStep> WalkSession::Take() {
    std::vector<ReplayStep> taken;
    taken.swap(played_);
    // Numbering starts again at 0, so seeds still waiting under the old numbers have to go too.
    steps_ = 0;
    seedBefore_.clear();
    return taken;
}

void WalkSession::SeedBefore(int step, std::uint32_t seed) {
    // A second seed for the same step replaces the first. One for a step already played stays
    // unused, since steps_ only grows until the next Take.
    seedBefore_[step] = seed;
}

// ---- reading the screen -----------------------------------------------------------------

System::GameStates WalkSession::State() const {
    System::GameManager* manager = System::GameManager::Instance();
    return manager ? manager->gameState : System::GameStates::Main;
}

bool WalkSession::Shown(const std::string& path) const {
    Engine::SceneObject* o = scene_->Find(path);
    return o && o->activeInHierarchy() && !o->IsDestroying();
}

// The climb starts at the object itself, and only a root named Canvas counts; a Canvas deeper in
// the tree does not make its children widgets. Without a main camera the world position is
// returned unconverted.
Engine::Vec2 WalkSession::OnScreen(const Engine::SceneObject& object) {
    Engine::Vec3 at = object.WorldPosition();
    // Widgets stand in canvas pixels; everything else is in the world the camera shows.
    for (const Engine::SceneObject* o = &object; o; o = o->Parent())
        if (o->name == "Canvas" && !o->Parent()) return {at.x, at.y};
    Engine::Camera* camera = Engine::Camera::Main();
    return camera ? camera->WorldToCanvas(at) : Engine::Vec2{at.x, at.y};
}

std::vector<Engine::SceneObject*> WalkSession::ButtonsOf(Engine::SceneObject& root) {
    std::vector<Engine::Button*> buttons;
    root.GetComponentsInChildren(buttons);
    std::vector<Engine::SceneObject*> objects;
    for (Engine::Button* b : buttons)
        if (b->IsActiveAndEnabled() && b->interactable) objects.push_back(b->Object());
    return objects;
}

}  // namespace App
