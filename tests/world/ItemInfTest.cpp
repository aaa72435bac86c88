// The backpack slot: the bar's reach, dragging an item out of the slot, and what a drop
// on an event object does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "world/BackpackWorld.h"

namespace {

using BackpackTest::BackpackWorld;
using BackpackTest::kBlank;
using BackpackTest::kLeft;
using BackpackTest::kOnEvent;
using BackpackTest::kRight;
using BackpackTest::kSlot;
using Model::ItemState;
using System::GameStates;

// Drives the backpack slot with a simulated pointer and checks where the slot ends up, whether the
// item is used and what happens to the event. A drop that fits a table rule uses the item up and
// plays the event's new step; a drop the event refuses shakes the slot at home; a drop on nothing
// just returns it. Tests that need a rule set the table text and load it before the drop. Most run
// in the Explore state, because a dialog hides the bar.
TEST(ItemInfReach, IsGivenForA1920PixelWideScreen) {
    ItemInf slot;
    // The reach grows with the screen width: 20 * 1080 / 1920 = 11.25.
    EXPECT_FLOAT_EQ(slot.Reach(1080), 11.25f);
    EXPECT_FLOAT_EQ(slot.Reach(1920), 20);
}

struct ItemInfTest : BackpackWorld {};

TEST_F(ItemInfTest, ThePointerIsOnTheBarWithinReachOfTheSlotOrAnArrow) {
    ChangeState(GameStates::Explore);
    // The reach is 20 pixels here, counted on each axis apart and with the edge included. So (+20,
    // -20) is on the bar, although it lies about 28 pixels away, and (+21, 0) is not. The gap
    // between slot and arrow belongs to neither.
    struct Case {
        Engine::Vec2 at;
        bool onBar;
    } cases[] = {
        {kSlot, true},
        {{kSlot.x + 20, kSlot.y - 20}, true},
        {{kSlot.x + 21, kSlot.y}, false},
        {{kSlot.x, kSlot.y + 21}, false},
        {{kLeft.x - 20, kLeft.y}, true},
        {{kLeft.x, kLeft.y + 21}, false},
        {{kRight.x + 19, kRight.y + 19}, true},
        {{(kSlot.x + kRight.x) / 2, kSlot.y}, false},
        {kOnEvent, false},
    };
    for (const Case& c : cases) {
        Hover(c.at);
        EXPECT_EQ(RunnerProbe::PointerOnBackpack(), c.onBar) << "at " << c.at.x << ", " << c.at.y;
    }
    ChangeState(GameStates::Dialog);  // the bar is hidden, the slot with it
    EXPECT_FALSE(slot->CheckUsingItem()) << "a hidden bar is never under the pointer";
}

TEST_F(ItemInfTest, ATapOnTheBarDoesNotStartTheEventBehindIt) {
    // Turns the slot's height in pixels into world units, 108 pixels to a unit with 540 at zero,
    // so that the event lies right behind the slot.
    AddEvent("s01_e01", "不该开始", {0, (kSlot.y - 540) / 108, 0});
    AddItem("a", ItemState::已获得);
    ChangeState(GameStates::Explore);
    // Lets the cool-down pass first, so that a tap without effect is due to the bar and not to the
    // wait.
    WaitCoolDown();
    Hover(kSlot);
    Tap(kSlot);
    EXPECT_EQ(State(), GameStates::Explore);
    Hover(kBlank);
    // Off the bar and off the slot's picture (100 x 100), still on the event.
    Hover(kSlot + Engine::Vec2{0, 60});
    // 60 pixels up is past the reach of 20 and past the picture's half height of 50, so nothing of
    // the bar takes this tap.
    Tap(kSlot + Engine::Vec2{0, 60});
    EXPECT_EQ(State(), GameStates::Dialog);
}

TEST_F(ItemInfTest, ADroppedItemWithNoEventBelowGoesBackAndStaysHeld) {
    Model::ItemDataSo* a = AddItem("a", ItemState::已获得);
    AddEvent("s01_e01", "你好");
    // This rule would fit the event at step 0; the drop fails only because no event lies at the
    // point of release.
    matchTable.text = "a|s01_e01|0|0";
    matcher->LoadItemAsset();
    ChangeState(GameStates::Explore);
    // The slot follows the pointer while dragged.
    world.Press(kSlot);
    Hover({700, 400});
    EXPECT_EQ(SlotPosition(), (Engine::Vec2{700, 400}));
    // Capturing starts after the drag, so both messages looked for below come from the release.
    Engine::LogCapture log;
    world.Release(kBlank);
    EXPECT_EQ(SlotPosition(), kSlot);
    EXPECT_EQ(a->itemSaveData.itemState, ItemState::已获得);
    EXPECT_EQ(itemPool.itemHasPool, std::vector<Model::ItemDataSo*>{a});
    EXPECT_EQ(State(), GameStates::Explore);
    EXPECT_TRUE(log.Contains("使用失败"));
    EXPECT_TRUE(log.Contains("Drag"));
}

TEST_F(ItemInfTest, TheRightItemOnTheRightEventAtAnotherStepFails) {
    Model::ItemDataSo* a = AddItem("a", ItemState::已获得);
    ViewCtrl::DialogSet* event = AddEvent("s01_e01", "零|一|二");
    // Item and event are right, but the rule wants step 1 and the event is at 0.
    matchTable.text = "a|s01_e01|1|2";
    matcher->LoadItemAsset();
    ChangeState(GameStates::Explore);
    Drag(kSlot, kOnEvent);
    EXPECT_EQ(a->itemSaveData.itemState, ItemState::已获得);
    EXPECT_EQ(event->eventData->eventSaveData.eventIndex, 0);
    EXPECT_EQ(State(), GameStates::Explore);
    // Refused: the item shakes at home a moment, then rests there.
    EXPECT_TRUE(slot->IsShaking());
    float widest = 0;
    // The limit of 60 frames turns a shake that never ends into a failed check below instead of a
    // hanging test.
    for (int i = 0; i < 60 && slot->IsShaking(); ++i) {
        world.Frame();
        // The absolute value counts swings to either side. The shake is sideways only, so the
        // height must not change in any frame.
        widest = std::max(widest, std::abs(SlotPosition().x - kSlot.x));
        EXPECT_FLOAT_EQ(SlotPosition().y, kSlot.y);
    }
    EXPECT_FALSE(slot->IsShaking());
    EXPECT_GT(widest, 4.0f) << "a shake the child can see";
    EXPECT_LT(widest, 30.0f) << "a small one";
    EXPECT_EQ(SlotPosition(), kSlot);
}

TEST_F(ItemInfTest, APressAndAMoveDragAtOnceAndADropOnNothingDoesNotShake) {
    AddItem("a", ItemState::已获得);
    ChangeState(GameStates::Explore);
    world.Press(kSlot);
    Hover(kSlot + Engine::Vec2{0, 40});  // the first move past the threshold, no tap before
    EXPECT_EQ(SlotPosition(), (kSlot + Engine::Vec2{0, 40}));
    world.Release(kBlank);
    // Shaking is the answer of an event that refuses the item; with no event below, the slot goes
    // home at once.
    EXPECT_FALSE(slot->IsShaking());
    EXPECT_EQ(SlotPosition(), kSlot);
}

// Which item the slot shows after the item at `dragged` was used up.
struct FittingDrop {
    const char* what;
    // Index into the three held items a, b and c.
    int dragged;
    // Index into the same three items as they were before the used one was removed.
    int shownNext;
};

struct ItemInfFittingDrop : BackpackWorld, ::testing::WithParamInterface<FittingDrop> {};

TEST_P(ItemInfFittingDrop, UsesTheItemUpAndPlaysTheEventsNewStep) {
    std::vector<Model::ItemDataSo*> items = {AddItem("a", ItemState::已获得),
                                             AddItem("b", ItemState::已获得),
                                             AddItem("c", ItemState::已获得)};
    ViewCtrl::DialogSet* event = AddEvent("s01_e01", "门关着|你用上了它");
    Model::ItemDataSo* dragged = items[GetParam().dragged];
    // The rule is made for whichever item is dragged and takes the event from step 0 to 1.
    matchTable.text = dragged->itemDefaultSet.id + "|s01_e01|0|1";
    matcher->LoadItemAsset();
    ChangeState(GameStates::Explore);
    // Sets the page directly instead of tapping arrows; the panel update then puts that item in
    // the slot.
    view->currentItemI = GetParam().dragged;
    view->UpdateItemPanel();

    Engine::LogCapture log;
    Drag(kSlot, kOnEvent);
    EXPECT_EQ(dragged->itemSaveData.itemState, ItemState::已消耗);
    EXPECT_EQ(itemPool.itemHasPool.size(), 2u);
    EXPECT_EQ(std::count(itemPool.itemHasPool.begin(), itemPool.itemHasPool.end(), dragged), 0);
    // The page index stays and the list shrinks under it. Dragging b leaves {a, c}, so index 1 now
    // shows c. Dragging c leaves {a, b}, where index 2 is past the end and wraps to 0, which shows
    // a.
    EXPECT_EQ(slot->theItem, items[GetParam().shownNext]);
    EXPECT_EQ(State(), GameStates::Dialog);
    EXPECT_EQ(event->eventData->eventSaveData.eventIndex, 1);
    EXPECT_EQ(RunnerProbe::PlayedEvent(), event->Object());
    EXPECT_TRUE(log.Contains("使用成功"));
    EXPECT_EQ(SlotPosition(), kSlot);
    // The step has already changed, but the sentence is read only after a frame has run.
    Frame();
    EXPECT_EQ(Sentence(), "你用上了它");
}

// The text in "what" becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(ItemInf, ItemInfFittingDrop,
                         ::testing::Values(FittingDrop{"SameIndex", 1, 2},
                                           FittingDrop{"PastTheEnd", 2, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

// No item was added, so the slot holds none: the press and the move leave it in place, and the
// release does not count as a drag.
TEST_F(ItemInfTest, AnEmptySlotCannotBeDragged) {
    ChangeState(GameStates::Explore);
    world.Press(kSlot);
    Hover({700, 400});
    EXPECT_EQ(SlotPosition(), kSlot);
    Engine::LogCapture log;
    world.Release({700, 400});
    EXPECT_FALSE(log.Contains("Drag"));
}

TEST_F(ItemInfTest, DuringADialogADropUsesNothingAndKeepsTheDialogsEvent) {
    Model::ItemDataSo* a = AddItem("a", ItemState::已获得);
    // Placed five units aside, so that the drop below lands on the other event.
    ViewCtrl::DialogSet* played = AddEvent("s01_e02", "说话中", {5, 0, 0});
    ViewCtrl::DialogSet* target = AddEvent("s01_e01", "零|一");
    // The rule would fit the target at step 0, so it is the running dialog that refuses the drop.
    matchTable.text = "a|s01_e01|0|1";
    matcher->LoadItemAsset();
    ChangeState(GameStates::Dialog);
    RunnerProbe::SetPlayedEvent(played->Object());
    RunnerProbe::SetHandedSection(played->currentEventContent);
    runner->UpdateDialogBoxData();
    RunnerProbe::HoldLine();  // a script asks for an item and shows the bar
    // The Dialog state hid the bar, and a hidden slot could not be dragged at all.
    itemUI->SetActive(true);
    Drag(kSlot, kOnEvent);
    EXPECT_EQ(a->itemSaveData.itemState, ItemState::已获得);
    EXPECT_EQ(target->eventData->eventSaveData.eventIndex, 0);
    // A drop names its target as the played event. During a dialog that must not happen, or the
    // running script would go on with the wrong event.
    EXPECT_EQ(RunnerProbe::PlayedEvent(), played->Object());
    EXPECT_EQ(SlotPosition(), kSlot);
}

TEST_F(ItemInfTest, WithoutAHomeMarkTheSlotReturnsWhereItWoke) {
    AddItem("a", ItemState::已获得);
    slot->itemOriPosition = nullptr;
    ChangeState(GameStates::Explore);
    // With no home mark the slot falls back on the position it had when it woke, which is kSlot
    // here.
    Drag(kSlot, kBlank);
    EXPECT_EQ(SlotPosition(), kSlot);
}

}  // namespace
