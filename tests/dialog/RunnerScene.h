#pragma once
// A small game scene for the dialog runner's tests, built in code: GameManager, the
// UI part registry with the panels the runner switches, DialogCtrl with its record,
// TriggerCtrl, MusicCtrl, a camera, and a map "s01_map" whose event objects carry a
// DialogSet, a sprite and a box collider. Frames are stepped at 1/60 s with real
// pointer input; the test plays the dialog box's part by writing isPopOutComplete.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/MusicCtrl.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteDisplay.h"
#include "model/DialogData.h"
#include "model/EventData.h"
#include "model/TriggerData.h"
#include "world/DialogSet.h"
#include "world/TriggerCtrl.h"

namespace RunnerTest {

using System::GameStates;

// Canvas points: the centre of the screen (where event objects stand) and a blank corner.
inline constexpr Engine::Vec2 kOnEvent{960, 540};
inline constexpr Engine::Vec2 kBlank{40, 40};

inline const std::vector<std::string> kPartNames{
    "MainUI",  "ExploreUI", "DialogUI",         "DialogBox",          "ItemUI",       "TaskView",
    "BadgeUI", "GoToMap",   "MiniGameChoiceUI", "DialogSelectionBox", "DialogItemBox"};

// One authored event: its record and script.
struct EventRecord {
    std::unique_ptr<Engine::TextAsset> script;
    std::unique_ptr<Model::EventDataSo> data;
};

class RunnerScene : public ::testing::Test {
  protected:
    Engine::Scene scene;
    Model::DialogDataSo dialogData{"DialogData"};
    Model::EventPoolSo eventPool{"AllEvents"};
    Model::TriggerPoolSo triggerPool{"Triggers"};
    Engine::AudioClip clickClip{"点击"};
    std::vector<EventRecord> records;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;

    System::GameManager* manager = nullptr;
    ViewCtrl::UIParts* parts = nullptr;
    ViewCtrl::DialogCtrl* runner = nullptr;
    TriggerCtrl* triggers = nullptr;
    MusicCtrl* music = nullptr;
    Engine::AudioSource* interactSource = nullptr;
    Engine::SceneObject* map = nullptr;

    // Counts of what the runner raised, and the box's part: a spoken line types out and
    // completes on forceClickDialog; narration (no speaker) is whole at once.
    int dialogBoxRaises = 0;
    int forceClicks = 0;
    int selectionRaises = 0;
    bool playTheBox = true;

    void SetUp() override {
        System::GameEvents::ClearAll();
        Engine::Input::Reset();
        System::GameEvents::updateDialogBox.SubscribeCallable(
            this, std::function<void()>([this] {
                ++dialogBoxRaises;
                if (playTheBox)
                    runner->Run().isPopOutComplete = dialogData.dialogBoxData.talkRoleName.empty();
            }));
        System::GameEvents::forceClickDialog.SubscribeCallable(this, std::function<void()>([this] {
                                                                   ++forceClicks;
                                                                   if (playTheBox)
                                                                       runner->Run().isPopOutComplete =
                                                                           true;
                                                               }));
        System::GameEvents::updateDialogSelection.SubscribeCallable(
            this, std::function<void()>([this] { ++selectionRaises; }));
        BuildScene();
    }

    void TearDown() override { System::GameEvents::ClearAll(); }

    void BuildScene() {
        scene.BeginLoad();
        manager = scene.CreateObject("GameManager")->AddComponent<System::GameManager>();

        Engine::SceneObject* canvas = scene.CreateObject("Canvas");
        Engine::SceneObject* ui = scene.CreateObject("UIParts");
        parts = ui->AddComponent<ViewCtrl::UIParts>();
        for (const std::string& name : kPartNames) {
            Engine::SceneObject* part = scene.CreateObject(name, canvas);
            part->SetActive(false);
            parts->uIpartsGameObject.push_back(part);
        }

        triggerPool.allTriggers.triggerPool = {{"当前地图", 1}, {"门", 2}};
        triggers = scene.CreateObject("TriggerCtrl")->AddComponent<TriggerCtrl>();
        triggers->allTriggers = &triggerPool;

        Engine::SceneObject* audio = scene.CreateObject("Audio");
        music = audio->AddComponent<MusicCtrl>();
        interactSource = audio->AddComponent<Engine::AudioSource>();
        music->interactSoundSource = interactSource;
        music->sounds = {&clickClip};

        scene.CreateObject("Main Camera")->AddComponent<Engine::Camera>();

        map = scene.CreateObject("s01_map");
        runner = scene.CreateObject("DialogCtrl")->AddComponent<ViewCtrl::DialogCtrl>();
        runner->dialogData = &dialogData;
        runner->allEventData = &eventPool;
        runner->Run().currentMap = map;
        scene.EndLoad();
    }

    // An authored event record with `script`, listed in the pool.
    Model::EventDataSo* AddRecord(const std::string& name, const std::string& script) {
        EventRecord r;
        r.script = std::make_unique<Engine::TextAsset>(name, script);
        r.data = std::make_unique<Model::EventDataSo>(name);
        r.data->eventDefaultSet.dialog = r.script.get();
        Model::EventDataSo* data = r.data.get();
        eventPool.eventPool.push_back(data);
        records.push_back(std::move(r));
        return data;
    }

    // An event object under the map at world `position`, showing `data`.
    ViewCtrl::DialogSet* AddEventObject(const std::string& name, Model::EventDataSo* data,
                                        Engine::Vec3 position = {0, 0, 0},
                                        bool withNewMarker = false) {
        scene.BeginLoad();
        Engine::SceneObject* object = scene.CreateObject(name, map);
        object->localPosition = position;
        auto& sprite = sprites.emplace_back(std::make_unique<Engine::Sprite>(name + "_picture"));
        object->AddComponent<Engine::SpriteDisplay>()->sprite = sprite.get();
        object->AddComponent<Engine::BoxCollider2D>()->size = {2, 2};
        if (withNewMarker) scene.CreateObject("New", object);
        auto* set = object->AddComponent<ViewCtrl::DialogSet>();
        set->eventPoolData = &eventPool;
        set->eventData = data;
        scene.EndLoad();
        return set;
    }

    // An event and its object in one step.
    ViewCtrl::DialogSet* AddEvent(const std::string& name, const std::string& script,
                                  Engine::Vec3 position = {0, 0, 0}) {
        return AddEventObject(name, AddRecord(name, script), position);
    }

    // One frame; with `tap`, the pointer goes down at `at` in this frame.
    void Frame(bool tap = false, Engine::Vec2 at = kOnEvent) {
        Engine::Input::BeginFrame();
        if (Engine::Input::PointerHeld()) Engine::Input::PointerRelease(at);
        Engine::Input::PointerMove(at);
        if (tap) Engine::Input::PointerPress(at);
        scene.Step(1.0f / 60);
    }
    void Frames(int n, Engine::Vec2 at = kOnEvent) {
        for (int i = 0; i < n; ++i) Frame(false, at);
    }
    void Tap(Engine::Vec2 at = kOnEvent) { Frame(true, at); }
    // Enough frames for the tap cool-down to run out.
    void WaitCoolDown(Engine::Vec2 at = kOnEvent) { Frames(20, at); }

    GameStates State() const { return manager->gameState; }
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
