// GlobalEventCtrl: each operation's own match rule, first match in pool order, the
// backpack list it changes, and keys that match nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "world/GlobalEventCtrl.h"

using Model::ItemState;
using System::GameEvents;
using ViewCtrl::GlobalEventCtrl;

namespace {

// Runs the controller against small in-memory pools and checks which asset a text key picks and
// what then changes on it. Each test calls an operation, then reads the asset's save data, the
// held list or the log. The first match in pool order wins, so tests name assets by index: items 0
// to 2 are bandage, bandageBig and apple, events 0 to 2 are s01_e01, s02_e01 and s02_e02. A new
// asset belongs after these, or the indexes shift. The event channels are static and shared
// between tests, so they are cleared before and after each one.
struct GlobalEventCtrlTest : ::testing::Test {
    void SetUp() override {
        GameEvents::ClearAll();
        ctrl = scene.CreateObject("GlobalEventCtrl")->AddComponent<GlobalEventCtrl>();
        ctrl->itemPoolData = &itemPool;
        ctrl->allEventData = &eventPool;
        // Asset names and ids differ on purpose: some operations match one, some the other.
        AddItemAsset("Item_bandage", "bandage");
        AddItemAsset("Item_bandageBig", "bandageBig");
        AddItemAsset("Item_apple", "apple");
        AddEvent("s01_e01");
        AddEvent("s02_e01");
        AddEvent("s02_e02");
    }
    // Some tests subscribe lambdas that capture a local counter by reference. Clearing the
    // channels here drops them before a later test can raise an update into a dead local.
    void TearDown() override { GameEvents::ClearAll(); }

    // The fixture owns the asset and the pool gets a plain pointer. Because each asset sits in its
    // own unique_ptr, that pointer stays valid when the vector grows.
    Model::ItemDataSo* AddItemAsset(const std::string& name, const std::string& id) {
        items.push_back(std::make_unique<Model::ItemDataSo>(name));
        items.back()->itemDefaultSet.id = id;
        itemPool.itemDataPool.push_back(items.back().get());
        return items.back().get();
    }
    Model::EventDataSo* AddEvent(const std::string& name) {
        events.push_back(std::make_unique<Model::EventDataSo>(name));
        eventPool.eventPool.push_back(events.back().get());
        return events.back().get();
    }
    // The index is the order of the AddItemAsset calls, which is also the pool order.
    ItemState StateOf(int i) const { return items[i]->itemSaveData.itemState; }

    Engine::Scene scene;
    GlobalEventCtrl* ctrl = nullptr;
    Model::ItemPoolSo itemPool{"ItemPool"};
    Model::EventPoolSo eventPool{"EventPool"};
    std::vector<std::unique_ptr<Model::ItemDataSo>> items;
    std::vector<std::unique_ptr<Model::EventDataSo>> events;
};

TEST_F(GlobalEventCtrlTest, GlobalConditionIsAlwaysFalse) {
    EXPECT_EQ(GlobalEventCtrl::Instance(), ctrl);
    for (const char* id : {"", "Global", "Global01", "当前地图"})
        EXPECT_FALSE(ctrl->GlobalEventTrigger(id)) << id;
}

TEST_F(GlobalEventCtrlTest, AddItemTakesFirstItemWhoseIdTheKeyContains) {
    // "bandageBig" contains both "bandage" and "bandageBig": the first in pool order wins.
    ctrl->AddItem("bandageBig");
    // One entry, although the key contains two ids: the search stops at its first hit.
    ASSERT_EQ(itemPool.itemHasPool.size(), 1u);
    EXPECT_EQ(itemPool.itemHasPool[0], items[0].get());
    EXPECT_EQ(StateOf(0), ItemState::已获得);
    EXPECT_EQ(StateOf(1), ItemState::未获得);

    // A key longer than every id still finds the item whose id it contains.
    ctrl->AddItem("a red apple");
    EXPECT_EQ(StateOf(2), ItemState::已获得);

    // A short key is contained in no id: AddItem matches the other way round.
    Engine::LogCapture log;
    ctrl->AddItem("app");
    // Still the two entries from the calls above. "app" is part of "apple", but AddItem needs the
    // id inside the key, so nothing is added and the key is quoted in the log.
    EXPECT_EQ(itemPool.itemHasPool.size(), 2u);
    EXPECT_TRUE(log.Contains("\"app\""));
}

// AddItem does not look whether the item is already held: two calls give two entries for the same
// asset.
TEST_F(GlobalEventCtrlTest, AddItemTwiceListsItTwice) {
    ctrl->AddItem("apple");
    ctrl->AddItem("apple");
    EXPECT_EQ(itemPool.itemHasPool,
              (std::vector<Model::ItemDataSo*>{items[2].get(), items[2].get()}));
    // UseItem removes only the first occurrence.
    ctrl->UseItem("Item_apple");
    // The state belongs to the asset and not to a list entry, so the apple reads as consumed while
    // one of its two entries is still listed.
    EXPECT_EQ(itemPool.itemHasPool, (std::vector<Model::ItemDataSo*>{items[2].get()}));
    EXPECT_EQ(StateOf(2), ItemState::已消耗);
}

TEST_F(GlobalEventCtrlTest, UseItemMatchesAssetNameAndMarksEvenAnItemNotHeld) {
    // Only the apple is held, so the bandage matched below has no entry to remove.
    itemPool.itemHasPool = {items[2].get()};
    // "Item_band" is in the asset names, not in any id; the first asset wins.
    ctrl->UseItem("Item_band");
    // Both "Item_bandage" and "Item_bandageBig" contain the key. Item 0 is marked although it was
    // not in the held list, and the list stays as it was.
    EXPECT_EQ(StateOf(0), ItemState::已消耗);
    EXPECT_EQ(StateOf(1), ItemState::未获得);
    EXPECT_EQ(itemPool.itemHasPool, (std::vector<Model::ItemDataSo*>{items[2].get()}));
}

// The answer is the same whether or not an item matched, so a caller cannot learn from it that the
// key was wrong; only the log tells.
TEST_F(GlobalEventCtrlTest, ItemUsedMarksByAssetNameAndAlwaysAnswersUsed) {
    EXPECT_EQ(ctrl->ItemUsed("apple"), ItemState::已消耗);
    EXPECT_EQ(StateOf(2), ItemState::已消耗);

    Engine::LogCapture log;
    EXPECT_EQ(ctrl->ItemUsed("nothing"), ItemState::已消耗);
    EXPECT_TRUE(log.Contains("\"nothing\""));
    EXPECT_EQ(StateOf(0), ItemState::未获得);
    EXPECT_EQ(StateOf(1), ItemState::未获得);
}

TEST_F(GlobalEventCtrlTest, ItemHasAsksByIdAndChangesNothing) {
    // The three items are given different states, so the state that comes back shows which item
    // was matched: "ban" finds item 0, "Big" item 1 and "pp" item 2.
    items[1]->itemSaveData.itemState = ItemState::使用中;
    items[2]->itemSaveData.itemState = ItemState::已获得;
    // The first id containing "ban" is "bandage", still 未获得.
    EXPECT_EQ(ctrl->ItemHas("ban"), ItemState::未获得);
    EXPECT_EQ(ctrl->ItemHas("Big"), ItemState::使用中);
    EXPECT_EQ(ctrl->ItemHas("pp"), ItemState::已获得);
    // The asset name is not what ItemHas looks at.
    EXPECT_EQ(ctrl->ItemHas("Item_apple"), ItemState::未获得);
    EXPECT_EQ(StateOf(1), ItemState::使用中);

    // Without a pool the answer is the same as for no match, though "pp" found an obtained item
    // just above.
    ctrl->itemPoolData = nullptr;
    EXPECT_EQ(ctrl->ItemHas("pp"), ItemState::未获得);
}

TEST_F(GlobalEventCtrlTest, EventSetMovesFirstEventContainingNameAndBroadcasts) {
    int updates = 0;
    GameEvents::updateEvents.SubscribeCallable(this, [&updates] { ++updates; });
    // "e01" is in both s01_e01 and s02_e01. Only the first moves to step 2; the second stays at 0.
    ctrl->EventSet("e01", 2);
    EXPECT_EQ(events[0]->eventSaveData.eventIndex, 2);
    EXPECT_EQ(events[1]->eventSaveData.eventIndex, 0);
    EXPECT_EQ(updates, 1);

    // The full name fits the third event alone, and this second move broadcasts once more.
    ctrl->EventSet("s02_e02", 5);
    EXPECT_EQ(events[2]->eventSaveData.eventIndex, 5);
    EXPECT_EQ(updates, 2);
}

TEST_F(GlobalEventCtrlTest, UnknownKeysAndMissingPoolsChangeNothing) {
    int updates = 0;
    GameEvents::updateEvents.SubscribeCallable(this, [&updates] { ++updates; });
    Engine::LogCapture log;
    ctrl->EventSet("s09_e09", 3);
    ctrl->UseItem("Item_none");
    // A key that matches nothing must not raise an update, or listeners would redraw for no
    // change.
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(log.Contains("\"s09_e09\""));
    EXPECT_TRUE(log.Contains("\"Item_none\""));

    // From here on both pools are null: each operation has to return without touching them.
    ctrl->itemPoolData = nullptr;
    ctrl->allEventData = nullptr;
    ctrl->AddItem("apple");
    ctrl->UseItem("Item_apple");
    // Even without a pool the fixed answer stands, while the loop below shows that no item was
    // marked.
    EXPECT_EQ(ctrl->ItemUsed("Item_apple"), ItemState::已消耗);
    ctrl->EventSet("e01", 1);
    EXPECT_EQ(updates, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(StateOf(i), ItemState::未获得);
    for (auto& e : events) EXPECT_EQ(e->eventSaveData.eventIndex, 0);
    EXPECT_TRUE(itemPool.itemHasPool.empty());
}

// An unset key is therefore not harmless: UseItem and EventSet look for the key inside the asset
// name, so an empty one changes entry 0 of the pool.
TEST_F(GlobalEventCtrlTest, EmptyKeyMatchesTheFirstEntry) {
    // Every text contains the empty text, for whichever side the rule tests.
    ctrl->UseItem("");
    EXPECT_EQ(StateOf(0), ItemState::已消耗);
    ctrl->EventSet("", 4);
    EXPECT_EQ(events[0]->eventSaveData.eventIndex, 4);
}

// Fields and operations are looked up by their names as text, so renaming one in the class
// compiles but fails here.
TEST_F(GlobalEventCtrlTest, BindableOperationsReachTheRules) {
    const Engine::TypeInfo& type = Engine::TypeOf<GlobalEventCtrl>();
    ASSERT_NE(type.FindField("itemPoolData"), nullptr);
    ASSERT_NE(type.FindField("allEventData"), nullptr);
    ASSERT_NE(type.FindField("taskPoolData"), nullptr);
    const Engine::OperationInfo* add = type.FindOperation("AddItem");
    const Engine::OperationInfo* used = type.FindOperation("ItemUsed");
    ASSERT_NE(add, nullptr);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->arg, Engine::ArgKind::String);
    // The call goes through the type-erased argument, yet the match rules stay the same: AddItem
    // goes by the id "apple", ItemUsed by the asset name "Item_apple".
    add->call(ctrl, Engine::OpArg{std::string("apple")});
    EXPECT_EQ(StateOf(2), ItemState::已获得);
    used->call(ctrl, Engine::OpArg{std::string("Item_apple")});
    EXPECT_EQ(StateOf(2), ItemState::已消耗);
}

}  // namespace
