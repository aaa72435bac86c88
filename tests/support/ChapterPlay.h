#pragma once
// Test support: a child playing the game's own pack (content/) in this process, on a
// GameHarness. It taps where the screen shows things and moves a dialog on with taps on
// the empty floor (the first completes the typing, the next moves on); it knows the
// ways through the first chapter's opening and the nurse's dialog.
//
//     GameHarness game("content");
//     ChapterPlay::Child child{game};
//     child.Agree();
//     child.PlayToTheFirstSave();
//
// SavedGame gives a fresh copy of a data folder holding that first save, so a test can
// start from it without playing there again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "GameHarness.h"
#include "core/GameManager.h"
#include "dialog/DialogCtrl.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "world/TriggerCtrl.h"

namespace ChapterPlay {

using System::GameStates;

// A child playing: taps where the screen shows things, and moves a dialog on with taps on
// the empty floor (the first completes the typing, the next moves on).
struct Child {
    GameHarness& game;

    static constexpr float kFloorX = 960, kFloorY = 60;  // nothing to tap there on any map
    static constexpr int kCoolDown = 25;                 // frames: longer than the 0.3 s cool-down

    GameStates State() { return System::GameManager::Instance()->gameState; }
    ViewCtrl::DialogCtrl& Runner() { return *ViewCtrl::DialogCtrl::Instance(); }
    bool Shown(const std::string& path) {
        Engine::SceneObject* o = game.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    std::string ToDo() {
        return game.Find("Canvas/TaskView/任务内容")->GetComponent<Engine::Text>()->text;
    }
    int Trigger(const std::string& id) {
        for (const auto& t : TriggerCtrl::Instance()->allTriggers->allTriggers.triggerPool)
            if (t.id == id) return t.triggerStep;
        ADD_FAILURE() << "no trigger " << id;
        return -1;
    }
    Engine::Vec2 OnScreen(const std::string& path) {
        Engine::SceneObject* o = game.Find(path);
        EXPECT_TRUE(o && o->activeInHierarchy()) << path;
        if (!o) return {};
        Engine::Vec3 at = o->WorldPosition();
        if (path.rfind("Maps/", 0) == 0) return Engine::Camera::Main()->WorldToCanvas(at);
        return {at.x, at.y};
    }
    void Tap(float x, float y) { game.Tap(x, y, kCoolDown); }
    void TapOn(const std::string& path) {
        Engine::Vec2 at = OnScreen(path);
        Tap(at.x, at.y);
    }
    // Taps the floor until `done` (at most `taps` taps); false if it never was.
    bool ReadUntil(const std::function<bool()>& done, int taps = 80) {
        for (int i = 0; i < taps && !done(); ++i) Tap(kFloorX, kFloorY);
        game.Frames(5);
        return done();
    }
    bool ReadToTheEnd() {
        return ReadUntil([&] { return State() == GameStates::Explore; });
    }
    bool Box(const std::string& name) { return Shown("Canvas/" + name); }

    void Agree() {
        game.Frames(5);
        Tap(700, 280);
    }
    // 新游戏 and the ward's opening, with the ready name and an answer, to its end.
    void NewGameThroughTheOpening() {
        TapOn("Canvas/MainUI/Buttons/新游戏");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogNameInputBox"); }));
        TapOn("Canvas/DialogNameInputBox/小朋友");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogSexInputBox"); }));
        TapOn("Canvas/DialogSexInputBox/女孩");
        ASSERT_TRUE(ReadToTheEnd());
    }
    // The nurse's dialog from its start up to the first box it opens.
    void TalkToTheNurseUntilTheChoice() {
        TapOn("Maps/s01/s01_e01");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogSelectionBox"); }));
    }
    // From the choice on: the badge, the sticker received and presented, the to-do that
    // saves the game.
    void TalkToTheNurseFromTheChoiceToTheEnd() {
        TapOn("Canvas/DialogSelectionBox/1");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogBadgeBox"); }));
        TapOn("Canvas/DialogBadgeBox/确定");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogItemBox"); }));
        TapOn("Canvas/DialogItemBox/确定");
        ASSERT_TRUE(ReadUntil([&] { return Shown("Canvas/ItemUI/Present"); }));
        TapOn("Canvas/ItemUI/Present/送给它");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogItemBox"); }));
        TapOn("Canvas/DialogItemBox/确定");
        ASSERT_TRUE(ReadToTheEnd());
    }
    bool PlayingMiniGame() {
        for (const auto& c : game.Find("Canvas/MiniGameUI")->Children())
            if (c->activeInHierarchy()) return true;
        return false;
    }
    // From the last save on the ward to the doctor in the blood lab, by the whole map.
    void ContinueToTheDoctor() {
        TapOn("Canvas/MainUI/Buttons/继续");
        TapOn("Canvas/ExploreUI/GoToMap");
        TapOn("Maps/s07/s07_e02");
        ASSERT_TRUE(ReadToTheEnd());  // the lab greets the child on the first visit
        ASSERT_TRUE(Shown("Maps/s02"));
        TapOn("Maps/s02/s02_e01");
    }
    // A new game played to its first save: the opening and the nurse.
    void PlayToTheFirstSave() {
        NewGameThroughTheOpening();
        TalkToTheNurseUntilTheChoice();
        TalkToTheNurseFromTheChoiceToTheEnd();
        ASSERT_TRUE(std::filesystem::exists(game.DataDir() / "Task.json"));
    }
};

// The data folder of a game played to its first save, made once per test program (the
// first time it is asked for) and removed at the program's end.
inline const std::filesystem::path& FirstSave() {
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder = [] {
        Folder f{std::filesystem::temp_directory_path() /
                 ("bb-first-save-" + std::to_string(::getpid()))};
        std::filesystem::remove_all(f.path);
        std::filesystem::create_directories(f.path);
        GameHarness game("content", f.path);
        Child child{game};
        child.Agree();
        child.PlayToTheFirstSave();
        return f;
    }();
    return folder.path;
}

// A copy of the first save's folder for one test, removed when it goes.
struct SavedGame {
    std::filesystem::path path;
    explicit SavedGame(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("bb-saved-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(path);
        std::filesystem::copy(FirstSave(), path, std::filesystem::copy_options::recursive);
    }
    ~SavedGame() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    SavedGame(const SavedGame&) = delete;
    SavedGame& operator=(const SavedGame&) = delete;
};

}  // namespace ChapterPlay
