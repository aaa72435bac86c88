// The inventory and progress commands played in a dialog: receiving, using up,
// presenting and testing items, moving roles, the to-do text, achievements, badges and
// mini-games, and lines that name something that does not exist.

#include <gtest/gtest.h>

#include <filesystem>

#include "dialog/Commands.h"
#include "world/BackpackWorld.h"

namespace {

using BackpackTest::BackpackWorld;
using BackpackTest::kBlank;
using BackpackTest::kOnEvent;
using BackpackTest::kRight;
using BackpackTest::kSlot;
using Model::ItemState;
using System::GameStates;

// Screen points of the two buttons that answer a request for an item. The presenting test taps one
// or the other.
constexpr Engine::Vec2 kConfirm{1400, 100};
constexpr Engine::Vec2 kGiveUp{1600, 100};

// The event stays null until Play or the test itself adds one, so Step() may be read only after
// that. The log is captured per test, so a match in it comes from that test's own commands.
struct InventoryCommandTest : BackpackWorld {
    ViewCtrl::DialogSet* event = nullptr;
    Engine::LogCapture log;

    // The event in the middle of the map plays `script`; the dialog reads its line 0.
    void Play(const std::string& script) {
        event = AddEvent("s01_e01", script);
        StartByTap();
        ASSERT_EQ(State(), GameStates::Dialog);
    }
    // A tap once the cool-down is over: a holding line does not move on.
    void TapAndWait() {
        WaitCoolDown();
        Tap(kBlank);
    }
    // What a child does at a line that stays: the first tap completes the line as shown,
    // the second moves on.
    void TapToMoveOn() {
        TapAndWait();
        TapAndWait();
    }
    // True when one log line says that `line` was passed over as a bad line.
    bool PassedOver(const std::string& line) const {
        // The reason in brackets is left open: an entry such as "s01_e01: command line passed over
        // (some reason): >徽章_B99" matches whatever the reason says. Start and end are tested on
        // the same entry, so an event named in one entry and a script line in another do not add
        // up to a match.
        const std::string start = CurrentEventName() + ": command line passed over (";
        return std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& l) {
            return l.starts_with(start) && l.ends_with("): " + line);
        });
    }
    std::string CurrentEventName() const { return event ? event->Object()->name : "(no event)"; }
    // The section stored with the event, counted from 0 over the parts of the script that "|"
    // separates.
    int Step() const { return event->eventData->eventSaveData.eventIndex; }
};

// ---- 道具 ---------------------------------------------------------------------------------

TEST_F(InventoryCommandTest, ReceivingAnItemPutsItInTheBackpackAndHoldsOnTheItemBox) {
    Model::ItemDataSo* bandage = AddItem("绷带");
    Play(">道具_更新_绷带\n拿好了");
    EXPECT_EQ(bandage->itemSaveData.itemState, ItemState::已获得);
    // The pool holds pointers, so this compares identity: the backpack must hold the very record
    // from the item pool, and nothing else.
    EXPECT_EQ(itemPool.itemHasPool, std::vector<Model::ItemDataSo*>{bandage});
    EXPECT_EQ(slot->theItem, bandage) << "the slot is redrawn although the bar is hidden";
    EXPECT_TRUE(itemBoxPart->activeSelf());
    // The box was active when updateDialogItem came, so it shows what the command wrote.
    EXPECT_EQ(itemBox->itemHint->text, "道具");
    EXPECT_EQ(itemBox->itemName->text, "绷带的名字");
    EXPECT_EQ(itemBox->itemIcon->sprite, bandage->itemDefaultSet.itemIcon);
    EXPECT_TRUE(RunnerProbe::LineHeld());
    EXPECT_TRUE(log.Contains("绷带"));
    EXPECT_TRUE(log.Contains("Item_绷带"));

    TapAndWait();
    EXPECT_EQ(RunnerProbe::LineIndex(), 0) << "a tap does not pass the box";
    itemBox->EnsureEvent();
    Frame();
    EXPECT_FALSE(itemBoxPart->activeSelf());
    EXPECT_EQ(Sentence(), "拿好了");
}

// The first item in pool order whose ID occurs in the key is taken, and an exact match gets no
// preference. With the pool 药, 药1 the key 药1 gives 药, because 药 is part of 药1 and stands first;
// with the order turned round it gives 药1. For 一粒药 the first ID, 糖, does not occur in the key, so
// the search goes on to index 1.
TEST_F(InventoryCommandTest, AnItemIsFoundByItsIdContainedInTheKey) {
    struct Case {
        std::vector<const char*> ids;
        const char* key;
        int found;
    } cases[] = {
        {{"药", "药1"}, "药1", 0},
        {{"药1", "药"}, "药1", 0},
        {{"糖", "药"}, "一粒药", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The first match wins, so items left from the case before would be found ahead of the new
        // ones.
        itemPool.itemDataPool.clear();
        for (const char* id : c.ids) AddItem(id);
        Model::ItemDataSo* expected = itemPool.itemDataPool[c.found];
        // The line is handed straight to the runner, so the command runs without an event being
        // opened and its effects can be checked at once, without a frame.
        RunnerProbe::SetScriptLine(std::string(">道具_更新_") + c.key);
        runner->ReadSpecialDialogActions();
        EXPECT_EQ(expected->itemSaveData.itemState, ItemState::已获得);
        EXPECT_EQ(dialogData.dialogItemData.itemName, expected->itemDefaultSet.itemName);
        // Two IDs can occur in one key, as in the first two cases, yet only one item may be given
        // out.
        for (Model::ItemDataSo* other : itemPool.itemDataPool)
            if (other != expected) {
                EXPECT_EQ(other->itemSaveData.itemState, ItemState::未获得);
            }
    }
}

TEST_F(InventoryCommandTest, UsingUpTakesOnlyAReceivedItem) {
    struct Case {
        ItemState before;
        bool box;
        ItemState after;
    } cases[] = {{ItemState::已获得, true, ItemState::已消耗},
                 {ItemState::未获得, false, ItemState::未获得},
                 {ItemState::使用中, false, ItemState::使用中},
                 {ItemState::已消耗, false, ItemState::已消耗}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::EnumName(c.before));
        itemPool.itemDataPool.clear();
        Model::ItemDataSo* candy = AddItem("糖果", c.before);
        view->SetHasItems();
        // Each case needs a closed box, a free line and index 0. The first case ends with the box
        // open and the line held, and the others end at index 1, so either result would spill into
        // the next case.
        itemBoxPart->SetActive(false);
        RunnerProbe::ReleaseLine();
        RunnerProbe::SetLineIndex(0);
        RunnerProbe::SetScriptLine(">道具_消耗_糖果");
        runner->ReadSpecialDialogActions();
        EXPECT_EQ(candy->itemSaveData.itemState, c.after);
        EXPECT_EQ(itemBoxPart->activeSelf(), c.box);
        EXPECT_EQ(RunnerProbe::LineHeld(), c.box);
        // Without a box the index moves on within the same call; with one it stays at 0 until the
        // box is closed.
        EXPECT_EQ(RunnerProbe::LineIndex(), c.box ? 0 : 1) << "without a box the dialog moves on";
        if (c.box) {
            EXPECT_EQ(itemBox->itemHint->text, "使用");
            EXPECT_TRUE(itemPool.itemHasPool.empty()) << "a used-up item leaves the backpack";
            EXPECT_EQ(slot->theItem, nullptr);
        }
    }
}

// A used-up item still counts as received, while one in the state 使用中 does not.
TEST_F(InventoryCommandTest, ContainsBranchesOnWhetherTheItemWasReceived) {
    struct Case {
        ItemState state;
        const char* section;
    } cases[] = {{ItemState::未获得, "没有"},
                 {ItemState::使用中, "没有"},
                 {ItemState::已获得, "有过"},
                 {ItemState::已消耗, "有过"}};
    Model::ItemDataSo* candy = AddItem("糖果");
    // The first number is the section for "not received", the second the one for "received": here
    // 1 is 没有 and 2 is 有过. The command 道具_出示 has them the other way round, with the right answer
    // first.
    Play(">道具_包含_糖果_x_1_2|没有|有过");
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::EnumName(c.state));
        candy->itemSaveData.itemState = c.state;
        // The case before left its chosen section stored with the event. The index goes back to 0
        // first, then the content is loaded, and then the runner is given that content, so that it
        // reads the test line again.
        event->eventData->eventSaveData.eventIndex = 0;
        event->PreLoadCurrentContent();
        RunnerProbe::SetHandedSection(event->currentEventContent);
        runner->ForcedContinueDialog();
        Frame();  // line 0 of section 0: the test, continued at once
        Frame();  // line 0 of the chosen section
        EXPECT_EQ(Sentence(), c.section);
        EXPECT_EQ(State(), GameStates::Dialog);
    }
}

TEST_F(InventoryCommandTest, ContainsAfterAUseTakesTheReceivedBranch) {
    Model::ItemDataSo* candy = AddItem("糖果", ItemState::已获得);
    Play(">道具_消耗_糖果\n>道具_包含_糖果_x_1_2|没有|用过了");
    itemBox->EnsureEvent();
    Frame();
    Frame();
    EXPECT_EQ(candy->itemSaveData.itemState, ItemState::已消耗);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Sentence(), "用过了");
}

// ---- 道具 出示: the player presents an item from the backpack ----------------------------

struct Presenting {
    // Also used as the name of the test case, so it may hold only ASCII letters, digits and
    // underscores.
    const char* what;
    bool pickTheSlot;  // tap the slot before paging
    int pagesRight;    // presses of the right arrow
    bool giveUp;
    // The sentence expected afterwards, which is the whole text of the section the event is sent
    // to.
    const char* section;
};

struct InventoryCommandPresenting : InventoryCommandTest,
                                    ::testing::WithParamInterface<Presenting> {};

TEST_P(InventoryCommandPresenting, SendsTheEventToTheRightOrTheWrongSection) {
    const Presenting& p = GetParam();
    // The order of the two items matters: 绷带 comes first and is shown when the bar opens, so one
    // press of the right arrow leads to 糖果.
    Model::ItemDataSo* bandage = AddItem("绷带", ItemState::已获得);
    AddItem("糖果", ItemState::已获得);
    Play("请给我绷带\n>道具_出示_绷带_x_1_2|谢谢你|不是这个");
    WaitCoolDown();
    Tap(kBlank);
    Frame();
    ASSERT_TRUE(RunnerProbe::LineHeld());
    EXPECT_TRUE(itemUI->activeInHierarchy()) << "the bar is shown during the dialog to choose";
    EXPECT_TRUE(presentButtons->activeSelf());
    EXPECT_EQ(dialogData.dialogItemData.selectedItem, bandage);

    if (p.pickTheSlot) Tap(kSlot);
    for (int i = 0; i < p.pagesRight; ++i) Tap(kRight);
    Tap(p.giveUp ? kGiveUp : kConfirm);
    // The answer has taken full effect when the tap returns: the line is free and the bar is
    // hidden. The extra frame further down is needed only to read the chosen section.
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_FALSE(presentButtons->activeSelf());
    EXPECT_FALSE(itemUI->activeSelf()) << "the bar hides again as the dialog goes on";
    Frame();
    EXPECT_EQ(Sentence(), p.section);
    // The right item leads to the first number, section 1. A wrong item and giving up both lead to
    // the second, section 2.
    EXPECT_EQ(Step(), std::string(p.section) == "谢谢你" ? 1 : 2);
    EXPECT_EQ(bandage->itemSaveData.itemState, ItemState::已获得) << "presenting keeps the item";
}

// Without a pick the item on show is the answer: 绷带 with no paging is right, 糖果 after one press is
// wrong. A pick outweighs the item on show, so 绷带 picked and then paged away from is still right.
// Giving up is wrong even with 绷带 on show.
INSTANTIATE_TEST_SUITE_P(
    InventoryCommand, InventoryCommandPresenting,
    ::testing::Values(Presenting{"TheShownItemIsTheAskedOne", false, 0, false, "谢谢你"},
                      Presenting{"TheShownItemIsAnother", false, 1, false, "不是这个"},
                      Presenting{"ThePickedItemCountsNotTheShownOne", true, 1, false, "谢谢你"},
                      Presenting{"GivingUpWithTheAskedItemShown", false, 0, true, "不是这个"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(InventoryCommandTest, APickFromAnEarlierRequestDoesNotAnswerTheNextOne) {
    Model::ItemDataSo* bandage = AddItem("绷带", ItemState::已获得);
    AddItem("糖果", ItemState::已获得);
    // Both numbers of the first request are 1, so any answer to it leads to the second request.
    // There 绷带 leads to 对 in section 2 and anything else to 不对 in section 3. If the pick of 绷带
    // outlived the first request, the second would end at 对 although 糖果 is on show.
    Play(">道具_出示_绷带_x_1_1|>道具_出示_绷带_x_2_3|对|不对");
    view->GetCurrentData(bandage);
    view->SendCurrentDataToDialogCtrl(false);
    Frame();  // section 1 asks again
    ASSERT_TRUE(view->IsPresenting());
    view->SwitchItem(true);  // 糖果 is shown, nothing is picked
    view->SendCurrentDataToDialogCtrl(false);
    Frame();
    EXPECT_EQ(Sentence(), "不对");
}

TEST_F(InventoryCommandTest, AskingForAnItemWakesABarThatWasNeverShown) {
    Model::ItemDataSo* bandage = AddItem("绷带", ItemState::已获得);
    // Three sections, so that both targets of the request, 1 and 2, exist. A request that names a
    // section the event lacks is passed over and would open nothing.
    event = AddEvent("s01_e01", "零|一|二");
    RunnerProbe::SetPlayedEvent(event->Object());
    RunnerProbe::SetScriptLine(">道具_出示_绷带_x_1_2");
    runner->ReadSpecialDialogActions();
    EXPECT_TRUE(view->IsPresenting());
    EXPECT_TRUE(RunnerProbe::LineHeld());
    // Active in the hierarchy means that every parent is active too, so this fails if only the
    // buttons were switched on under a bar that is still hidden.
    EXPECT_TRUE(presentButtons->activeInHierarchy());
    EXPECT_EQ(slot->theItem, bandage);
}

// ---- 角色 ----------------------------------------------------------------------------------

TEST_F(InventoryCommandTest, ARoleMovesToAPlaceOrIsHiddenEverywhere) {
    ViewCtrl::DialogSet* first = AddEvent("s01_e02", "小熊在这里", {-5, 0, 0});
    ViewCtrl::DialogSet* second = AddEvent("s01_e03", "小熊在那里", {5, 0, 0});
    // One record is shared by both objects, and its posID decides which of them is drawn. The
    // objects keep their own names, s01_e02 and s01_e03, and those are the places a move can name.
    Model::EventDataSo* role = first->eventData;  // the role stands on either object
    role->eventDefaultSet.roleID = "R01";
    role->eventDefaultSet.roleName = "小熊";
    role->eventSaveData.posID = "s01_e02";
    second->eventData = role;
    // The command names the role by its ID and name joined, R01小熊. The first move sets posID to
    // s01_e03, so the second object is drawn; Hide empties posID, which matches neither object, so
    // both vanish.
    Play(">角色_移动_R01小熊_s01_e03\n走了\n>角色_移动_R01小熊_Hide_Hide\n藏好了");
    Frame();
    EXPECT_EQ(role->eventSaveData.posID, "s01_e03");
    EXPECT_EQ(Sentence(), "走了") << "the move advances by itself";
    EXPECT_FALSE(first->thisRender->drawn);
    EXPECT_TRUE(second->thisRender->drawn);

    TapAndWait();
    Frame();
    EXPECT_EQ(role->eventSaveData.posID, "");
    EXPECT_EQ(Sentence(), "藏好了");
    EXPECT_FALSE(first->thisRender->drawn);
    EXPECT_FALSE(second->thisRender->drawn);
}

// Unlike a missing item, achievement or badge, whose line is passed over at once, a missing role
// leaves the dialog standing on the line until the player taps.
TEST_F(InventoryCommandTest, AnUnknownRoleChangesNothingAndTheLineStays) {
    Play(">角色_移动_R99谁_s01_e03\n下一句");
    Frames(3);
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
    EXPECT_TRUE(log.Contains("s01_e01: no role is named \"R99谁\": >角色_移动_R99谁_s01_e03"));
    TapToMoveOn();
    Frame();
    EXPECT_EQ(Sentence(), "下一句") << "the next tap moves on";
}

// ---- 任务 ----------------------------------------------------------------------------------

TEST_F(InventoryCommandTest, TheToDoCommandSetsTheTaskTextAndAsksForASave) {
    // The text after the second underscore becomes the task text as it stands.
    Play(">任务_开始_带小熊去抽血\n好的");
    EXPECT_EQ(taskText->text, "带小熊去抽血");
    EXPECT_TRUE(RunnerProbe::SaveAsked());
    EXPECT_TRUE(log.Contains("任务开始"));
    Frames(3);
    EXPECT_EQ(RunnerProbe::LineIndex(), 0) << "the line stays until the next tap";
    TapToMoveOn();
    Frame();
    EXPECT_EQ(Sentence(), "好的");
}

TEST_F(InventoryCommandTest, AnotherToDoWordLeavesTheTaskAlone) {
    taskText->text = "原来的任务";
    Play(">任务_完成_别的");
    EXPECT_EQ(taskText->text, "原来的任务");
    EXPECT_FALSE(RunnerProbe::SaveAsked());
    EXPECT_TRUE(log.Contains("任务开始"));
}

// ---- 成就 ----------------------------------------------------------------------------------

TEST_F(InventoryCommandTest, AnAchievementIsCompletedOnceThenMovesOnAtOnce) {
    Model::TaskDataSo* brave = AddAchievement("A01", "不怕打针");
    // The same achievement stands in both sections, so the second one meets it already finished.
    Play(">成就_A01\n真棒|>成就_A01\n又来了");
    EXPECT_EQ(brave->taskSaveData.taskProgress, Model::TaskProgress::Finished);
    EXPECT_EQ(dialogData.dialogAchievementData.achievement, brave);
    EXPECT_TRUE(achievementBoxPart->activeSelf());
    EXPECT_EQ(achievementBox->achievementName->text, "不怕打针");
    EXPECT_TRUE(RunnerProbe::LineHeld());
    EXPECT_TRUE(taskNew->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(world.DataDir() / "Achievement" / "A01.json"));
    achievementBox->EnsureEvent();
    Frame();
    EXPECT_FALSE(achievementBoxPart->activeSelf());
    EXPECT_EQ(Sentence(), "真棒");

    // The same achievement again: no box, no save, the next line at once.
    std::filesystem::remove(world.DataDir() / "Achievement" / "A01.json");
    // The file and the mark are cleared by hand, so that either of them coming back would show
    // that the achievement was completed a second time.
    taskNew->SetActive(false);
    System::Commands().ForceChangeEventIndexCommand(event->Object(), 1);
    runner->ForcedContinueDialog();
    // The first frame reads the achievement line of section 1, which does not hold; the second
    // reads the sentence after it.
    Frame();
    Frame();
    EXPECT_EQ(Sentence(), "又来了");
    EXPECT_FALSE(achievementBoxPart->activeSelf());
    EXPECT_FALSE(taskNew->activeSelf());
    EXPECT_FALSE(std::filesystem::exists(world.DataDir() / "Achievement" / "A01.json"));
}

// ---- 徽章 ----------------------------------------------------------------------------------

TEST_F(InventoryCommandTest, ABadgeAlwaysOpensTheBadgeBoxAndIsSaved) {
    for (bool unlockedBefore : {false, true}) {
        SCOPED_TRACE(unlockedBefore ? "already unlocked" : "new");
        // The pool, the file, the box and its text are all reset, because the second pass could
        // otherwise succeed on what the first one left behind. An unlocked badge must open the box
        // and write the file anew, where a finished achievement does neither.
        badgePool.allBadges.clear();
        Model::BadgeDataSo* badge = AddBadge("B01", "勇气徽章");
        badge->badgeSaveData.isUnlock = unlockedBefore;
        std::filesystem::remove(world.DataDir() / "Badge0" / "B01.json");
        badgeBoxPart->SetActive(false);
        badgeBox->badgeName->text.clear();
        RunnerProbe::ReleaseLine();
        RunnerProbe::SetLineIndex(0);
        RunnerProbe::SetScriptLine(">徽章_B01");
        runner->ReadSpecialDialogActions();
        EXPECT_TRUE(badge->badgeSaveData.isUnlock);
        EXPECT_TRUE(badgeBoxPart->activeSelf());
        EXPECT_EQ(badgeBox->badgeName->text, "勇气徽章");
        EXPECT_TRUE(RunnerProbe::LineHeld());
        EXPECT_TRUE(std::filesystem::exists(world.DataDir() / "Badge0" / "B01.json"));
        badgeBox->EnsureEvent();
        // Closing the box moves the index on at once, without waiting for a frame.
        EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    }
}

// ---- 小游戏 --------------------------------------------------------------------------------

TEST_F(InventoryCommandTest, AMiniGameStartsTheFirstTemplateWhoseNameHoldsTheKey) {
    AddMiniGame("MiniGame03Fluid");
    AddMiniGame("MiniGame11Bone");
    AddMiniGame("MiniGame12Needle");
    // Game1 occurs in MiniGame11Bone and in MiniGame12Needle but not in MiniGame03Fluid, so the
    // second template added is the first match, and only that one is started.
    Play(">小游戏_Game1\n赢了");
    ASSERT_EQ(miniGameUI->ChildCount(), 1u);
    Engine::SceneObject* game = miniGameUI->Child(0);
    EXPECT_EQ(game->name, "MiniGame11Bone");
    EXPECT_TRUE(game->activeInHierarchy());
    EXPECT_TRUE(RunnerProbe::LineHeld());
    EXPECT_TRUE(log.Contains("Game1"));
    EXPECT_TRUE(log.Contains("MiniGame11Bone"));
    TapAndWait();
    EXPECT_EQ(RunnerProbe::LineIndex(), 0) << "the dialog waits for the game";
}

TEST_F(InventoryCommandTest, AMiniGameKeyWithoutATemplateIsLoggedAndTheStoryGoesOn) {
    AddMiniGame("MiniGame03Fluid");
    Play(">小游戏_Bone\n继续讲故事");
    Frame();
    EXPECT_EQ(miniGameUI->ChildCount(), 0u);
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(Sentence(), "继续讲故事");
    EXPECT_TRUE(log.Contains("s01_e01: no mini-game's name contains \"Bone\""));
}

// ---- lines that name what does not exist ----------------------------------------------------

TEST_F(InventoryCommandTest, ANameThatDoesNotExistIsLoggedChangesNothingAndMovesOn) {
    Model::ItemDataSo* candy = AddItem("糖果", ItemState::已获得);
    Model::TaskDataSo* brave = AddAchievement("A01", "不怕打针");
    Model::BadgeDataSo* badge = AddBadge("B01", "勇气徽章");
    // The targets 0 and 0 exist, so in those lines the missing item is the only mistake. The last
    // line is the reverse: 糖果 exists and is in the backpack, but the script has no section 7.
    const char* lines[] = {">道具_更新_饼干",       ">道具_消耗_饼干", ">道具_出示_饼干_x_0_0",
                           ">道具_包含_饼干_x_0_0", ">成就_A99",       ">徽章_B99",
                           ">道具_出示_糖果_x_0_7"};
    std::string script;
    for (const char* line : lines) script += std::string(line) + "\n";
    Play(script + "最后一句");
    for (std::size_t i = 1; i < std::size(lines); ++i) Frame();
    Frame();
    EXPECT_EQ(Sentence(), "最后一句") << "no line held the dialog";
    for (const char* line : lines) EXPECT_TRUE(PassedOver(line)) << line;
    EXPECT_EQ(candy->itemSaveData.itemState, ItemState::已获得);
    EXPECT_EQ(brave->taskSaveData.taskProgress, Model::TaskProgress::Idle);
    EXPECT_FALSE(badge->badgeSaveData.isUnlock);
    EXPECT_FALSE(itemBoxPart->activeSelf());
    EXPECT_FALSE(achievementBoxPart->activeSelf());
    EXPECT_FALSE(badgeBoxPart->activeSelf());
    EXPECT_FALSE(view->IsPresenting());
}

TEST_F(InventoryCommandTest, ABoxThatCannotBeShownDoesNotHoldTheLine) {
    AddItem("糖果");
    // An object under an inactive parent is not visible even when it is switched on itself. A line
    // held for such a box could never be released by the player, so the command must give the item
    // and let the dialog go on.
    itemBoxPart->SetParent(world.Find("TaskNew"));  // under a mark that is not shown
    ASSERT_FALSE(itemBoxPart->Parent()->activeSelf());
    Play(">道具_更新_糖果\n收到了");
    Frame();
    EXPECT_EQ(itemPool.itemDataPool[0]->itemSaveData.itemState, ItemState::已获得);
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(Sentence(), "收到了");
    EXPECT_TRUE(log.Contains("the box \"DialogItemBox\" cannot be shown"));
}

}  // namespace
