#pragma once
// A small story world for the story commands' tests, built in code: GameManager, the UI
// part registry with every panel the commands switch, the trigger store, the map
// switcher with the maps s01 (shown), s02 and s07 (the whole map), the event objects on
// them, GlobalEventCtrl, ExploreViewCtrl with SaveLoad for the story's end, and the
// name and sex boxes (without their widgets, which a test adds when it needs them).
//
// A test writes a script for one of the events and plays it with Play(name): the runner
// loads the event's current section and reads line 0 in that frame. The test plays the
// dialog box's part (a spoken line completes on a tap, narration is whole at once).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteDisplay.h"
#include "model/DataBase.h"
#include "model/DialogData.h"
#include "model/EventData.h"
#include "model/TriggerData.h"
#include "save/SaveLoad.h"
#include "ui/ExploreViewCtrl.h"
#include "ui/PlayerInputBox.h"
#include "world/DialogSet.h"
#include "world/GlobalEventCtrl.h"
#include "world/MapViewCtrl.h"
#include "world/TriggerCtrl.h"

namespace StoryTest {

using System::GameStates;

inline const std::vector<std::string> kPartNames{"MainUI",
                                                 "ExploreUI",
                                                 "DialogUI",
                                                 "DialogBox",
                                                 "ItemUI",
                                                 "TaskView",
                                                 "BadgeUI",
                                                 "GoToMap",
                                                 "DialogSelectionBox",
                                                 "DialogItemBox",
                                                 "DialogIllustration",
                                                 "DialogNameInputBox",
                                                 "DialogSexInputBox"};

// The event objects: name, the map they stand on, where.
struct Placed {
    const char* name;
    const char* map;
    Engine::Vec3 position;
};
inline const std::vector<Placed> kEvents{
    {"s01_e01", "s01", {0, 0, 0}}, {"s01_e02", "s01", {5, 0, 0}}, {"s02_e00", "s02", {0, 20, 0}},
    {"s02_e01", "s02", {0, 0, 0}}, {"s07_e01", "s07", {0, 0, 0}},
};

class StoryScene : public ::testing::Test {
  protected:
    Engine::Scene scene;
    Model::DialogDataSo dialogData{"DialogData"};
    Model::EventPoolSo eventPool{"AllEvents"};
    Model::TriggerPoolSo triggerPool{"Triggers"};
    Model::AllDataBaseSo database{"AllDataBase"};
    std::vector<std::unique_ptr<Engine::TextAsset>> scripts;
    std::vector<std::unique_ptr<Model::EventDataSo>> events;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    Engine::LogCapture log;

    System::GameManager* manager = nullptr;
    ViewCtrl::UIParts* parts = nullptr;
    ViewCtrl::DialogCtrl* runner = nullptr;
    TriggerCtrl* triggers = nullptr;
    ViewCtrl::MapViewCtrl* maps = nullptr;
    ViewCtrl::PlayerInputBox* nameBox = nullptr;  // on "DialogNameInputBox", without widgets
    ViewCtrl::PlayerInputBox* sexBox = nullptr;   // on "DialogSexInputBox"
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* rainbow = nullptr;           // an animation object of s01, hidden at first
    std::map<std::string, Engine::SceneObject*> map;  // by key: s01, s02, s07

    // What the channels carried.
    int enterScenes = 0, eventUpdates = 0, triggerUpdates = 0, unlocks = 0;

    void SetUp() override {
        System::GameEvents::ClearAll();
        Engine::Input::Reset();
        using System::GameEvents;
        // The dialog box's part of the handshake.
        GameEvents::updateDialogBox.SubscribeCallable(
            this, std::function<void()>([this] {
                runner->Run().isPopOutComplete = dialogData.dialogBoxData.talkRoleName.empty();
            }));
        GameEvents::forceClickDialog.SubscribeCallable(
            this, std::function<void()>([this] { runner->Run().isPopOutComplete = true; }));
        GameEvents::enterScene.SubscribeCallable(this,
                                                 std::function<void()>([this] { ++enterScenes; }));
        GameEvents::updateEvents.SubscribeCallable(
            this, std::function<void()>([this] { ++eventUpdates; }));
        GameEvents::triggerFunc.SubscribeCallable(
            this, std::function<void()>([this] { ++triggerUpdates; }));
        GameEvents::unlockMap.SubscribeCallable(this, std::function<void()>([this] { ++unlocks; }));
        BuildScene();
    }

    void TearDown() override { System::GameEvents::ClearAll(); }

    void BuildScene() {
        scene.BeginLoad();
        manager = scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
        canvas = scene.CreateObject("Canvas");
        parts = scene.CreateObject("UIParts")->AddComponent<ViewCtrl::UIParts>();
        for (const std::string& name : kPartNames) {
            Engine::SceneObject* part = scene.CreateObject(name, canvas);
            part->SetActive(false);
            parts->uIpartsGameObject.push_back(part);
        }
        nameBox = parts->uIpartsGameObject[11]->AddComponent<ViewCtrl::PlayerInputBox>();
        sexBox = parts->uIpartsGameObject[12]->AddComponent<ViewCtrl::PlayerInputBox>();

        triggerPool.triggerIDs.triggerIDs = {"当前地图", "门", "门", "花园锁"};
        triggerPool.allTriggers.triggerPool = {
            {"当前地图", 1}, {"门", 2}, {"门", 8}, {"花园锁", 0}};
        triggers = scene.CreateObject("TriggerCtrl")->AddComponent<TriggerCtrl>();
        triggers->allTriggers = &triggerPool;
        scene.CreateObject("GlobalEventCtrl")->AddComponent<ViewCtrl::GlobalEventCtrl>();
        scene.CreateObject("Main Camera")->AddComponent<Engine::Camera>();

        Engine::SceneObject* world = scene.CreateObject("Maps");
        for (const char* name : {"s01", "s02", "s07_whole"}) {
            Engine::SceneObject* m = scene.CreateObject(name, world);
            m->SetActive(std::string(name) == "s01");
            map[std::string(name).substr(0, 3)] = m;
        }
        rainbow = scene.CreateObject("s01_彩虹", map["s01"]);
        rainbow->SetActive(false);
        for (const Placed& p : kEvents) AddEvent(p);

        maps = world->AddComponent<ViewCtrl::MapViewCtrl>();
        maps->mapEventPool = &eventPool;
        maps->goToMap = parts->uIpartsGameObject[7];

        Model::DataBase& db = database.dataBase;
        db.eventPoolData = &eventPool;
        db.allTriggerData = &triggerPool;
        db.dialogData = &dialogData;
        scene.CreateObject("SaveLoad")->AddComponent<Utility::SaveLoad>()->dataBaseData = &database;
        scene.CreateObject("ExploreUI_ctrl")->AddComponent<ViewCtrl::ExploreViewCtrl>();

        runner = scene.CreateObject("DialogCtrl")->AddComponent<ViewCtrl::DialogCtrl>();
        runner->dialogData = &dialogData;
        runner->allEventData = &eventPool;
        runner->Run().currentMap = map["s01"];
        scene.EndLoad();
        System::GameEvents::gameChangeState.Raise(GameStates::Explore);
    }

    void AddEvent(const Placed& p) {
        auto& script = scripts.emplace_back(std::make_unique<Engine::TextAsset>(p.name, ""));
        auto& data = events.emplace_back(std::make_unique<Model::EventDataSo>(p.name));
        data->eventDefaultSet.dialog = script.get();
        for (const char* picture : {"_笑", "_哭"})
            data->eventDefaultSet.exchangedImages.push_back(
                sprites
                    .emplace_back(std::make_unique<Engine::Sprite>(p.name + std::string(picture)))
                    .get());
        eventPool.eventPool.push_back(data.get());
        Engine::SceneObject* object = scene.CreateObject(p.name, map[p.map]);
        object->localPosition = p.position;
        auto& own = sprites.emplace_back(
            std::make_unique<Engine::Sprite>(std::string(p.name) + "_picture"));
        object->AddComponent<Engine::SpriteDisplay>()->sprite = own.get();
        object->AddComponent<Engine::BoxCollider2D>()->size = {2, 2};
        auto* set = object->AddComponent<ViewCtrl::DialogSet>();
        set->eventPoolData = &eventPool;
        set->eventData = data.get();
    }

    // ---- the story's records and objects
    Model::EventDataSo& Event(const std::string& name) {
        for (auto& e : events)
            if (e->name == name) return *e;
        ADD_FAILURE() << "no event " << name;
        return *events.front();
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
        runner->ResetDialogData();
        runner->Run().isWaitingForInput = false;
        runner->Run().currentEvent = set->Object();
        runner->Run().currentEventContent = set->currentEventContent;
        runner->UpdateDialogBoxData();
        runner->StartDialog();
        Frame();
    }
    // One frame; with `tap`, the pointer goes down in this frame (on a blank corner).
    void Frame(bool tap = false) {
        Engine::Input::BeginFrame();
        constexpr Engine::Vec2 kBlank{40, 40};
        if (Engine::Input::PointerHeld()) Engine::Input::PointerRelease(kBlank);
        Engine::Input::PointerMove(kBlank);
        if (tap) Engine::Input::PointerPress(kBlank);
        scene.Step(1.0f / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A tap after the cool-down, then the frame that reads what it led to.
    void TapOn() {
        Frames(20);
        Frame(true);
        Frame();
    }

    GameStates State() const { return manager->gameState; }
    bool PartActive(const std::string& name) const { return parts->GetUIParts(name)->activeSelf(); }
    const std::vector<std::string>& Lines() const {
        return dialogData.dialogBoxData.dialogCurrentLines;
    }
    const std::string& Sentence() const { return dialogData.dialogBoxData.dialogSentence; }
};

}  // namespace StoryTest
