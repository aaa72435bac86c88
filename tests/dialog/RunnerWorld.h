#pragma once
// The runner pack (tests/fixtures/packs/runner) loaded for the dialog runner's tests: the
// part registry with the panels the runner switches, the runner, the triggers 当前地图 1 and
// 门 2, the sound controller with its click, a camera, and an empty map "s01_map". A test
// places the event objects it plays on the map, copies of the pack's event templates, each
// showing one of the pack's event records with the script the test gives it.
//
// The runner is tested without the dialog box: the test plays the box's part (a spoken line
// completes on forceClickDialog, narration is whole at once), and counts what it was sent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/MusicCtrl.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "model/DialogData.h"
#include "model/EventData.h"
#include "model/TriggerData.h"
#include "support/RunnerProbe.h"
#include "support/TestWorld.h"
#include "world/DialogSet.h"
#include "world/TriggerCtrl.h"

namespace RunnerTest {

using System::GameStates;

// Canvas points: the centre of the screen (where event objects stand) and a blank corner.
inline constexpr Engine::Vec2 kOnEvent{960, 540};
inline constexpr Engine::Vec2 kBlank{40, 40};

class RunnerWorld : public ::testing::Test {
  protected:
    TestWorld world{"tests/fixtures/packs/runner"};
    Engine::Scene& scene = world.Scene();
    Model::DialogDataSo& dialogData = world.Get<Model::DialogDataSo>("DialogData");
    Model::EventPoolSo& eventPool = world.Get<Model::EventPoolSo>("AllEvents");
    Model::TriggerPoolSo& triggerPool = world.Get<Model::TriggerPoolSo>("Triggers");
    Engine::AudioClip& clickClip = world.Get<Engine::AudioClip>("点击");
    ViewCtrl::UIParts* parts = &world.On<ViewCtrl::UIParts>("UIParts");
    ViewCtrl::DialogCtrl* runner = &RunnerProbe::Runner();  // for its operations
    TriggerCtrl* triggers = &world.On<TriggerCtrl>("TriggerCtrl");
    MusicCtrl* music = &world.On<MusicCtrl>("Audio");
    Engine::AudioSource* interactSource = &world.On<Engine::AudioSource>("Audio/Interact");
    Engine::SceneObject* map = world.Find("s01_map");

    // Counts of what the runner raised, and the box's part.
    int dialogBoxRaises = 0;
    int forceClicks = 0;
    int selectionRaises = 0;
    bool playTheBox = true;

    void SetUp() override {
        using System::GameEvents;
        GameEvents::updateDialogBox.SubscribeCallable(
            this, std::function<void()>([this] {
                ++dialogBoxRaises;
                if (playTheBox) RunnerProbe::TypeOut(dialogData.dialogBoxData.talkRoleName.empty());
            }));
        GameEvents::forceClickDialog.SubscribeCallable(this, std::function<void()>([this] {
                                                           ++forceClicks;
                                                           if (playTheBox) RunnerProbe::TypeOut();
                                                       }));
        GameEvents::updateDialogSelection.SubscribeCallable(
            this, std::function<void()>([this] { ++selectionRaises; }));
    }

    // The pack's event record `name` with `script`, its saved half as new.
    Model::EventDataSo* AddRecord(const std::string& name, const std::string& script) {
        Model::EventDataSo& data = world.Get<Model::EventDataSo>(name);
        data.eventDefaultSet.dialog->text = script;
        data.eventSaveData = {};
        return &data;
    }
    // A copy of the template `file` of the pack named `name` at `position` under `parent`
    // (a root when none); `configure` sets it up before it wakes.
    Engine::SceneObject* Copy(const std::string& file, const std::string& name,
                              Engine::SceneObject* parent, Engine::Vec3 position = {},
                              const std::function<void(Engine::SceneObject&)>& configure = {}) {
        Engine::SceneObject* original = world.Pack().Template(file);
        EXPECT_NE(original, nullptr) << "the runner pack has no " << file;
        scene.BeginLoad();
        Engine::SceneObject* object = scene.Instantiate(*original, parent);
        object->name = name;
        object->localPosition = position;
        if (configure) configure(*object);
        scene.EndLoad();
        return object;
    }
    // The same on the map, at world `position`.
    Engine::SceneObject* Place(const std::string& file, const std::string& name,
                               Engine::Vec3 position,
                               const std::function<void(Engine::SceneObject&)>& configure = {}) {
        return Copy(file, name, map, position, configure);
    }
    // An event object under the map at world `position`, showing `data`.
    ViewCtrl::DialogSet* AddEventObject(const std::string& name, Model::EventDataSo* data,
                                        Engine::Vec3 position = {0, 0, 0},
                                        bool withNewMarker = false) {
        Engine::SceneObject* object =
            Place(withNewMarker ? "templates/event_new.json" : "templates/event.json", name,
                  position, [data](Engine::SceneObject& o) {
                      o.GetComponent<ViewCtrl::DialogSet>()->eventData = data;
                  });
        return object->GetComponent<ViewCtrl::DialogSet>();
    }
    // An event and its object in one step.
    ViewCtrl::DialogSet* AddEvent(const std::string& name, const std::string& script,
                                  Engine::Vec3 position = {0, 0, 0}) {
        return AddEventObject(name, AddRecord(name, script), position);
    }

    // One frame; with `tap`, the pointer goes down at `at` in this frame.
    void Frame(bool tap = false, Engine::Vec2 at = kOnEvent) {
        world.Frame([&] {
            if (Engine::Input::PointerHeld()) Engine::Input::PointerRelease(at);
            Engine::Input::PointerMove(at);
            if (tap) Engine::Input::PointerPress(at);
        });
    }
    void Frames(int n, Engine::Vec2 at = kOnEvent) {
        for (int i = 0; i < n; ++i) Frame(false, at);
    }
    void Tap(Engine::Vec2 at = kOnEvent) { Frame(true, at); }
    // Enough frames for the tap cool-down to run out.
    void WaitCoolDown(Engine::Vec2 at = kOnEvent) { Frames(TestClock::CoolDownFrames(), at); }

    GameStates State() const { return System::GameManager::Instance()->gameState; }
    void ChangeState(GameStates s) { System::GameEvents::gameChangeState.Raise(s); }
    bool PartActive(const std::string& name) const { return parts->GetUIParts(name)->activeSelf(); }
    const std::vector<std::string>& Lines() const {
        return dialogData.dialogBoxData.dialogCurrentLines;
    }
    const std::string& Sentence() const { return dialogData.dialogBoxData.dialogSentence; }

    // From Explore, taps the event at the centre and reads its first line.
    void StartByTap() {
        ChangeState(GameStates::Explore);
        Frame();  // the ray finds the event
        Tap();    // the dialog starts
        Frame();  // line 0 is read
    }
};

}  // namespace RunnerTest
