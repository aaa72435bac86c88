// The story commands: how each one ends its line, what it changes in the world, and
// that a line naming something that does not exist changes nothing and never leaves
// the dialog without a way on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dialog/CommandsWorld.h"
#include "engine/DataFolder.h"
#include "engine/Image.h"
#include "ui/ScreenCover.h"

namespace {

using StoryTest::CommandsWorld;
using System::GameEvents;
using System::GameStates;

struct StoryCommandTest : CommandsWorld {
    // Plays `line` followed by a text line on the nurse, s01_e01.
    void PlayLine(const std::string& line) {
        // A line break separates the lines of a section and a | separates sections, so this script
        // is one section of two lines.
        Script("s01_e01", line + "\n后面一句");
        RunnerProbe::TypeOut();  // the sentence before is fully shown
        Play("s01_e01");
    }
    // The runner keeps the line until a tap: a frame passes and nothing moves.
    void ExpectStays(const std::string& line) {
        // Not moved and not held together mean the line waits for a tap. A held line would also
        // keep index 0, but there a tap would not move it on.
        EXPECT_EQ(RunnerProbe::LineIndex(), 0) << line;
        EXPECT_FALSE(RunnerProbe::LineHeld()) << line;
        Frame();
        EXPECT_EQ(RunnerProbe::LineIndex(), 0) << line;
        EXPECT_TRUE(Sentence().empty()) << line;
    }
    // The next line is read in the next frame, without a tap.
    void ExpectAdvances(const std::string& line) {
        EXPECT_EQ(RunnerProbe::LineIndex(), 1) << line;
        EXPECT_FALSE(RunnerProbe::LineHeld()) << line;
        Frame();
        EXPECT_EQ(Sentence(), "后面一句") << line;
    }
    // The pack's screen cover, on a full-screen image under the canvas.
    ViewCtrl::ScreenCover* Cover() {
        return &world.On<ViewCtrl::ScreenCover>("Canvas/ScreenCover");
    }
};

// ---- endings ----------------------------------------------------------------------------

TEST_F(StoryCommandTest, EachCommandEndsItsLineItsOwnWay) {
    // Advance goes on by itself, Stay waits for a tap, and Hold ignores taps until something else
    // releases the line, such as an input box or a finished fade.
    enum class Ending { Advance, Stay, Hold };
    // The ending can depend on the sub-word as well as the command: 玩家_取名 holds while 玩家_年龄 stays,
    // and 切屏_黑 holds while 切屏_灰 advances. The scene case goes from s01 to s01, so the table does
    // not move on to another map.
    const std::vector<std::pair<const char*, Ending>> cases{
        {">插画_开始_画", Ending::Advance},
        {">插画_清除_画", Ending::Advance},
        {">插画_翻页_画", Ending::Advance},
        {">玩家_取名", Ending::Hold},
        {">玩家_性别", Ending::Hold},
        {">玩家_年龄", Ending::Stay},
        {">场景_s01_s01", Ending::Advance},
        {">事件_显示_s01_e02", Ending::Advance},
        {">事件_闪烁_s01_e02", Ending::Advance},
        {">触发_门_1", Ending::Advance},
        {">动画_显示_s01_彩虹", Ending::Stay},
        {">动画_摇晃_s01_彩虹", Ending::Stay},
        {">UI_打开_地图", Ending::Advance},
        {">UI_打开_背包", Ending::Advance},
        {">UI_关闭_地图", Ending::Stay},
        {">切屏_黑_5", Ending::Hold},
        {">切屏_关_5", Ending::Hold},
        {">切屏_灰_5", Ending::Advance},
        {">结局", Ending::Stay},
        {">跳舞_一下", Ending::Stay},
    };
    for (const auto& [line, ending] : cases) {
        PlayLine(line);
        switch (ending) {
            case Ending::Advance:
                ExpectAdvances(line);
                break;
            case Ending::Stay:
                ExpectStays(line);
                break;
            case Ending::Hold:
                EXPECT_TRUE(RunnerProbe::LineHeld()) << line;
                Frame(true);  // a tap only completes what is shown
                EXPECT_EQ(RunnerProbe::LineIndex(), 0) << line;
                break;
        }
        // All cases share one world, so each must be undone before the next. A line left held
        // would make the following case look held too.
        RunnerProbe::EndDialog();
        RunnerProbe::ReleaseLine();
        // The 取名 and 性别 cases open these boxes, and nothing in this loop fills them in, so they
        // are closed by hand.
        for (const char* box : {"DialogNameInputBox", "DialogSexInputBox"})
            parts->SetUIPartsActive(box, false);
        // Sixty frames are one second, twice the half second that a fade of 5 tenths takes.
        Frames(60);  // lets a fade of the cover end; it finds the dialog gone and leaves it
    }
    // The 结局 case was cut short by EndDialog before any tap, so the state is Explore and not the
    // main menu.
    EXPECT_EQ(State(), GameStates::Explore) << "the story's end was never tapped";
}

// ---- 触发 ---------------------------------------------------------------------------------

TEST_F(StoryCommandTest, TriggerValueSetsTheStepOrMovesItByOneDigit) {
    struct Case {
        const char* value;
        int expected;
    };
    // Each case starts from step 2. A signed value moves the step by its first digit: "+3" gives
    // 2+3=5, "+12" gives 2+1=3 and "-12" gives 2-1=1. An unsigned value replaces the step whole,
    // so "12" gives 12, and the spaces around 7 do not matter.
    for (const Case& c : {Case{"+3", 5}, Case{"-1", 1}, Case{"12", 12}, Case{"+12", 3},
                          Case{"-12", 1}, Case{"0", 0}, Case{" 7 ", 7}, Case{"+0", 2}}) {
        // The step keeps what the previous case wrote, so both it and the counter are put back
        // before each line is played.
        Step(1) = 2;
        triggerUpdates = 0;
        PlayLine(std::string(">触发_门_") + c.value);
        EXPECT_EQ(Step(1), c.expected) << c.value;
        EXPECT_EQ(Step(2), 8) << "only the first trigger of the id moves";
        // The update is raised once even for "+0", where the step ends as it began.
        EXPECT_EQ(triggerUpdates, 1) << c.value;
        ExpectAdvances(c.value);
        RunnerProbe::EndDialog();
    }
}

// The refused forms are a sign without a digit, a sign before a letter, a numeral that is not a
// digit, an empty value, a missing value, an unknown id, and digits with a sign between them. The
// step is not reset between rounds, so a change made by one line would also fail the later ones.
TEST_F(StoryCommandTest, TriggerLineThatCannotBeCarriedOutChangesNothingAndMovesOn) {
    for (const char* line : {">触发_门_+", ">触发_门_+x", ">触发_门_三", ">触发_门_", ">触发_门",
                             ">触发_窗_1", ">触发_门_1+2"}) {
        // Without clearing, the message of an earlier line would satisfy the log check for this
        // one.
        log.Clear();
        triggerUpdates = 0;
        PlayLine(line);
        EXPECT_EQ(Step(1), 2) << line;
        EXPECT_EQ(triggerUpdates, 0) << line;
        EXPECT_TRUE(log.Contains("s01_e01: command line passed over")) << line;
        ExpectAdvances(line);
        RunnerProbe::EndDialog();
    }
}

// ---- 判断 ---------------------------------------------------------------------------------

TEST_F(StoryCommandTest, ConditionContinuesInTheSectionItsTriggerStepChooses) {
    // The fields of the line are the trigger id, the step to compare with, a free word, the
    // section for an equal step and the section for any other.
    struct Case {
        const char* line;
        int section;
    };
    // This trigger stands at exactly the step its case asks for, yet section 2 is expected: an id
    // containing Global does not match a trigger of that full name.
    triggerPool.allTriggers.triggerPool.push_back({"Global门", 0});
    // 门 stands at 2, so asking for 2 takes the first section number and asking for 3 takes the
    // second. Asking for 8 also takes the second, although another trigger with the id 门 stands at
    // 8, because the first one decides. The case with 2_1 swaps the numbers, which shows that the
    // section comes from the line and not from a fixed order.
    for (const Case& c :
         {Case{"门_2_x_1_2", 1}, Case{"门_3_x_1_2", 2}, Case{"门_8_x_1_2", 2},
          Case{"门_ 2 _x_2_1", 2}, Case{"Global门_0_x_1_2", 2}, Case{"看Global_2_任意_1_2", 2}}) {
        // The condition stores its choice in the saved index, and the event starts from that
        // index. Without the reset the next round would begin in 第一段 or 第二段 and skip the
        // condition.
        Saved("s01_e01").eventIndex = 0;
        Script("s01_e01", std::string(">判断_") + c.line + "|第一段|第二段");
        Play("s01_e01");
        // The jump is complete within the condition's own frame: the saved index, the line index
        // and the loaded lines have all changed. Only the text itself waits for the next frame.
        EXPECT_EQ(Saved("s01_e01").eventIndex, c.section) << c.line;
        EXPECT_EQ(RunnerProbe::LineIndex(), 0) << c.line;
        const char* expected = c.section == 1 ? "第一段" : "第二段";
        EXPECT_EQ(Lines(), std::vector<std::string>{expected}) << c.line;
        Frame();
        EXPECT_EQ(Sentence(), expected) << c.line;
        RunnerProbe::EndDialog();
    }
}

TEST_F(StoryCommandTest, ConditionOnAnUnknownTriggerTakesTheOtherwiseSection) {
    // The line asks for step 0, so a missing trigger that counted as standing at 0 would wrongly
    // lead to section 1.
    Script("s01_e01", ">判断_窗_0_x_1_2|第一段|第二段");
    Play("s01_e01");
    EXPECT_EQ(Saved("s01_e01").eventIndex, 2);
    EXPECT_TRUE(log.Contains("there is no trigger \"窗\""));
}

TEST_F(StoryCommandTest, ConditionIntoASectionTheScriptLacksMovesOnInstead) {
    // Continuing would restart the section, and this one would run again every frame.
    for (const char* line : {">判断_门_2_x_5_1", ">判断_门_3_x_1_5", ">判断_门_2_x_-1_1",
                             ">判断_门_二_x_1_1", ">判断_门_2_x_1"}) {
        Saved("s01_e01").eventIndex = 0;
        Script("s01_e01", std::string(line) + "\n后面一句|一");
        Play("s01_e01");
        EXPECT_EQ(Saved("s01_e01").eventIndex, 0) << line;
        ExpectAdvances(line);
        RunnerProbe::EndDialog();
    }
}

// ---- 场景 ---------------------------------------------------------------------------------

TEST_F(StoryCommandTest, SceneChangeShowsTheNewMapAndStoresItsNumber) {
    PlayLine(">场景_s01_s02");
    EXPECT_FALSE(map["s01"]->activeSelf());
    EXPECT_TRUE(map["s02"]->activeSelf());
    EXPECT_EQ(RunnerProbe::MapOfTheRunner(), map["s02"]);
    // The first trigger holds the number of the current map, taken from the map's key: s02 gives
    // 2, and s07 gives 7 in the next test.
    EXPECT_EQ(Step(0), 2);
    EXPECT_FALSE(maps->isWholeMap);
    EXPECT_TRUE(PartActive("ItemUI"));
    EXPECT_TRUE(PartActive("GoToMap"));
    EXPECT_EQ(enterScenes, 1);
    EXPECT_EQ(unlocks, 1);
    // The entry event s02_e00 is not automatic: the section goes on.
    ExpectAdvances("场景");
    // The nurse's map is hidden now, but her section is still the one being played.
    EXPECT_EQ(RunnerProbe::PlayedEvent(), Object("s01_e01"));
}

TEST_F(StoryCommandTest, SceneChangeIntoTheWholeMapHidesTheBackpackAndTheMapButton) {
    // Both parts are switched on first, so finding them off later proves that the scene change hid
    // them.
    parts->SetUIPartsActive("ItemUI", true);
    parts->SetUIPartsActive("GoToMap", true);
    PlayLine(">场景_s01_s07");
    EXPECT_TRUE(maps->isWholeMap);
    EXPECT_TRUE(map["s07"]->activeSelf());
    EXPECT_FALSE(PartActive("ItemUI"));
    EXPECT_FALSE(PartActive("GoToMap"));
    EXPECT_EQ(Step(0), 7);
    RunnerProbe::EndDialog();

    // Leaving it clears the mark again.
    Script("s07_e01", ">场景_s07_s02\n后面一句");
    Play("s07_e01");
    EXPECT_FALSE(maps->isWholeMap);
    EXPECT_TRUE(PartActive("GoToMap"));
    EXPECT_EQ(Step(0), 2);
}

TEST_F(StoryCommandTest, SceneChangeIntoAMapWithAnAutomaticEntryPlaysItAtOnce) {
    // Being automatic is what makes the entry event take over. The saved index 1 set below means
    // it must start at its second section and not at 零段.
    Saved("s02_e00").isAuto = true;
    Script("s02_e00", "零段|花园里开满了花。\n第二句");
    Saved("s02_e00").eventIndex = 1;
    Script("s01_e01", ">场景_s01_s02\n这一句被换掉了");
    Play("s01_e01");
    EXPECT_EQ(RunnerProbe::PlayedEvent(), Object("s02_e00"));
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"花园里开满了花。", "第二句"}));
    EXPECT_EQ(State(), GameStates::Dialog);
    Frame();
    EXPECT_EQ(Sentence(), "花园里开满了花。");
}

TEST_F(StoryCommandTest, SceneChangeNamingNoMapChangesNothing) {
    // An unknown target, an unknown origin, a missing target and an empty origin. The first
    // matters most: hiding s01 before finding out that s09 does not exist would leave the player
    // with no map at all.
    for (const char* line : {">场景_s01_s09", ">场景_s09_s02", ">场景_s01", ">场景__s02"}) {
        log.Clear();
        enterScenes = 0;
        PlayLine(line);
        EXPECT_TRUE(map["s01"]->activeSelf()) << line;
        EXPECT_FALSE(map["s02"]->activeSelf()) << line;
        EXPECT_EQ(RunnerProbe::MapOfTheRunner(), map["s01"]) << line;
        EXPECT_EQ(Step(0), 1) << line;
        EXPECT_EQ(enterScenes, 0) << line;
        EXPECT_TRUE(log.Contains("command line passed over")) << line;
        ExpectAdvances(line);
        RunnerProbe::EndDialog();
    }
}

// ---- 事件 ---------------------------------------------------------------------------------

TEST_F(StoryCommandTest, EventSubWordsChangeTheSavedHalfAndTheObjectFollows) {
    // Three sections are needed because the jump at the end goes to section 2, and an index
    // outside the script is refused.
    Script("s01_e02", "零|一|二");
    auto* sprite = Object("s01_e02")->GetComponent<Engine::SpriteDisplay>();
    // Hidden at the start, so that 显示 has something to change.
    Saved("s01_e02").isHide = true;

    PlayLine(">事件_显示_s01_e02");
    EXPECT_FALSE(Saved("s01_e02").isHide);
    EXPECT_TRUE(sprite->drawn) << "updateEvents made the object follow";
    RunnerProbe::EndDialog();

    PlayLine(">事件_隐藏_s01_e02");
    EXPECT_TRUE(Saved("s01_e02").isHide);
    EXPECT_FALSE(sprite->drawn);
    RunnerProbe::EndDialog();

    PlayLine(">事件_自动_s01_e02");
    EXPECT_TRUE(Saved("s01_e02").isAuto);
    RunnerProbe::EndDialog();
    PlayLine(">事件_手动_s01_e02");
    EXPECT_FALSE(Saved("s01_e02").isAuto);
    RunnerProbe::EndDialog();

    // Pictures count from 0, so 1 selects the second one, 哭.
    PlayLine(">事件_切图_s01_e02_1");
    EXPECT_EQ(Saved("s01_e02").exchangeImageIndex, 1);
    EXPECT_EQ(sprite->sprite->name, "s01_e02_哭");
    RunnerProbe::EndDialog();

    // Another event sent to a section is shown and marked new.
    PlayLine(">事件_跳转_s01_e02_2");
    EXPECT_EQ(Saved("s01_e02").eventIndex, 2);
    EXPECT_TRUE(Saved("s01_e02").isNew);
    // The 隐藏 line above left the event hidden and nothing has shown it since, so it is the jump
    // that brings it back.
    EXPECT_FALSE(Saved("s01_e02").isHide);
    EXPECT_EQ(Set("s01_e02")->currentEventContent, "二");
    EXPECT_TRUE(sprite->drawn);
}

TEST_F(StoryCommandTest, EventJumpOnTheEventBeingPlayedDoesNotMarkItNew) {
    // Jumping to its own section 1 stores where the event starts next time. The lines already
    // loaded from section 0 stay, so 后面一句 follows and not 下一次.
    Script("s01_e01", ">事件_跳转_s01_e01_1\n后面一句|下一次");
    Play("s01_e01");
    EXPECT_EQ(Saved("s01_e01").eventIndex, 1);
    EXPECT_FALSE(Saved("s01_e01").isNew);
    Frame();
    EXPECT_EQ(Sentence(), "后面一句") << "the dialog goes on in the section it plays";
}

TEST_F(StoryCommandTest, EventLineNamingWhatDoesNotExistChangesNothing) {
    Script("s01_e02", "零|一");
    // A copy taken once before the loop and compared as a whole, so a change to a field that the
    // line did not name is noticed too, as is one carried over from an earlier line.
    const Model::EventSaveData before = Saved("s01_e02");
    // The event has sections 0 and 1 and pictures 0 and 1, so section 5 and picture 2 lie just as
    // much outside as -1 does. The other lines fail on an unknown event, a numeral that is not a
    // digit, a missing picture number, a map without an event and an unknown map.
    for (const char* line :
         {">事件_显示_s01_e99", ">事件_跳转_s01_e02_5", ">事件_跳转_s01_e02_-1",
          ">事件_跳转_s01_e02_一", ">事件_切图_s01_e02_2", ">事件_切图_s01_e02_-1",
          ">事件_切图_s01_e02", ">事件_隐藏_s01", ">事件_隐藏_s03_e02"}) {
        log.Clear();
        PlayLine(line);
        EXPECT_EQ(Saved("s01_e02"), before) << line;
        EXPECT_TRUE(log.Contains("command line passed over")) << line;
        ExpectAdvances(line);
        RunnerProbe::EndDialog();
    }
}

// ---- 动画, UI, 插画, 玩家 --------------------------------------------------------------------

TEST_F(StoryCommandTest, AnimeShowsAndHidesTheMapObjectAndWaitsForATap) {
    PlayLine(">动画_显示_s01_彩虹");
    EXPECT_TRUE(rainbow->activeSelf());
    ExpectStays("动画");
    TapOn();
    EXPECT_EQ(Sentence(), "后面一句");
    RunnerProbe::EndDialog();

    PlayLine(">动画_隐藏_s01_彩虹");
    EXPECT_FALSE(rainbow->activeSelf());
    RunnerProbe::EndDialog();

    // One line has the wrong object and the other the wrong map. Unlike a refused 事件 line, these
    // still wait for a tap: 动画 ends its line the same way whether or not it found its object.
    for (const char* line : {">动画_显示_s01_月亮", ">动画_显示_s09_彩虹"}) {
        log.Clear();
        PlayLine(line);
        EXPECT_FALSE(rainbow->activeSelf()) << line;
        EXPECT_TRUE(log.Contains("s01_e01: ")) << line;
        ExpectStays(line);
        RunnerProbe::EndDialog();
    }
}

TEST_F(StoryCommandTest, UIOpensOnlyTheGoToMapButton) {
    // The map button is hidden at this point, so the check below shows that 背包 does not open it by
    // mistake.
    PlayLine(">UI_打开_背包");
    EXPECT_FALSE(PartActive("GoToMap"));
    RunnerProbe::EndDialog();
    PlayLine(">UI_关闭_地图");
    EXPECT_FALSE(PartActive("GoToMap"));
    RunnerProbe::EndDialog();
    PlayLine(">UI_打开_地图");
    EXPECT_TRUE(PartActive("GoToMap"));
}

TEST_F(StoryCommandTest, IllustrationShowsItsPartBeforeItSaysWhichPicture) {
    std::vector<std::string> heard;
    // The listener notes whether the panel is active at the very moment of the signal, which a
    // check after the line could not tell. It writes into a local by reference, so that local must
    // outlive every raise.
    GameEvents::showIllustration.SubscribeCallable(
        this, std::function<void(std::string, bool)>([&](std::string name, bool show) {
            heard.push_back(name + (show ? "+" : "-") +
                            (PartActive("DialogIllustration") ? "shown" : "hidden"));
        }));
    PlayLine(">插画_开始_小熊画");
    RunnerProbe::EndDialog();
    PlayLine(">插画_清除_小熊画");
    RunnerProbe::EndDialog();
    PlayLine(">插画_翻页_小熊画");
    // The panel is already on when the picture is announced and already off when it is cleared. 翻页
    // adds no entry, so it raises no signal.
    EXPECT_EQ(heard, (std::vector<std::string>{"小熊画+shown", "小熊画-hidden"}));
}

TEST_F(StoryCommandTest, PlayerOpensItsBoxAndHoldsTheLine) {
    PlayLine(">玩家_取名");
    EXPECT_TRUE(PartActive("DialogNameInputBox"));
    EXPECT_TRUE(RunnerProbe::LineHeld());
    EXPECT_TRUE(log.Contains(">玩家"));
    EXPECT_TRUE(log.Contains("取名"));
    TapOn();
    EXPECT_EQ(RunnerProbe::LineIndex(), 0) << "only the box lets the line go";
}

TEST_F(StoryCommandTest, PlayerWithoutItsBoxMovesOnRatherThanWaitForever) {
    // A registry that lacks the part, and a part that is only a picture of a box.
    parts->uiDic.erase("DialogSexInputBox");
    PlayLine(">玩家_性别");
    EXPECT_TRUE(log.Contains("there is no UI part \"DialogSexInputBox\""));
    ExpectAdvances("玩家_性别");
    RunnerProbe::EndDialog();

    Engine::SceneObject* picture = world.Find("Canvas/DialogItemBox");  // a plain part
    parts->uiDic["DialogNameInputBox"] = picture;
    PlayLine(">玩家_取名");
    // The picture must not end up on screen, since it has no input box that could close it again.
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_TRUE(log.Contains("has no PlayerInputBox"));
    ExpectAdvances("玩家_取名");
}

// ---- 切屏 ---------------------------------------------------------------------------------

TEST_F(StoryCommandTest, SwitchScreenHoldsUntilTheCoverHasFaded) {
    ViewCtrl::ScreenCover* cover = Cover();
    std::vector<int> dark;
    GameEvents::darkCover.SubscribeCallable(
        this, std::function<void(int)>([&](int n) { dark.push_back(n); }));
    // The number is in tenths of a second, so 5 is a fade of half a second, or 30 frames.
    PlayLine(">切屏_黑_5");
    EXPECT_EQ(dark, std::vector<int>{5});
    EXPECT_TRUE(RunnerProbe::LineHeld());
    // Fifteen frames are 0.25 s, so the coverage should be near 0.5. The wide bounds below leave
    // room for a frame more or less.
    Frames(15);
    EXPECT_TRUE(RunnerProbe::LineHeld()) << "half way through half a second";
    EXPECT_GT(cover->Coverage(), 0.3f);
    EXPECT_LT(cover->Coverage(), 0.7f);
    // 15+16=31 frames, one more than the fade needs. Its end releases the line and moves the index
    // on without a tap.
    Frames(16);
    EXPECT_FLOAT_EQ(cover->Coverage(), 1);
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    Frame();
    EXPECT_EQ(Sentence(), "后面一句");
    RunnerProbe::EndDialog();

    // Zero tenths: clear at once, and the next line in the next frame.
    PlayLine(">切屏_关_0");
    EXPECT_FLOAT_EQ(cover->Coverage(), 0);
    ExpectAdvances("切屏_关_0");
}

TEST_F(StoryCommandTest, SwitchScreenThatNothingCouldReleaseMovesOnAtOnce) {
    // No cover in the scene, a sub-word no cover knows, a time that is no time.
    ViewCtrl::ScreenCover* cover = Cover();
    // An inactive cover counts as no cover. Holding the line here would leave nothing that could
    // ever let it go.
    cover->Object()->SetActive(false);
    for (const char* line : {">切屏_黑_5", ">切屏_关_2"}) {
        log.Clear();
        PlayLine(line);
        EXPECT_TRUE(log.Contains("no screen cover")) << line;
        ExpectAdvances(line);
        RunnerProbe::EndDialog();
    }
    cover->Object()->SetActive(true);
    // An unknown sub-word, a negative time, a time that is no number and a missing time. The cover
    // must neither jump nor start to fade for any of them.
    for (const char* line : {">切屏_灰_5", ">切屏_黑_-3", ">切屏_黑_快", ">切屏_黑"}) {
        log.Clear();
        PlayLine(line);
        EXPECT_FLOAT_EQ(cover->Coverage(), 0) << line;
        EXPECT_FALSE(cover->IsFading()) << line;
        EXPECT_TRUE(log.Contains("s01_e01: ")) << line;
        ExpectAdvances(line);
        RunnerProbe::EndDialog();
    }
}

// ---- 结局 ---------------------------------------------------------------------------------

TEST_F(StoryCommandTest, EndingResetsTheStoryAtTheFirstTapAfterItsLine) {
    // Progress in both stores, events and triggers, so that the reset has something to clear in
    // each.
    Saved("s01_e02").eventIndex = 3;
    Saved("s01_e02").isNew = true;
    Step(1) = 5;
    PlayLine(">结局");
    Frames(30);
    EXPECT_EQ(State(), GameStates::Dialog) << "the line waits, with the last sentence shown";
    EXPECT_EQ(Saved("s01_e02").eventIndex, 3);

    Frame(true);
    EXPECT_EQ(State(), GameStates::Main);
    EXPECT_EQ(Saved("s01_e02").eventIndex, 0);
    EXPECT_FALSE(Saved("s01_e02").isNew);
    // The reset takes the step to 0, not back to the 2 this world starts with.
    EXPECT_EQ(Step(1), 0);
    EXPECT_TRUE(Lines().empty()) << "the runner starts afresh";
    EXPECT_TRUE(PartActive("MainUI"));
    Frames(5);
    EXPECT_EQ(State(), GameStates::Main) << "the line after the end is never read";
    EXPECT_TRUE(Sentence().empty());
}

TEST_F(StoryCommandTest, EndingForgetsTheFinishedGameSoContinueIsNotOffered) {
    const std::filesystem::path task = world.DataDir() / "Task.json";
    // AtomicWrite returns something that tests true on failure, so a false result means the file
    // was written.
    ASSERT_FALSE(Engine::AtomicWrite(task, "庆祝会开始啦"));
    ASSERT_FALSE(Engine::AtomicWrite(world.DataDir() / "Trigger0.json", "{}"));
    ASSERT_FALSE(Engine::AtomicWrite(world.DataDir() / "Event0" / "s01_e01.json", "{}"));
    ASSERT_FALSE(Engine::AtomicWrite(world.DataDir() / "Achievement" / "done.json", "{}"));
    PlayLine(">结局");
    Frames(5);
    EXPECT_TRUE(std::filesystem::exists(task)) << "nothing goes before the tap";
    Frame(true);
    // An ASSERT, because the file checks below mean nothing unless the tap really ended the story.
    ASSERT_EQ(State(), GameStates::Main);
    EXPECT_FALSE(std::filesystem::exists(task)) << "the finished story is no game to continue";
    EXPECT_FALSE(std::filesystem::exists(world.DataDir() / "Event0"));
    EXPECT_FALSE(std::filesystem::exists(world.DataDir() / "Trigger0.json"))
        << "nothing of the finished story is loaded by a later 继续";
    EXPECT_TRUE(std::filesystem::exists(world.DataDir() / "Achievement" / "done.json"))
        << "the achievements stay";
}

TEST_F(StoryCommandTest, EndingTappedInTheFrameItIsReadResetsAtOnce) {
    Step(1) = 5;
    // The empty 姓名 line advances without a tap, which puts 结局 into the next frame, the same one
    // that carries the tap. Reading the end and answering the tap must both work within that
    // single frame.
    Script("s01_e01", ">姓名_\n>结局\n后面一句");
    RunnerProbe::TypeOut();
    Play("s01_e01");  // the name moves on by itself: the end is read in the next frame
    Frame(true);
    EXPECT_EQ(State(), GameStates::Main);
    EXPECT_EQ(Step(1), 0);
    EXPECT_TRUE(Sentence().empty());
}

TEST_F(StoryCommandTest, EndingLeftBeforeATapResetsNothing) {
    Step(1) = 5;
    PlayLine(">结局");
    // Leaving must also drop the pending end. If it stayed armed, the tap below would wipe a story
    // that the player has not finished.
    RunnerProbe::GoHome();  // the dialog goes elsewhere first
    Frames(3);
    Frame(true);
    EXPECT_EQ(Step(1), 5);
    EXPECT_TRUE(log.Contains("left the story's end before a tap"));
}

}  // namespace
