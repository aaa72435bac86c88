#pragma once
// The backpack pack (tests/fixtures/packs/backpack) loaded for the backpack's tests: the
// part registry, a canvas with its pointer routing, a camera, the dialog runner with the
// item, task and badge pools, the backpack bar "ItemUI" (slot, arrows, name, present
// controls) with ItemViewCtrl, the item-match table, the item, badge and achievement
// boxes, the task panel, the new-content mark, SaveLoad on the world's data folder, the
// mini-game controller, and a map "s01" on which event objects stand in the middle of the
// screen.
//
// The pools start empty: a test adds the pack's items, achievements, badges, events and
// mini-games it needs, in the order it needs them. The runner is tested without the dialog
// box: every line counts as fully shown once it reaches the box.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "minigames/MiniGameCtrl.h"
#include "model/BadgeData.h"
#include "model/DataBase.h"
#include "model/DialogData.h"
#include "model/EventData.h"
#include "model/ItemData.h"
#include "model/TaskData.h"
#include "save/SaveLoad.h"
#include "support/RunnerProbe.h"
#include "support/TestWorld.h"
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
inline constexpr Engine::Vec2 kLeft{840, 100};
inline constexpr Engine::Vec2 kRight{1080, 100};
inline constexpr Engine::Vec2 kOnEvent{960, 540};
inline constexpr Engine::Vec2 kBlank{300, 900};

class BackpackWorld : public ::testing::Test {
  protected:
    TestWorld world{"tests/fixtures/packs/backpack"};
    Engine::Scene& scene = world.Scene();
    Model::DialogDataSo& dialogData = world.Get<Model::DialogDataSo>("DialogData");
    Model::EventPoolSo& eventPool = world.Get<Model::EventPoolSo>("AllEvents");
    Model::ItemPoolSo& itemPool = world.Get<Model::ItemPoolSo>("AllItems");
    Model::TaskPoolSo& taskPool = world.Get<Model::TaskPoolSo>("AllTasks");
    Model::BadgePool& badgePool = world.Get<Model::BadgePool>("AllBadges");
    Engine::TextAsset& matchTable = world.Get<Engine::TextAsset>("ItemMatch");

    ViewCtrl::UIParts* parts = &world.On<ViewCtrl::UIParts>("UIParts");
    ViewCtrl::DialogCtrl* runner = &RunnerProbe::Runner();  // for its operations
    Engine::SceneObject* map = world.Find("s01");
    Engine::SceneObject* itemUI = world.Find("Canvas/ItemUI");
    ViewCtrl::ItemViewCtrl* view = &world.On<ViewCtrl::ItemViewCtrl>("Canvas/ItemUI");
    ItemInf* slot = &world.On<ItemInf>("Canvas/ItemUI/Slot");
    Engine::Text* slotName = &world.On<Engine::Text>("Canvas/ItemUI/Name");
    Engine::SceneObject* presentButtons = world.Find("Canvas/ItemUI/Present");
    ItemCtrl* matcher = &world.On<ItemCtrl>("ItemCtrl");
    Engine::SceneObject* itemBoxPart = world.Find("Canvas/DialogItemBox");
    ViewCtrl::DialogItemBoxShow* itemBox =
        &world.On<ViewCtrl::DialogItemBoxShow>("Canvas/DialogItemBox");
    Engine::SceneObject* badgeBoxPart = world.Find("Canvas/DialogBadgeBox");
    DialogBadgeBoxShow* badgeBox = &world.On<DialogBadgeBoxShow>("Canvas/DialogBadgeBox");
    Engine::SceneObject* achievementBoxPart = world.Find("Canvas/DialogAchievementBox");
    DialogAchievementBoxShow* achievementBox =
        &world.On<DialogAchievementBoxShow>("Canvas/DialogAchievementBox");
    Engine::SceneObject* miniGameUI = world.Find("Canvas/MiniGameUI");
    Engine::Text* taskText = &world.On<Engine::Text>("TaskCtrl/TaskText");
    Engine::SceneObject* taskNew = world.Find("TaskNew");
    Utility::SaveLoad* save = &world.On<Utility::SaveLoad>("SaveLoad");
    ViewCtrl::MiniGames::MiniGameCtrl* miniGames =
        &world.On<ViewCtrl::MiniGames::MiniGameCtrl>("MiniGameCtrl");

    void SetUp() override {
        // The dialog box's part: every line is whole as soon as it is shown.
        System::GameEvents::updateDialogBox.SubscribeCallable(
            this, std::function<void()>([] { RunnerProbe::TypeOut(); }));
        System::GameEvents::forceClickDialog.SubscribeCallable(
            this, std::function<void()>([] { RunnerProbe::TypeOut(); }));
    }

    // ---- records: the pack's, added to their pools in the order a test adds them
    // The item "Item_<id>" (named "<id>的名字", its icon "<id>_icon"), its saved half as
    // new but in `state`.
    Model::ItemDataSo* AddItem(const std::string& id, ItemState state = ItemState::未获得) {
        auto* item = &world.Get<Model::ItemDataSo>("Item_" + id);
        item->itemSaveData = {};
        item->itemSaveData.itemState = state;
        itemPool.itemDataPool.push_back(item);
        return item;
    }
    // The event record `name` with `script`, in the pool, and its object on the map at
    // world `at` (a copy of the pack's event template).
    ViewCtrl::DialogSet* AddEvent(const std::string& name, const std::string& script,
                                  Engine::Vec3 at = {0, 0, 0}) {
        auto* data = &world.Get<Model::EventDataSo>(name);
        data->eventDefaultSet.dialog->text = script;
        data->eventSaveData = {};
        eventPool.eventPool.push_back(data);
        scene.BeginLoad();
        Engine::SceneObject* object =
            scene.Instantiate(*world.Pack().Template("templates/event.json"), map);
        object->name = name;
        object->localPosition = at;
        auto* set = object->GetComponent<ViewCtrl::DialogSet>();
        set->eventData = data;
        scene.EndLoad();
        return set;
    }
    Model::TaskDataSo* AddAchievement(const std::string& id, const std::string& name) {
        auto* task = &world.Get<Model::TaskDataSo>("Achievement_" + id);
        EXPECT_EQ(task->taskDefaultSet.taskName, name);
        taskPool.allAchievement.push_back(task);
        return task;
    }
    Model::BadgeDataSo* AddBadge(const std::string& id, const std::string& name) {
        auto* badge = &world.Get<Model::BadgeDataSo>("Badge_" + id);
        EXPECT_EQ(badge->badgeDefaultSet.badgeName, name);
        badgePool.allBadges.push_back(badge);
        return badge;
    }
    // The pack's mini-game template `name`, appended to the pool.
    Engine::SceneObject* AddMiniGame(const std::string& name) {
        Engine::SceneObject* game = world.Pack().Template("templates/" + name + ".json");
        EXPECT_NE(game, nullptr) << "the backpack pack has no mini-game " << name;
        miniGames->miniGamePool.emplace_back(game);
        return game;
    }

    // ---- frames and the pointer
    void Frame() { world.Frame(); }
    void Frames(int n) { world.Frames(n); }
    void Hover(Engine::Vec2 at) { world.Hover(at); }
    void Tap(Engine::Vec2 at) { world.Tap(at, 0); }
    void Drag(Engine::Vec2 from, Engine::Vec2 to) { world.Drag(from, to); }
    void WaitCoolDown() { world.WaitCoolDown(); }

    // ---- the dialog
    void ChangeState(GameStates s) { System::GameEvents::gameChangeState.Raise(s); }
    GameStates State() const { return System::GameManager::Instance()->gameState; }
    // From Explore, taps the event at the centre and reads its first line.
    void StartByTap() {
        ChangeState(GameStates::Explore);
        WaitCoolDown();
        Hover(kOnEvent);
        Tap(kOnEvent);  // the release frame reads line 0
    }
    const std::string& Sentence() const { return dialogData.dialogBoxData.dialogSentence; }
    const std::vector<std::string>& Lines() const {
        return dialogData.dialogBoxData.dialogCurrentLines;
    }
    Engine::Vec2 SlotPosition() const { return slot->Object()->WorldPosition().xy(); }
};

}  // namespace BackpackTest
