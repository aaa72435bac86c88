// The backpack bar: which items it holds, paging with the arrows, the empty backpack,
// and the answer to a request to present an item when none was made.

#include <gtest/gtest.h>

#include "world/BackpackWorld.h"

namespace {

using BackpackTest::BackpackWorld;
using BackpackTest::kLeft;
using BackpackTest::kRight;
using Model::ItemState;
using System::GameStates;

// Checks which items the backpack bar lists, how the arrows page through them and what the slot
// shows after each redraw. Items enter the held list by their state when the bar is activated or
// SetHasItems is called; the redraw channel then puts the item at currentItemI in the slot and
// brings an index past the end back to 0. The last tests cover presenting an item to a script,
// where the pick and giving up decide the branch.
struct ItemViewTest : BackpackWorld {
    // The items the slot shows after each press of an arrow.
    std::vector<Model::ItemDataSo*> Press(const std::vector<Engine::Vec2>& arrows) {
        std::vector<Model::ItemDataSo*> shown;
        for (Engine::Vec2 arrow : arrows) {
            Tap(arrow);
            shown.push_back(slot->theItem);
        }
        return shown;
    }
};

TEST_F(ItemViewTest, HoldsTheReceivedItemsInPoolOrder) {
    Model::ItemDataSo* a = AddItem("a", ItemState::已获得);
    AddItem("b", ItemState::未获得);
    AddItem("c", ItemState::已消耗);
    Model::ItemDataSo* d = AddItem("d", ItemState::已获得);
    AddItem("e", ItemState::使用中);
    itemPool.itemHasPool = {d, d, d};  // whatever was listed before is replaced
    ChangeState(GameStates::Explore);  // the bar's activation rebuilds the list
    // Only 已获得 counts as held: b, c and e are left out by their states, and the rest keep the
    // pool's order.
    EXPECT_EQ(itemPool.itemHasPool, (std::vector<Model::ItemDataSo*>{a, d}));
    EXPECT_EQ(slot->theItem, a);
    EXPECT_EQ(slot->_theIcon->sprite, a->itemDefaultSet.itemIcon);
    EXPECT_TRUE(slot->_theIcon->enabled());
    EXPECT_EQ(slotName->text, "a的名字");
}

TEST_F(ItemViewTest, TheArrowsPageThroughTheItemsAndWrapAtBothEnds) {
    Model::ItemDataSo* a = AddItem("a", ItemState::已获得);
    Model::ItemDataSo* b = AddItem("b", ItemState::已获得);
    Model::ItemDataSo* c = AddItem("c", ItemState::已获得);
    ChangeState(GameStates::Explore);
    Engine::LogCapture log;
    // Starting at a, right gives b, then c, then wraps to a. Left wraps back from a to c, then
    // gives b.
    EXPECT_EQ(Press({kRight, kRight, kRight, kLeft, kLeft}),
              (std::vector<Model::ItemDataSo*>{b, c, a, c, b}));
    // One message for each press, the two that wrap included.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Switch"), 5);
    EXPECT_EQ(State(), GameStates::Explore) << "a press on the bar starts no event";
}

TEST_F(ItemViewTest, AnEmptyBackpackShowsAnEmptySlotWhateverThePaging) {
    AddItem("a", ItemState::未获得);
    // An old name is put in first, so the empty text checked below proves that the slot clears it.
    slotName->text = "旧的名字";
    ChangeState(GameStates::Explore);
    // Pages both ways with nothing held, where wrapping has no valid index to land on.
    for (Engine::Vec2 arrow : {kRight, kLeft, kLeft, kRight}) {
        Tap(arrow);
        EXPECT_EQ(slot->theItem, nullptr);
        EXPECT_FALSE(slot->_theIcon->enabled());
        EXPECT_EQ(slotName->text, "");
    }
    // An item received later is shown at once, whatever the paging did to the index.
    itemPool.itemDataPool[0]->itemSaveData.itemState = ItemState::已获得;
    // A changed state alone does not reach the list. The list has to be rebuilt before the redraw
    // is raised, or the slot would be drawn from the old, empty one.
    view->SetHasItems();
    System::GameEvents::updateItemInterface.Raise();
    EXPECT_EQ(slot->theItem, itemPool.itemDataPool[0]);
    EXPECT_TRUE(slot->_theIcon->enabled());
}

TEST_F(ItemViewTest, FollowsTheRedrawChannelOnceWhileHiddenAndAfterReopening) {
    Model::ItemDataSo* a = AddItem("a", ItemState::已获得);
    Model::ItemDataSo* b = AddItem("b", ItemState::已获得);
    // Three rounds would pile up subscriptions if each opening added one without dropping the
    // last; the count of log lines at the end would show it.
    for (int i = 0; i < 3; ++i) {  // the bar opens and closes with every dialog
        ChangeState(GameStates::Explore);
        ChangeState(GameStates::Dialog);
    }
    ASSERT_FALSE(itemUI->activeInHierarchy());
    // Setting the index draws nothing by itself; the slot follows at the next raise.
    view->currentItemI = 1;
    System::GameEvents::updateItemInterface.Raise();
    EXPECT_EQ(slot->theItem, b) << "redrawn while hidden";
    // Two items are held, so 2 is out of range and the redraw sets it back to 0.
    view->currentItemI = 2;  // one past the end
    System::GameEvents::updateItemInterface.Raise();
    EXPECT_EQ(view->currentItemI, 0);
    EXPECT_EQ(slot->theItem, a);

    // Each redraw without a slot logs once: one line per raise means one subscription.
    view->currentSlot = nullptr;
    Engine::LogCapture log;
    System::GameEvents::updateItemInterface.Raise();
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ItemViewTest, ToggleShowsAndHidesTheBarAndChangToExploreLeavesTheDialog) {
    ChangeState(GameStates::Explore);
    // Explore has already shown the bar, so the first toggle hides it.
    view->ToggleItemIcon();
    EXPECT_FALSE(itemUI->activeSelf());
    view->ToggleItemIcon();
    EXPECT_TRUE(itemUI->activeSelf());
    ChangeState(GameStates::Dialog);
    view->ChangToExplore();
    EXPECT_EQ(State(), GameStates::Explore);
}

TEST_F(ItemViewTest, AnAnswerNoScriptAskedForChangesNothing) {
    Model::ItemDataSo* a = AddItem("a", ItemState::已获得);
    ViewCtrl::DialogSet* event = AddEvent("s01_e01", "零|一|二");
    // The request data is filled in with real branches, so an answer taken by mistake would move
    // the event to step 1 or 2 and be seen.
    dialogData.dialogItemData.selectedItem = a;
    dialogData.dialogItemData.rightBranch = 1;
    dialogData.dialogItemData.wrongBranch = 2;
    ChangeState(GameStates::Explore);
    RunnerProbe::SetPlayedEvent(event->Object());
    Engine::LogCapture log;
    // Neither a pick nor giving up gets through without a request; each try leaves one line in the
    // log.
    for (bool giveUp : {false, true}) view->SendCurrentDataToDialogCtrl(giveUp);
    EXPECT_EQ(event->eventData->eventSaveData.eventIndex, 0);
    EXPECT_EQ(State(), GameStates::Explore);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ItemViewTest, TheBranchFollowsThePickAndGivingUp) {
    Model::ItemDataSo* asked = AddItem("a", ItemState::已获得);
    Model::ItemDataSo* other = AddItem("b", ItemState::已获得);
    ViewCtrl::DialogSet* event = AddEvent("s01_e01", "零|一|二");
    dialogData.dialogItemData.selectedItem = asked;
    dialogData.dialogItemData.rightBranch = 1;
    dialogData.dialogItemData.wrongBranch = 2;
    RunnerProbe::SetPlayedEvent(event->Object());
    // Only the asked item without giving up leads to the right branch, 1. Another item, no item,
    // or giving up even with the asked item picked leads to the wrong branch, 2.
    struct Case {
        Model::ItemDataSo* pick;
        bool giveUp;
        int step;
    } cases[] = {{asked, false, 1}, {other, false, 2}, {nullptr, false, 2}, {asked, true, 2}};
    for (const Case& c : cases) {
        // Stores the pick that FindTheBranch then compares with the asked item, so it has to come
        // first.
        view->GetCurrentData(c.pick);
        EXPECT_EQ(view->FindTheBranch(c.giveUp), c.step)
            << "pick " << (c.pick ? c.pick->name : "none") << ", give up " << c.giveUp;
    }
}

}  // namespace
