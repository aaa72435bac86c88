// The developers' refresh: event objects hear updateEvents first, then the backpack is
// rebuilt from the item states and shows what is held.

#include <gtest/gtest.h>

#include <functional>

#include "core/GameEvents.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "model/ItemData.h"
#include "ui/DebugCtrl.h"
#include "world/ItemInf.h"
#include "world/ItemViewCtrl.h"

namespace {

// Exercises the developers' refresh, ManualUpdate, in a scene put together in code, once with a
// backpack and once without. Build wires one item into the pool and one slot into the backpack;
// each test then hangs its own lambda on updateEvents and calls the refresh itself. The event
// channels are static and outlive a fixture, so they are cleared before and after each test.
struct DebugCtrlTest : ::testing::Test {
    Engine::Scene scene;
    Model::ItemPoolSo items{"AllItems"};
    Model::ItemDataSo plaster{"item_plaster"};
    Engine::Text* slotName = nullptr;
    DebugCtrl* debug = nullptr;
    Engine::LogCapture log;

    void SetUp() override { System::GameEvents::ClearAll(); }
    // The lambdas capture locals of the test body by reference, so no subscription may remain once
    // the test is over.
    void TearDown() override { System::GameEvents::ClearAll(); }

    void Build(bool withBackpack) {
        plaster.itemDefaultSet.itemName = "创可贴";
        items.itemDataPool.push_back(&plaster);
        scene.BeginLoad();
        if (withBackpack) {
            auto* backpack = scene.CreateObject("ItemUI")->AddComponent<ViewCtrl::ItemViewCtrl>();
            Engine::SceneObject* slot = scene.CreateObject("Slot", backpack->Object());
            slot->AddComponent<Engine::Image>();
            auto* inf = slot->AddComponent<ItemInf>();
            slotName = scene.CreateObject("Name", slot)->AddComponent<Engine::Text>();
            inf->itemName = slotName;
            backpack->allItemDatas = &items;
            backpack->currentSlot = inf;
        }
        debug = scene.CreateObject("Debug")->AddComponent<DebugCtrl>();
        scene.EndLoad();
    }
};

}  // namespace

TEST_F(DebugCtrlTest, EventsRefreshFirstThenTheBackpackShowsWhatIsHeld) {
    Build(true);
    ASSERT_TRUE(items.itemHasPool.empty());
    // A developer gives the item by hand; the backpack does not know yet.
    plaster.itemSaveData.itemState = Model::ItemState::已获得;
    // One item can never make a count of 99, so the 0 expected below also proves that the handler
    // ran.
    std::size_t heldWhenEventsRefreshed = 99;
    System::GameEvents::updateEvents.SubscribeCallable(
        this, std::function<void()>([&] { heldWhenEventsRefreshed = items.itemHasPool.size(); }));
    debug->ManualUpdate();
    // 0 held while the events refreshed and 1 held after the call together pin the order: events
    // first, backpack second.
    EXPECT_EQ(heldWhenEventsRefreshed, 0u);
    ASSERT_EQ(items.itemHasPool.size(), 1u);
    EXPECT_EQ(items.itemHasPool[0], &plaster);
    EXPECT_EQ(slotName->text, "创可贴");
}

TEST_F(DebugCtrlTest, WithoutABackpackTheEventsStillRefresh) {
    Build(false);
    int refreshes = 0;
    System::GameEvents::updateEvents.SubscribeCallable(this,
                                                       std::function<void()>([&] { ++refreshes; }));
    debug->ManualUpdate();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(log.Contains("DebugCtrl.ManualUpdate: there is no ItemViewCtrl"));
}
