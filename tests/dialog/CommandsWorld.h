#pragma once
// The commands pack (tests/fixtures/packs/commands) loaded for the story commands' and
// the story boxes' tests: the part registry with every panel the commands switch, the
// triggers 当前地图 1, 门 2, 门 8, 花园锁 0 (in that order), the map switcher with s01
// (shown, with the hidden animation object s01_彩虹), s02 and s07_whole, the event
// objects s01_e01, s01_e02, s02_e00, s02_e01 and s07_e01 (each with a picture of its
// own and two to switch to, _笑 and _哭), GlobalEventCtrl, ExploreViewCtrl with SaveLoad,
// the name box (a field of six characters and a hint) and the sex box, the screen cover
// and the illustration view (800 × 600, the pictures 护士画 100 × 400 and 小熊画 200 × 100).
//
// A test writes a script for one of the events and plays it with Play(name): the runner
// loads the event's current section and reads line 0 in that frame. The runner is tested
// here without the dialog box: the test plays the box's part (a spoken line completes on
// a tap, narration is whole at once).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/UIParts.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "model/DialogData.h"
#include "model/EventData.h"
#include "model/TriggerData.h"
#include "support/RunnerProbe.h"
#include "support/TestWorld.h"
#include "ui/PlayerInputBox.h"
#include "world/DialogSet.h"
#include "world/MapViewCtrl.h"

namespace StoryTest {

using System::GameStates;

inline constexpr Engine::Vec2 kBlank{40, 40};  // a corner with nothing to tap

class CommandsWorld : public ::testing::Test {
  protected:
    TestWorld world{"tests/fixtures/packs/commands"};
    Engine::LogCapture& log = world.Log();
    Model::DialogDataSo& dialogData = world.Get<Model::DialogDataSo>("DialogData");
    Model::TriggerPoolSo& triggerPool = world.Get<Model::TriggerPoolSo>("Triggers");
    ViewCtrl::UIParts* parts = &world.On<ViewCtrl::UIParts>("UIParts");
    ViewCtrl::MapViewCtrl* maps = &world.On<ViewCtrl::MapViewCtrl>("Maps");
    ViewCtrl::PlayerInputBox* nameBox =
        &world.On<ViewCtrl::PlayerInputBox>("Canvas/DialogNameInputBox");
    ViewCtrl::PlayerInputBox* sexBox =
        &world.On<ViewCtrl::PlayerInputBox>("Canvas/DialogSexInputBox");
    Engine::SceneObject* canvas = world.Find("Canvas");
    Engine::SceneObject* rainbow = world.Find("Maps/s01/s01_彩虹");
    std::map<std::string, Engine::SceneObject*> map{{"s01", world.Find("Maps/s01")},
                                                    {"s02", world.Find("Maps/s02")},
                                                    {"s07", world.Find("Maps/s07_whole")}};

    // What the channels carried.
    int enterScenes = 0, eventUpdates = 0, triggerUpdates = 0, unlocks = 0;

    void SetUp() override {
        using System::GameEvents;
        // The dialog box's part of the handshake.
        GameEvents::updateDialogBox.SubscribeCallable(
            this, std::function<void()>([this] {
                RunnerProbe::TypeOut(dialogData.dialogBoxData.talkRoleName.empty());
            }));
        GameEvents::forceClickDialog.SubscribeCallable(
            this, std::function<void()>([] { RunnerProbe::TypeOut(); }));
        GameEvents::enterScene.SubscribeCallable(this,
                                                 std::function<void()>([this] { ++enterScenes; }));
        GameEvents::updateEvents.SubscribeCallable(
            this, std::function<void()>([this] { ++eventUpdates; }));
        GameEvents::triggerFunc.SubscribeCallable(
            this, std::function<void()>([this] { ++triggerUpdates; }));
        GameEvents::unlockMap.SubscribeCallable(this, std::function<void()>([this] { ++unlocks; }));
        GameEvents::gameChangeState.Raise(GameStates::Explore);
    }

    // ---- the story's records and objects
    Model::EventDataSo& Event(const std::string& name) {
        return world.Get<Model::EventDataSo>(name);
    }
    Model::EventSaveData& Saved(const std::string& name) { return Event(name).eventSaveData; }
    Engine::SceneObject* Object(const std::string& name) {
        return map[name.substr(0, 3)]->Find(name);
    }
    ViewCtrl::DialogSet* Set(const std::string& name) {
        return Object(name)->GetComponent<ViewCtrl::DialogSet>();
    }
    // The script of an event; the event object takes its current section at once.
    void Script(const std::string& name, const std::string& text) {
        Event(name).eventDefaultSet.dialog->text = text;
        Set(name)->PreLoadCurrentContent();
    }
    int& Step(std::size_t index) { return triggerPool.allTriggers.triggerPool[index].triggerStep; }

    // ---- playing
    // Starts the event's current section as a tap on it would, and reads line 0.
    void Play(const std::string& name) {
        ViewCtrl::DialogSet* set = Set(name);
        set->PreLoadCurrentContent();
        RunnerProbe::StartEvent(set->Object(), set->currentEventContent);
        Frame();
    }
    // One frame; with `tap`, the pointer goes down in this frame (on a blank corner).
    void Frame(bool tap = false) {
        world.Frame([tap] {
            if (Engine::Input::PointerHeld()) Engine::Input::PointerRelease(kBlank);
            Engine::Input::PointerMove(kBlank);
            if (tap) Engine::Input::PointerPress(kBlank);
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A tap after the cool-down, then the frame that reads what it led to.
    void TapOn() {
        Frames(TestClock::CoolDownFrames());
        Frame(true);
        Frame();
    }

    GameStates State() const { return System::GameManager::Instance()->gameState; }
    bool PartActive(const std::string& name) const { return parts->GetUIParts(name)->activeSelf(); }
    const std::vector<std::string>& Lines() const {
        return dialogData.dialogBoxData.dialogCurrentLines;
    }
    const std::string& Sentence() const { return dialogData.dialogBoxData.dialogSentence; }
};

}  // namespace StoryTest
