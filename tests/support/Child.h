#pragma once
// Test support: the one child who plays a test world. It reads the screen as a child
// sees it (the box shown, the words of the line, the options, the to-do, the maps and
// the mini-games), taps where the screen shows things, reads a line on with a tap on the
// empty floor once it is typed out, and plays like a sensible child: a box is answered
// with its buttons in order, a mini-game by its own controls, a panel is closed.
//
//     TestWorld world("content");
//     Child child(world);
//     child.StartNewGame();
//     ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogNameInputBox"); }));
//     child.TapOn("Canvas/DialogNameInputBox/小朋友");
//
// What the child does is read off the scene, never off a script of the chapter, except
// for the routes through the first chapter of the game's own pack at the end (and the
// first save they lead to, which ChapterOne::SavedGame hands out as a fresh copy).
//
// Sections: reading the screen - frames and taps - reading on - valid states - the way
// forward - routes through the first chapter.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RunnerProbe.h"
#include "TestWorld.h"
#include "core/GameManager.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "model/BadgeData.h"
#include "model/EventData.h"
#include "model/ItemData.h"
#include "ui/ScreenCover.h"
#include "world/DialogSet.h"
#include "world/TriggerCtrl.h"

struct Child {
    explicit Child(TestWorld& w) : world(w) {}

    TestWorld& world;

    static constexpr float kFloorX = 960, kFloorY = 60;  // nothing to tap there on any map
    static constexpr int kLongestLine = 400;  // frames: every line of the chapter is typed by then
    static constexpr int kHoldFrames = 11 * TestClock::kFramesPerSecond;  // one fills in 10 s

    // ---- reading the screen

    System::GameStates State() const { return System::GameManager::Instance()->gameState; }
    bool Shown(const std::string& path) const {
        Engine::SceneObject* o = world.Scene().Find(path);
        return o && o->activeInHierarchy() && !o->IsDestroying();
    }
    std::string ToDo() const {
        Engine::SceneObject* o = world.Scene().Find("Canvas/TaskView/任务内容");
        return o ? o->GetComponent<Engine::Text>()->text : std::string();
    }
    // The maps shown, by name.
    std::vector<std::string> ShownMaps() const {
        std::vector<std::string> shown;
        for (const auto& map : world.Scene().Find("Maps")->Children())
            if (map->activeInHierarchy()) shown.push_back(map->name);
        return shown;
    }
    // The boxes that hold the story until they are answered: "Canvas/Dialog...Box" and the
    // backpack's present controls, those shown now.
    std::vector<Engine::SceneObject*> OpenBoxes() const {
        std::vector<Engine::SceneObject*> open;
        for (const auto& part : world.Scene().Find("Canvas")->Children()) {
            const std::string& n = part->name;
            bool box = n.rfind("Dialog", 0) == 0 && n.size() > 9 && n.substr(n.size() - 3) == "Box";
            if (box && part->activeInHierarchy()) open.push_back(part.get());
        }
        if (Engine::SceneObject* present = world.Scene().Find("Canvas/ItemUI/Present");
            present && present->activeInHierarchy())
            open.push_back(present);
        return open;
    }
    // The mini-games on the screen (copies under "Canvas/MiniGameUI" not on their way out).
    std::vector<Engine::SceneObject*> MiniGames() const {
        std::vector<Engine::SceneObject*> games;
        for (const auto& g : world.Scene().Find("Canvas/MiniGameUI")->Children())
            if (g->activeInHierarchy() && !g->IsDestroying()) games.push_back(g.get());
        return games;
    }
    // The task or badge panel, when one is open; the badge panel lies on top.
    Engine::SceneObject* OpenPanel() const {
        for (const char* panel : {"Canvas/BadgeUI", "Canvas/TaskView"})
            if (Shown(panel)) return world.Scene().Find(panel);
        return nullptr;
    }
    // The box or panel "Canvas/<name>" is shown.
    bool Box(const std::string& name) const { return Shown("Canvas/" + name); }
    // The words the dialog box shows now (as far as they are typed).
    std::string LineText() const {
        Engine::SceneObject* o = world.Scene().Find("Canvas/DialogUI/对话内容");
        return o ? o->GetComponent<Engine::Text>()->text : std::string();
    }
    // The loaded lines of the dialog being played.
    const std::vector<std::string>& Lines() const { return RunnerProbe::LoadedLines(); }
    // The texts of the choice box's shown options, in order.
    std::vector<std::string> Options() const {
        std::vector<std::string> options;
        Engine::SceneObject* box = world.Scene().Find("Canvas/DialogSelectionBox");
        if (!box || !box->activeInHierarchy()) return options;
        for (const auto& option : box->Children())
            if (Engine::SceneObject* text = option->Find("选项内容");
                option->activeInHierarchy() && text)
                options.push_back(text->GetComponent<Engine::Text>()->text);
        return options;
    }
    bool PlayingMiniGame() const { return !MiniGames().empty(); }
    int Trigger(const std::string& id) const {
        for (const auto& t : TriggerCtrl::Instance()->allTriggers->allTriggers.triggerPool)
            if (t.id == id) return t.triggerStep;
        ADD_FAILURE() << "no trigger " << id;
        return -1;
    }
    Model::ItemState Item(const std::string& name) const {
        return world.Pack().Find<Model::ItemDataSo>(name)->itemSaveData.itemState;
    }
    bool Badge(const std::string& name) const {
        return world.Pack().Find<Model::BadgeDataSo>(name)->badgeSaveData.isUnlock;
    }
    Model::EventSaveData& Event(const std::string& name) const {
        return world.Pack().Find<Model::EventDataSo>(name)->eventSaveData;
    }
    // The active buttons of a subtree, in tree order (the first is the box's first answer).
    static std::vector<Engine::SceneObject*> ButtonsOf(Engine::SceneObject* root) {
        std::vector<Engine::Button*> buttons;
        root->GetComponentsInChildren(buttons);
        std::vector<Engine::SceneObject*> objects;
        for (Engine::Button* b : buttons)
            if (b->IsActiveAndEnabled() && b->interactable) objects.push_back(b->Object());
        return objects;
    }
    // Where the screen shows an object, in canvas pixels: widgets stand in canvas pixels,
    // map objects in world units.
    static Engine::Vec2 OnScreen(const Engine::SceneObject& o) {
        Engine::Vec3 at = o.WorldPosition();
        const std::string path = o.Path();
        if (path.rfind("Maps/", 0) == 0) return Engine::Camera::Main()->WorldToCanvas(at);
        return {at.x, at.y};
    }
    Engine::Vec2 OnScreen(const std::string& path) const {
        Engine::SceneObject* o = world.Scene().Find(path);
        EXPECT_TRUE(o && o->activeInHierarchy()) << path << " is not shown";
        return o ? OnScreen(*o) : Engine::Vec2{};
    }
    static bool OnCanvas(Engine::Vec2 p) {
        return p.x >= 0 && p.x < 1920 && p.y >= 0 && p.y < 1080;
    }
    // The event objects of the shown map a tap can reach.
    std::vector<Engine::SceneObject*> TappableEvents() const {
        std::vector<Engine::SceneObject*> events;
        for (const auto& map : world.Scene().Find("Maps")->Children()) {
            if (!map->activeInHierarchy()) continue;
            for (const auto& e : map->Children()) {
                auto* collider = e->GetComponent<Engine::BoxCollider2D>();
                if (e->activeInHierarchy() && collider && collider->IsActiveAndEnabled() &&
                    e->GetComponent<ViewCtrl::DialogSet>() && OnCanvas(OnScreen(*e)))
                    events.push_back(e.get());
            }
        }
        return events;
    }

    // What the screen and the runner show, for failure messages.
    std::string Describe() const {
        std::string s = "state " + std::to_string(static_cast<int>(State()));
        s += ", line " + std::to_string(RunnerProbe::LineIndex()) + " of " +
             std::to_string(Lines().size()) + " \"" + RunnerProbe::ScriptLine() + "\"";
        s += RunnerProbe::LineHeld() ? ", held" : ", not held";
        s += RunnerProbe::TypedOut() ? ", typed" : ", typing";
        s += ", event " + RunnerProbe::PlayedEventName();
        s += ", maps [";
        for (const std::string& m : ShownMaps()) s += m + " ";
        s += "], boxes [";
        for (auto* b : OpenBoxes()) s += b->name + " ";
        s += "], games " + std::to_string(MiniGames().size());
        for (const char* part : {"MainUI", "ExploreUI", "DialogUI", "ItemUI", "TaskView", "BadgeUI",
                                 "MiniGameChoiceUI", "PrivacyNotice"})
            if (Shown(std::string("Canvas/") + part)) s += ", " + std::string(part);
        s += ", to-do \"" + ToDo() + "\"";
        return s;
    }

    // ---- frames and taps: every frame of the child's goes through here, so a test can
    // look at the game after each one (`afterFrame`)

    std::function<void()> afterFrame;
    // While set, the child's frames do not run: a test stops the child where it is.
    bool halted = false;

    template <class Feed>
    void Frame(Feed feed) {
        if (halted) return;
        world.Frame(feed);
        if (afterFrame) afterFrame();
    }
    void Frame() {
        Frame([] {});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A press in one frame and a release in the next, then `settle` frames.
    void TapRaw(float x, float y, int settle) {
        Frame([&] { Engine::Input::PointerPress({x, y}); });
        Frame([&] { Engine::Input::PointerRelease({x, y}); });
        Frames(settle);
    }
    void Key(const std::string& name) {
        Frame([&] { Engine::Input::KeyPress(name); });
        Frame([&] { Engine::Input::KeyRelease(name); });
    }

    void TapAt(Engine::Vec2 at, int settle = -1) {
        TapRaw(at.x, at.y, settle < 0 ? CoolDown() : settle);
    }
    // Taps an object after the runner's cool-down; nothing when it went away meanwhile.
    void TapOn(Engine::SceneObject& o) {
        Engine::ObjectRef target(&o);
        Frames(CoolDown());  // a map ignores taps that come sooner than its cool-down
        if (target && target->activeInHierarchy()) TapAt(OnScreen(*target));
    }
    void TapOn(const std::string& path) {
        Engine::SceneObject* o = world.Scene().Find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not shown; " << Describe();
        TapOn(*o);
    }
    void Hold(Engine::Vec2 at, int frames) {
        Frame([&] { Engine::Input::PointerPress(at); });
        Frames(frames);
        Frame([&] { Engine::Input::PointerRelease(at); });
    }
    void Agree() {
        Frames(5);
        TapOn("Canvas/PrivacyNotice/同意");
    }
    // What a stray tap or hold may have opened over the menu: 新游戏's question (不要) and
    // the parents' corner (its question 取消, then 好了).
    void PutAwayTheMenuPanels() {
        for (const char* button :
             {"Canvas/MainUI/问新游戏/Panel/不要", "Canvas/MainUI/家长设置/再确认/Box/取消",
              "Canvas/MainUI/家长设置/Panel/关闭"})
            if (Shown(button)) TapOn(button);
    }
    // 新游戏; with a saved game the menu asks first, and the grown-up beside the child
    // answers 重新开始.
    void TapNewGame() {
        TapOn("Canvas/MainUI/Buttons/新游戏");
        Engine::SceneObject* ask = world.Scene().Find("Canvas/MainUI/问新游戏");
        if (ask && ask->activeInHierarchy()) TapOn("Canvas/MainUI/问新游戏/Panel/重新开始");
    }
    // The notice agreed, 新游戏, and the chapter's opening on the screen.
    void StartNewGame() {
        Agree();
        TapNewGame();
    }

    // Frames between two taps the runner takes.
    static int CoolDown() { return TestClock::CoolDownFrames(); }
    void Confirm(const std::string& box) { TapOn("Canvas/" + box + "/确定"); }

    // ---- reading on

    // Waits for the line to be typed out (or long enough), then after the cool-down taps
    // the empty floor: the runner moves on. Stops early once `done` holds.
    void ReadOn(const std::function<bool()>& done = [] { return false; }) {
        for (int i = 0; i < kLongestLine && !RunnerProbe::TypedOut() && !done(); ++i) Frame();
        if (done()) return;
        Frames(CoolDown());
        if (done()) return;
        TapAt({kFloorX, kFloorY}, 5);
    }
    // Reads on, a line at a time, until `done` (at most `lines` lines); false if it never was.
    bool ReadUntil(const std::function<bool()>& done, int lines = 80) {
        for (int i = 0; i < lines && !done(); ++i) ReadOn(done);
        Frames(5);
        return done();
    }
    bool ReadToTheEnd() {
        return ReadUntil([&] { return State() == System::GameStates::Explore; });
    }

    // ---- valid states

    // Empty when the game is in a state a child can meet; otherwise what is wrong.
    std::string WhatIsInvalid() const {
        using System::GameStates;
        std::string wrong;
        auto fail = [&](const std::string& why) { wrong += why + "; "; };
        const int state = static_cast<int>(State());
        if (state < 0 || state > 4) fail("the game state " + std::to_string(state) + " is none");
        const std::vector<std::string> maps = ShownMaps();
        if (maps.size() > 1) fail("two maps are shown");
        const bool onMap = State() == GameStates::Explore || State() == GameStates::Dialog ||
                           State() == GameStates::Task;
        if (onMap && maps.size() != 1) fail("no map is shown");
        if (MiniGames().size() > 1) fail("two mini-games are played at once");
        if (RunnerProbe::LineIndex() < 0) fail("the runner is on a line before the first");

        if (State() == GameStates::Main && !Shown("Canvas/MainUI")) fail("Main without the menu");
        if (State() == GameStates::Explore) {
            if (!Shown("Canvas/ExploreUI")) fail("Explore without its panel");
            if (Shown("Canvas/MainUI")) fail("Explore under the main menu");
            if (Shown("Canvas/DialogUI")) fail("Explore with the dialog box up");
            if (maps.size() == 1) {
                // The whole map has no entry event and every way off it is a map change
                // that tells the runner; there it may still name the map it came from.
                if (maps.front() != "s07" && (!RunnerProbe::MapOfTheRunner() ||
                                              RunnerProbe::MapOfTheRunner()->name != maps.front()))
                    fail("the runner thinks another map is shown");
                Model::Triggers* current = nullptr;
                for (auto& t : TriggerCtrl::Instance()->allTriggers->allTriggers.triggerPool)
                    if (t.id == "当前地图") current = &t;
                // The whole map remembers where it was opened from; every other map is
                // the current-map trigger's (0 being the first map of a new game).
                if (current && maps.front() != "s07") {
                    int step = current->triggerStep == 0 ? 1 : current->triggerStep;
                    if ("s0" + std::to_string(step) != maps.front())
                        fail("the current-map trigger is " + std::to_string(current->triggerStep) +
                             " on " + maps.front());
                }
            }
        }
        if (State() == GameStates::Explore || State() == GameStates::Main) {
            auto* cover =
                world.Scene().Find("Canvas/ScreenCover")->GetComponent<ViewCtrl::ScreenCover>();
            if (cover && cover->Coverage() > 0) fail("the screen stays dark outside a dialog");
        }
        // The backpack holds exactly the items received and not used up.
        auto* items = world.Pack().Find<Model::ItemPoolSo>("AllItems");
        std::vector<Model::ItemDataSo*> held;
        for (Model::ItemDataSo* i : items->itemDataPool)
            if (i->itemSaveData.itemState == Model::ItemState::已获得) held.push_back(i);
        if (held != items->itemHasPool) fail("the backpack is not the items received");
        return wrong;
    }

    // ---- the way forward

    // The child has the game in hand: on the main menu with its buttons, on the mini-game
    // menu, or exploring a map with nothing on top of it and nothing held.
    bool IsFree() const {
        using System::GameStates;
        if (Shown("Canvas/PrivacyNotice") || !OpenBoxes().empty() || !MiniGames().empty())
            return false;
        switch (State()) {
            case GameStates::Main:
                return Shown("Canvas/MainUI/Buttons/新游戏");
            case GameStates::MiniGameChoice:
                return Shown("Canvas/MiniGameChoiceUI/返回");
            case GameStates::Explore:
                return Shown("Canvas/ExploreUI") && !OpenPanel() && !Shown("Canvas/DialogUI") &&
                       !RunnerProbe::LineHeld() && ShownMaps().size() == 1;
            default:
                return false;
        }
    }

    // One sensible step towards a free game: answer the box or the game on the screen,
    // close an open panel, or read on. Returns what it did.
    std::string Step() {
        if (Shown("Canvas/PrivacyNotice")) {
            TapOn("Canvas/PrivacyNotice/同意");
            return "agree";
        }
        if (std::vector<Engine::SceneObject*> games = MiniGames(); !games.empty())
            return PlayMiniGame(*games.front());
        if (std::vector<Engine::SceneObject*> boxes = OpenBoxes(); !boxes.empty())
            return Answer(*boxes.back());
        lastBox_.clear();  // the next box is a new question: its first answer again
        if (Engine::SceneObject* panel = OpenPanel()) {
            if (Engine::SceneObject* close = panel->Find("关闭");
                close && close->activeInHierarchy()) {
                TapOn(*close);
                return "close " + panel->name;
            }
        }
        // A line: wait for it to be typed out (or long enough), then tap the empty floor.
        ReadOn();
        return "read on";
    }

    // Steps until the game is free, at most `steps` times; false (with the trail of
    // steps and what the screen showed) when it never was.
    bool FindTheWayForward(std::string* why, int steps = 120) {
        std::string trail;
        for (int i = 0; i < steps; ++i) {
            if (IsFree()) return true;
            std::string did = Step();
            if (trail.size() < 1500) trail += did + ", ";
        }
        Frames(5);
        if (IsFree()) return true;
        if (why)
            *why = "no way forward after " + std::to_string(steps) + " steps (" + trail +
                   "...); the game shows: " + Describe();
        return false;
    }

    // Plays on as a child who wants to see everything: answers what the screen shows and,
    // when the game is free, taps the events of the map in turn, then the go-to-map
    // button, or leaves a menu by its first button. Stops as soon as `done` holds (it is
    // asked between steps); false when it did not within `steps` steps.
    template <class Done>
    bool PlayUntil(Done done, int steps = 600) {
        for (int i = 0; i < steps; ++i) {
            if (done()) return true;
            if (halted) return false;
            if (!IsFree()) {
                Step();
                continue;
            }
            if (State() == System::GameStates::Main) {
                PutAwayTheMenuPanels();
                TapOn(Shown("Canvas/MainUI/Buttons/继续") ? "Canvas/MainUI/Buttons/继续"
                                                          : "Canvas/MainUI/Buttons/新游戏");
            } else if (State() == System::GameStates::MiniGameChoice) {
                TapOn("Canvas/MiniGameChoiceUI/返回");
            } else {
                std::vector<Engine::SceneObject*> events = TappableEvents();
                const std::size_t turn = visits_++ % (events.size() + 1);
                Engine::SceneObject* toMap = world.Scene().Find("Canvas/ExploreUI/GoToMap");
                Frame([] { Engine::Input::PointerMove({kFloorX, kFloorY}); });
                if (turn < events.size())
                    TapOn(*events[turn]);
                else if (toMap && toMap->activeInHierarchy())
                    TapOn(*toMap);
            }
        }
        return done();
    }

    // The free game answers a child: on a map a tap on an event starts its dialog, which
    // can be read to its end; on a menu its first button leaves it. False, with why, when
    // the game did not answer.
    bool AnswersATap(std::string* why) {
        using System::GameStates;
        if (!IsFree()) {
            *why = "not free: " + Describe();
            return false;
        }
        const GameStates before = State();
        if (before == GameStates::Explore) {
            std::vector<Engine::SceneObject*> events = TappableEvents();
            if (events.empty()) {
                *why = "nothing to tap on the map: " + Describe();
                return false;
            }
            // The dialog may be over by the time the tap has settled (a section of commands
            // only); that it started is what counts here.
            bool started = false;
            std::function<void()> watching = afterFrame;
            afterFrame = [&] {
                started = started || State() == GameStates::Dialog;
                if (watching) watching();
            };
            // The pointer leaves the backpack bar first: the runner hears that it left only
            // a frame later (see ChapterAbuse.ATapOnAMapRightAfterTheBackpackBarStartsTheEvent).
            Frame([] { Engine::Input::PointerMove({kFloorX, kFloorY}); });
            TapOn(*events.front());
            afterFrame = watching;
            if (!started) {
                *why = "a tap on " + events.front()->name + " started nothing: " + Describe();
                return false;
            }
        } else if (before == GameStates::Main) {
            PutAwayTheMenuPanels();
            TapOn(Shown("Canvas/MainUI/Buttons/继续") ? "Canvas/MainUI/Buttons/继续"
                                                      : "Canvas/MainUI/Buttons/新游戏");
        } else {
            TapOn("Canvas/MiniGameChoiceUI/返回");
        }
        if (State() == before && before != GameStates::Explore) {
            *why = "the menu did not answer: " + Describe();
            return false;
        }
        return FindTheWayForward(why);
    }

    // ---- routes through the first chapter (the game's own pack)

    // 新游戏 and the ward's opening, with the ready name and an answer, to its end.
    void NewGameThroughTheOpening() {
        TapNewGame();
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogNameInputBox"); })) << Describe();
        TapOn("Canvas/DialogNameInputBox/小朋友");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogSexInputBox"); })) << Describe();
        TapOn("Canvas/DialogSexInputBox/女孩");
        ASSERT_TRUE(ReadToTheEnd()) << Describe();
    }
    // The nurse's dialog from its start up to the first box it opens.
    void TalkToTheNurseUntilTheChoice() {
        TapOn("Maps/s01/s01_e01");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogSelectionBox"); })) << Describe();
    }
    // From the choice on: the badge, the sticker received and presented, the to-do that
    // saves the game.
    void TalkToTheNurseFromTheChoiceToTheEnd() {
        TapOn("Canvas/DialogSelectionBox/1");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogBadgeBox"); })) << Describe();
        Confirm("DialogBadgeBox");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogItemBox"); })) << Describe();
        Confirm("DialogItemBox");
        ASSERT_TRUE(ReadUntil([&] { return Shown("Canvas/ItemUI/Present"); })) << Describe();
        TapOn("Canvas/ItemUI/Present/送给它");
        ASSERT_TRUE(ReadUntil([&] { return Box("DialogItemBox"); })) << Describe();
        Confirm("DialogItemBox");
        ASSERT_TRUE(ReadToTheEnd()) << Describe();
    }
    // A new game played to its first save: the opening and the nurse.
    void PlayToTheFirstSave() {
        NewGameThroughTheOpening();
        TalkToTheNurseUntilTheChoice();
        TalkToTheNurseFromTheChoiceToTheEnd();
        ASSERT_TRUE(std::filesystem::exists(world.DataDir() / "Task.json"));
    }
    // From the last save on the ward to the doctor in the blood lab, by the whole map.
    void ContinueToTheDoctor() {
        TapOn("Canvas/MainUI/Buttons/继续");
        TapOn("Canvas/ExploreUI/GoToMap");
        TapOn("Maps/s07/s07_e02");
        ASSERT_TRUE(ReadToTheEnd()) << Describe();  // the lab greets the child on the first visit
        ASSERT_TRUE(Shown("Maps/s02"));
        TapOn("Maps/s02/s02_e01");
    }

  private:
    // Boxes answered so far in a row by the same box, so a box that stays after its
    // first button (an empty name not taken) gets its next one.
    std::string lastBox_;
    int answers_ = 0;
    std::size_t visits_ = 0;  // events tapped by PlayUntil, for the next turn

    std::string Answer(Engine::SceneObject& box) {
        answers_ = box.Path() == lastBox_ ? answers_ + 1 : 0;
        lastBox_ = box.Path();
        // A box with an empty name field gets a name typed in first.
        if (auto* field = box.GetComponentInChildren<Engine::InputField>();
            field && field->text.empty()) {
            TapOn(*field->Object());
            Frame([] { Engine::Input::Type("小明"); });
            Key("Return");
        }
        std::vector<Engine::SceneObject*> buttons = ButtonsOf(&box);
        if (buttons.empty()) {
            Frames(CoolDown());
            return "wait on " + box.name;
        }
        Engine::SceneObject* button = buttons[answers_ % buttons.size()];
        const std::string did = box.name + "/" + button->name;
        TapOn(*button);
        return did;
    }

    // Plays the mini-game on the screen by its controls: the first tool that is right
    // (the tools are tried in turn), and a long hold on a press area once it shows.
    std::string PlayMiniGame(Engine::SceneObject& root) {
        const std::string name = root.name;  // a won game removes itself while it is played
        if (Engine::SceneObject* press = root.FindInSubtree("PressArea");
            press && press->activeInHierarchy()) {
            Engine::ObjectRef area(press);
            Frames(CoolDown());
            if (area && area->activeInHierarchy()) Hold(OnScreen(*area), kHoldFrames);
            Frames(CoolDown());
            return name + " hold";
        }
        std::vector<Engine::SceneObject*> buttons = ButtonsOf(&root);
        if (buttons.empty()) {  // the game is over and on its way out
            Frames(60);
            return name + " wait";
        }
        answers_ = lastBox_ == root.Path() ? answers_ + 1 : 0;
        lastBox_ = root.Path();
        Engine::SceneObject* button = buttons[answers_ % buttons.size()];
        const std::string pressed = button->name;
        TapOn(*button);
        return name + "/" + pressed;
    }
};

namespace ChapterOne {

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
        TestWorld world("content", f.path);
        Child child(world);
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

}  // namespace ChapterOne
