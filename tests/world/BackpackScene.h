/*
 * Builds its whole object graph in SetUp, then lets a test fill the pools, raise game events and
 * move the pointer frame by frame. Assets live in the fixture's members or in `owned`, and the
 * components point at them, so a record added after the build still reaches the parts through its
 * pool. SetUp drops old listeners first, then subscribes the dialog box's replacement, links the
 * pools into the database and only then builds the scene. The pointer helpers open an input frame,
 * inject the pointer state and step the scene, in that order. Tests read results back through the
 * component pointers and `dialogData`.
 */
#pragma once
// A small game scene with the backpack, built in code: the state holder, the UI part
// registry, a canvas with its pointer routing, a camera, the dialog runner with the
// item, task and badge pools, the backpack bar "ItemUI" (slot, arrows, name, present
// controls) with ItemViewCtrl, the item-match table, the item, badge and achievement
// boxes, the task panel, the new-content marks, SaveLoad on a temporary data folder, a
// mini-game pool, and a map "s01" whose event objects stand in the middle of the screen.
//
// Frames are 1/60 s with real pointer input. The test plays the dialog box's part: every
// line counts as fully shown once it reaches the box.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PointerBindings.h"
#include "engine/Scene.h"
#include "engine/SpriteDisplay.h"
#include "engine/Text.h"
#include "engine/UIEventSystem.h"
#include "engine/UIRect.h"
#include "minigames/MiniGameCtrl.h"
#include "model/BadgeData.h"
#include "model/DataBase.h"
#include "model/DialogData.h"
#include "model/EventData.h"
#include "model/ItemData.h"
#include "model/TaskData.h"
#include "save/SaveLoad.h"
#include "save/SaveWorld.h"
#include "ui/DialogAchievementBoxShow.h"
#include "ui/DialogBadgeBoxShow.h"
#include "ui/DialogItemBoxShow.h"
#include "ui/ExploreViewCtrl.h"
#include "ui/TaskUICtrl.h"
#include "world/DialogSet.h"
#include "world/ItemCtrl.h"
#include "world/ItemInf.h"
#include "world/ItemViewCtrl.h"

namespace BackpackTest {

using Model::ItemState;
using System::GameStates;

// Canvas points, y up. Event objects stand at the centre (world 0, 0), the bar at the bottom.
inline constexpr Engine::Vec2 kSlot{960, 100};
// Both arrows lie 120 points from kSlot at the same height. BuildBackpack places the buttons from
// these same constants, so moving one here moves the button and the taps together.
inline constexpr Engine::Vec2 kLeft{840, 100};
inline constexpr Engine::Vec2 kRight{1080, 100};
// Half of 1920 x 1080. An event added at the default place of AddEvent lies under this point.
inline constexpr Engine::Vec2 kOnEvent{960, 540};
// 660 points left of the centre and 360 above it, and far over the bar at y 100, for pointer work
// that should meet neither.
inline constexpr Engine::Vec2 kBlank{300, 900};

// BuildScene registers one inactive part for each name, in this order. ItemUI, the three boxes and
// MiniGameUI get their parts from their own code, so listing them here too would register a second
// part of the same name.
inline const std::vector<std::string> kPartNames{"MainUI",    "ExploreUI",       "DialogUI",
                                                 "DialogBox", "TaskView",        "BadgeUI",
                                                 "GoToMap",   "MiniGameChoiceUI"};

// Googletest constructs a new fixture for each test, so pools, assets and scene start afresh.
// GameEvents and Input are reached statically and are not members, which is why SetUp and TearDown
// have to clear them.
class BackpackScene : public ::testing::Test {
  protected:
    // ---- content, declared before the scene so that it outlives it
    SaveTest::TempDataFolder folder;
    // Shared by the runner, the item box and the achievement box. Sentence() and Lines() read the
    // same object, so a test sees the data those parts work on.
    Model::DialogDataSo dialogData{"DialogData"};
    Model::EventPoolSo eventPool{"AllEvents"};
    Model::ItemPoolSo itemPool{"AllItems"};
    Model::TaskPoolSo taskPool{"AllTasks"};
    Model::BadgePool badgePool{"AllBadges"};
    // Holds the addresses of the four pools above, not their records. SaveLoad gets this object,
    // so what AddItem or AddEvent appends later is reachable through it without further wiring.
    Model::AllDataBaseSo dataBase{"AllDataBase"};
    Engine::TextAsset matchTable{"ItemMatch", ""};
    // Keeps the assets made by the Add helpers alive, since pools and records refer to them by raw
    // pointer. When the vector grows it moves the unique_ptrs and not the assets, so addresses
    // handed out earlier stay valid.
    std::vector<std::unique_ptr<Engine::Asset>> owned;
    // The pointers below lead into this scene. They are null until BuildScene sets them, and the
    // fixture never deletes them.
    Engine::Scene scene;

    // ---- the scene's parts
    System::GameManager* manager = nullptr;
    ViewCtrl::UIParts* parts = nullptr;
    ViewCtrl::DialogCtrl* runner = nullptr;
    Engine::SceneObject* map = nullptr;
    Engine::SceneObject* itemUI = nullptr;
    ViewCtrl::ItemViewCtrl* view = nullptr;
    ItemInf* slot = nullptr;
    // Marks the slot's resting place. It is a sibling of the slot and not its child, so moving the
    // slot leaves this reference where it is.
    Engine::SceneObject* slotHome = nullptr;
    Engine::Text* slotName = nullptr;
    Engine::Button* leftArrow = nullptr;
    Engine::Button* rightArrow = nullptr;
    Engine::SceneObject* presentButtons = nullptr;
    Engine::Button* confirmButton = nullptr;
    Engine::Button* giveUpButton = nullptr;
    ItemCtrl* matcher = nullptr;
    Engine::SceneObject* itemBoxPart = nullptr;
    ViewCtrl::DialogItemBoxShow* itemBox = nullptr;
    Engine::SceneObject* badgeBoxPart = nullptr;
    DialogBadgeBoxShow* badgeBox = nullptr;
    Engine::SceneObject* achievementBoxPart = nullptr;
    DialogAchievementBoxShow* achievementBox = nullptr;
    Engine::SceneObject* miniGameUI = nullptr;
    TaskUICtrl* taskUI = nullptr;
    Engine::Text* taskText = nullptr;
    Engine::SceneObject* taskNew = nullptr;
    Utility::SaveLoad* save = nullptr;
    ViewCtrl::MiniGames::MiniGameCtrl* miniGames = nullptr;

    void SetUp() override {
        // Has to come before the subscriptions below, or it would throw away the listeners that
        // this SetUp has just added.
        System::GameEvents::ClearAll();
        Engine::Input::Reset();
        // The dialog box's part: every line is whole as soon as it is shown.
        System::GameEvents::updateDialogBox.SubscribeCallable(
            this, std::function<void()>([this] { runner->Run().isPopOutComplete = true; }));
        // The lambda captures the fixture and reads `runner` when the event is raised, so
        // subscribing while `runner` is still null is fine. Raising either dialog event before
        // BuildScene has set it would dereference null.
        System::GameEvents::forceClickDialog.SubscribeCallable(
            this, std::function<void()>([this] { runner->Run().isPopOutComplete = true; }));
        // Linked before BuildScene, so the database is complete when SaveLoad receives it.
        dataBase.dataBase.taskPoolData = &taskPool;
        dataBase.dataBase.allBadgeData = &badgePool;
        dataBase.dataBase.backPackItemPoolData = &itemPool;
        dataBase.dataBase.eventPoolData = &eventPool;
        BuildScene();
    }
    // The listeners hold `this`. Googletest runs TearDown before it destroys the fixture, so
    // clearing here keeps a later raise from calling into a dead object.
    void TearDown() override {
        Engine::Input::Reset();
        System::GameEvents::ClearAll();
    }

    // ---- building
    template <class W>
    W* Widget(const std::string& name, Engine::SceneObject* parent, Engine::Vec2 at = {}) {
        // `at` is relative to the parent, and leaving it out puts the widget at the parent's
        // origin. The caller gets the component; the object behind it is reachable through
        // Object().
        Engine::SceneObject* object = scene.CreateObject(name, parent);
        object->localPosition = {at.x, at.y, 0};
        return object->AddComponent<W>();
    }
    // Needs `parts` to be set, because each part is appended to that registry as it is made. The
    // active state is set before the caller adds components, so the backpack's and the boxes'
    // scripts join an object that is already inactive.
    Engine::SceneObject* Part(const std::string& name, Engine::SceneObject* canvas,
                              bool active = false) {
        Engine::SceneObject* part = scene.CreateObject(name, canvas);
        part->SetActive(active);
        parts->uIpartsGameObject.push_back(part);
        return part;
    }
    // The click is bound by component, operation name and a fixed argument. The operation is plain
    // text, so renaming it in the target class means changing the string at the call too; the
    // compiler will not notice a mismatch.
    Engine::Button* BoundButton(const std::string& name, Engine::SceneObject* parent,
                                Engine::Vec2 at, Engine::Component* target, const char* operation,
                                Engine::OpArg argument) {
        Engine::SceneObject* object = scene.CreateObject(name, parent);
        object->localPosition = {at.x, at.y, 0};
        object->AddComponent<Engine::Image>();
        auto* button = object->AddComponent<Engine::Button>();
        Engine::Binding binding;
        binding.target.SetComponent(target);
        binding.operation = operation;
        binding.argument = std::move(argument);
        button->onClick.push_back(binding);
        return button;
    }
    // Unlike the binding in BoundButton, this one says which pointer notification it answers, and
    // its argument is left at the default.
    static Engine::Binding PointerBinding(Engine::PointerNotification n, Engine::Component* target,
                                          const char* operation) {
        Engine::Binding binding;
        binding.notification = n;
        binding.target.SetComponent(target);
        binding.operation = operation;
        return binding;
    }

    // Every reference between the parts is set between BeginLoad and EndLoad, so none is still
    // missing when the load ends. New parts should be created and wired inside the same pair.
    void BuildScene() {
        scene.BeginLoad();
        manager = scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
        // Comes before the first call of Part, which writes through this pointer.
        parts = scene.CreateObject("UIParts")->AddComponent<ViewCtrl::UIParts>();
        scene.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
        scene.CreateObject("EventSystem")->AddComponent<Engine::UIEventSystem>();
        Engine::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        for (const std::string& name : kPartNames) Part(name, canvas);

        map = scene.CreateObject("s01");
        runner = scene.CreateObject("DialogCtrl")->AddComponent<ViewCtrl::DialogCtrl>();
        runner->dialogData = &dialogData;
        runner->allEventData = &eventPool;
        runner->itemPoolData = &itemPool;
        runner->taskPoolData = &taskPool;
        runner->badgePoolData = &badgePool;
        // AddEvent puts its objects under this same map, so the runner's current map is the one
        // that holds the test's events.
        runner->Run().currentMap = map;

        BuildBackpack(canvas);
        matcher = scene.CreateObject("ItemCtrl")->AddComponent<ItemCtrl>();
        matcher->itemMatchText = &matchTable;
        BuildBoxes(canvas);
        // The one part that is active from the start; the other Part calls take the inactive
        // default.
        miniGameUI = Part("MiniGameUI", canvas, true);

        Engine::SceneObject* taskPanel = scene.CreateObject("TaskCtrl");
        taskUI = taskPanel->AddComponent<TaskUICtrl>();
        taskText = Widget<Engine::Text>("TaskText", taskPanel);
        taskUI->taskBox = taskText;
        auto* explore =
            scene.CreateObject("ExploreViewCtrl")->AddComponent<ViewCtrl::ExploreViewCtrl>();
        taskNew = scene.CreateObject("TaskNew");
        // Starts inactive, so finding it active later shows that something switched it on.
        taskNew->SetActive(false);
        explore->taskNew = taskNew;
        save = scene.CreateObject("SaveLoad")->AddComponent<Utility::SaveLoad>();
        save->dataBaseData = &dataBase;
        miniGames =
            scene.CreateObject("MiniGameCtrl")->AddComponent<ViewCtrl::MiniGames::MiniGameCtrl>();
        scene.EndLoad();
    }

    // Order matters here: `view` must exist before the arrows and present buttons bind to it, and
    // `slot` before its pointer bindings are made.
    void BuildBackpack(Engine::SceneObject* canvas) {
        itemUI = Part("ItemUI", canvas);
        view = itemUI->AddComponent<ViewCtrl::ItemViewCtrl>();
        view->allItemDatas = &itemPool;
        view->itemUI = itemUI;
        slotHome = scene.CreateObject("SlotHome", itemUI);
        slotHome->localPosition = {kSlot.x, kSlot.y, 0};
        Engine::SceneObject* slotObject = scene.CreateObject("Slot", itemUI);
        slotObject->localPosition = {kSlot.x, kSlot.y, 0};
        slotObject->AddComponent<Engine::Image>();
        slot = slotObject->AddComponent<ItemInf>();
        slot->itemOriPosition = slotHome;
        auto* pointer = slotObject->AddComponent<Engine::PointerBindings>();
        using N = Engine::PointerNotification;
        // Dragging, letting go and clicking go to three operations of the same ItemInf, again
        // linked by name only.
        pointer->bindings = {PointerBinding(N::Drag, slot, "DragAndUse"),
                             PointerBinding(N::EndDrag, slot, "DropAndItem"),
                             PointerBinding(N::Click, slot, "PickItem")};
        // Its centre is 80 points under the slot: 100 - 80 = 20.
        slotName = Widget<Engine::Text>("Name", itemUI, {kSlot.x, kSlot.y - 80});
        slot->itemName = slotName;
        // Both arrows call the same operation, and the argument alone tells them apart: false for
        // left, true for right.
        leftArrow = BoundButton("Left", itemUI, kLeft, view, "SwitchItem", false);
        rightArrow = BoundButton("Right", itemUI, kRight, view, "SwitchItem", true);
        view->currentSlot = slot;
        view->left = leftArrow;
        view->right = rightArrow;
        // Confirm and GiveUp are children of this holder, so switching the holder shows or hides
        // both at once. They share one operation as the arrows do, with false for Confirm and true
        // for GiveUp.
        presentButtons = scene.CreateObject("Present", itemUI);
        presentButtons->SetActive(false);
        confirmButton = BoundButton("Confirm", presentButtons, {1400, 100}, view,
                                    "SendCurrentDataToDialogCtrl", false);
        giveUpButton = BoundButton("GiveUp", presentButtons, {1600, 100}, view,
                                   "SendCurrentDataToDialogCtrl", true);
        view->presentButtons = presentButtons;
    }

    void BuildBoxes(Engine::SceneObject* canvas) {
        itemBoxPart = Part("DialogItemBox", canvas);
        itemBox = itemBoxPart->AddComponent<ViewCtrl::DialogItemBoxShow>();
        itemBox->dialogData = &dialogData;
        // The item box is given no pointers to these three children, unlike the badge and
        // achievement boxes below. Their names are the only thing that identifies them, so keep
        // the names as they are.
        Widget<Engine::Image>("图片", itemBoxPart);
        Widget<Engine::Text>("名称", itemBoxPart);
        Widget<Engine::Text>("提示", itemBoxPart);

        badgeBoxPart = Part("DialogBadgeBox", canvas);
        badgeBox = badgeBoxPart->AddComponent<DialogBadgeBoxShow>();
        badgeBox->badgeImg = Widget<Engine::Image>("徽章图", badgeBoxPart);
        badgeBox->badgeName = Widget<Engine::Text>("徽章名", badgeBoxPart);

        achievementBoxPart = Part("DialogAchievementBox", canvas);
        achievementBox = achievementBoxPart->AddComponent<DialogAchievementBoxShow>();
        achievementBox->dialogData = &dialogData;
        achievementBox->achievementName = Widget<Engine::Text>("成就名", achievementBoxPart);
    }

    // ---- records
    template <class T>
    T* Own(std::unique_ptr<T> asset) {
        // Taken before the move, since `asset` is null afterwards. The vector stores the asset as
        // Engine::Asset, while the caller keeps the concrete type.
        T* raw = asset.get();
        owned.push_back(std::move(asset));
        return raw;
    }
    // An item of the pool, in pool order.
    Model::ItemDataSo* AddItem(const std::string& id, ItemState state = ItemState::未获得) {
        // With id "key" the assets are "Item_key" and "key_icon", and the shown name is "key的名字".
        // The identity goes into the default half and `state` into the saved half. Ids are not
        // checked, so a second call with the same id appends a second record.
        auto* icon = Own(std::make_unique<Engine::Sprite>(id + "_icon"));
        auto* item = Own(std::make_unique<Model::ItemDataSo>("Item_" + id));
        item->itemDefaultSet.id = id;
        item->itemDefaultSet.itemName = id + "的名字";
        item->itemDefaultSet.itemIcon = icon;
        item->itemSaveData.itemState = state;
        itemPool.itemDataPool.push_back(item);
        return item;
    }
    // An event record with `script`, in the pool, and its object on the map at world `at`.
    ViewCtrl::DialogSet* AddEvent(const std::string& name, const std::string& script,
                                  Engine::Vec3 at = {0, 0, 0}) {
        // The record is complete and in the pool before the object is created, so the DialogSet
        // can find it as soon as it loads.
        auto* text = Own(std::make_unique<Engine::TextAsset>(name, script));
        auto* data = Own(std::make_unique<Model::EventDataSo>(name));
        data->eventDefaultSet.dialog = text;
        eventPool.eventPool.push_back(data);
        // The scene was already loaded in SetUp, so the new object gets a load of its own. The
        // DialogSet's pool and record must be set before the matching EndLoad.
        scene.BeginLoad();
        Engine::SceneObject* object = scene.CreateObject(name, map);
        object->localPosition = at;
        object->AddComponent<Engine::SpriteDisplay>()->sprite =
            Own(std::make_unique<Engine::Sprite>(name + "_picture"));
        // Two world units each way, which at the default place puts kOnEvent over the middle of
        // the box.
        object->AddComponent<Engine::BoxCollider2D>()->size = {2, 2};
        auto* set = object->AddComponent<ViewCtrl::DialogSet>();
        set->eventPoolData = &eventPool;
        set->eventData = data;
        scene.EndLoad();
        return set;
    }
    // Achievements are task records too, but go into the pool's `allAchievement` list. The prefix
    // is in the asset name only: id "a" gives the asset "Achievement_a" and the taskID "a".
    Model::TaskDataSo* AddAchievement(const std::string& id, const std::string& name) {
        auto* task = Own(std::make_unique<Model::TaskDataSo>("Achievement_" + id));
        task->taskDefaultSet.taskID = id;
        task->taskDefaultSet.taskName = name;
        taskPool.allAchievement.push_back(task);
        return task;
    }
    Model::BadgeDataSo* AddBadge(const std::string& id, const std::string& name) {
        auto* badge = Own(std::make_unique<Model::BadgeDataSo>("Badge_" + id));
        badge->badgeDefaultSet.badgeID = id;
        badge->badgeDefaultSet.badgeName = name;
        badgePool.allBadges.push_back(badge);
        return badge;
    }
    // A mini-game template, appended to the pool.
    Engine::SceneObject* AddMiniGame(const std::string& name) {
        // The pool entry refers to the returned template, so a test can still set it up after this
        // call. It needs `miniGames`, which BuildScene sets.
        Engine::SceneObject* game = scene.CreateTemplate(name);
        miniGames->miniGamePool.emplace_back(game);
        return game;
    }

    // ---- frames and the pointer
    void Frame() {
        // Nothing is injected between the two calls, so this is a frame without new pointer input.
        Engine::Input::BeginFrame();
        scene.Step(1.0f / 60);
    }
    // Frames(60) is one second of game time; zero or a negative count runs nothing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The pointer rests at `at` for a frame.
    void Hover(Engine::Vec2 at) {
        Engine::Input::BeginFrame();
        Engine::Input::PointerMove(at);
        scene.Step(1.0f / 60);
    }
    // Goes down at `at` in one frame and up in the next.
    void Tap(Engine::Vec2 at) {
        // Press and release are stepped separately, so the scene sees the pointer down before it
        // sees it up. Both steps are over on return, so effects of the release frame can be
        // checked at once.
        Engine::Input::BeginFrame();
        Engine::Input::PointerPress(at);
        scene.Step(1.0f / 60);
        Engine::Input::BeginFrame();
        Engine::Input::PointerRelease(at);
        scene.Step(1.0f / 60);
    }
    // Presses at `from`, moves to `to` over a few frames and lets go there.
    void Drag(Engine::Vec2 from, Engine::Vec2 to) {
        // Seven frames in all: one press, five moves, one release.
        Engine::Input::BeginFrame();
        Engine::Input::PointerPress(from);
        scene.Step(1.0f / 60);
        constexpr int kSteps = 5;
        for (int i = 1; i <= kSteps; ++i) {
            Engine::Input::BeginFrame();
            // The cast matters: in integer division i / kSteps would be 0 until the last step.
            // From kSlot to kOnEvent, t runs 0.2, 0.4 ... 1.0 and y goes 188, 276, 364, 452, 540,
            // so the pointer is already at `to` when it is released.
            float t = static_cast<float>(i) / kSteps;
            Engine::Input::PointerMove(
                {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            scene.Step(1.0f / 60);
        }
        Engine::Input::BeginFrame();
        Engine::Input::PointerRelease(to);
        scene.Step(1.0f / 60);
    }
    // Enough frames for the runner's tap cool-down to run out.
    void WaitCoolDown() { Frames(20); }

    // ---- the dialog
    void ChangeState(GameStates s) { System::GameEvents::gameChangeState.Raise(s); }
    GameStates State() const { return manager->gameState; }
    // From Explore, taps the event at the centre and reads its first line.
    void StartByTap() {
        // An event must have been added at the centre before this is called. It takes 23 frames:
        // 20 of waiting, 1 to hover and 2 for the tap.
        ChangeState(GameStates::Explore);
        WaitCoolDown();
        Hover(kOnEvent);
        Tap(kOnEvent);  // the release frame reads line 0
    }
    // A reference to the live text, which changes with the dialog. Copy it to compare the sentence
    // before and after a step.
    const std::string& Sentence() const { return dialogData.dialogBoxData.dialogSentence; }
    const std::vector<std::string>& Lines() const {
        return dialogData.dialogBoxData.dialogCurrentLines;
    }
    // The slot's world place without z, read afresh at each call, so it follows the slot during a
    // drag.
    Engine::Vec2 SlotPosition() const { return slot->Object()->WorldPosition().xy(); }
};

}  // namespace BackpackTest
