// The dialog runner: taps and the cool-down, skip mode, line classes, one line per
// frame, repeated lines, choices, "DH" and "姓名", entry events and the explore step.

#include <gtest/gtest.h>

#include <map>

#include "dialog/Commands.h"
#include "dialog/MarkColours.h"
#include "dialog/RunnerWorld.h"
#include "engine/Camera.h"
#include "world/FreeJuicy.h"

namespace {

using RunnerTest::kBlank;
using RunnerTest::kOnEvent;
using System::GameStates;

// Drives the dialog runner frame by frame with simulated pointer input and reads its progress from
// the dialog data, the game state and RunnerProbe. A typical test adds an event with a script,
// calls StartByTap, then uses Tap to move the line index and Frame to read the line it now points
// to. After an accepted tap in a dialog, further taps are ignored until the cool-down ends, so
// WaitCoolDown comes before a tap that must count. In scripts, | separates sections, # starts an
// option and > a command.
struct DialogCtrlTest : RunnerTest::RunnerWorld {
    Engine::LogCapture log;
};

// ---- explore and the start of a dialog -----------------------------------------------------

TEST_F(DialogCtrlTest, TapOnEventStartsItsDialogAndReadsLineZeroInTheNextFrame) {
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", "你好\n再见");
    set->eventData->eventSaveData.isNew = true;
    ChangeState(GameStates::Explore);
    // The pointer rests on the event for one frame first: the ray finds the event and hands over
    // its section, which the tap then starts.
    Frame();
    EXPECT_EQ(RunnerProbe::PlayedEvent(), set->Object());
    EXPECT_EQ(RunnerProbe::HandedSection(), "你好\n再见");  // handed over by findTheEvent

    Tap();
    EXPECT_EQ(State(), GameStates::Dialog);
    EXPECT_FALSE(set->eventData->eventSaveData.isNew);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"你好", "再见"}));
    EXPECT_EQ(interactSource->clip, &clickClip);  // the tap played the interaction sound
    EXPECT_TRUE(set->GetComponent<FreeJuicy>()->IsRoutineRunning("PunchImg"));
    EXPECT_EQ(dialogBoxRaises, 0) << "the starting tap is not read as a tap on line 0";

    Frame();
    EXPECT_EQ(Sentence(), "你好");
    EXPECT_TRUE(PartActive("DialogUI"));
    EXPECT_FALSE(PartActive("ItemUI"));
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
}

TEST_F(DialogCtrlTest, NothingUnderThePointerClearsTheDialogDataAndTheSound) {
    AddEvent("s01_e01", "你好");
    ChangeState(GameStates::Explore);
    // Leftovers as if from an earlier event. With the pointer on kBlank the ray finds nothing, and
    // that one frame has to remove both the sentence and the clip.
    dialogData.dialogBoxData.dialogSentence = "旧的";
    interactSource->clip = &clickClip;
    Frame(false, kBlank);
    EXPECT_FALSE(RunnerProbe::PlayedEvent());
    EXPECT_EQ(Sentence(), "");
    EXPECT_EQ(interactSource->clip, nullptr);
}

TEST_F(DialogCtrlTest, OpenPanelOrBackpackBlocksTheRayAndClearsTheSound) {
    AddEvent("s01_e01", "你好");
    ChangeState(GameStates::Explore);
    for (bool panel : {true, false}) {
        SCOPED_TRACE(panel ? "task panel" : "backpack slot");
        if (panel)
            parts->SetUIPartsActive("TaskView", true);
        else
            RunnerProbe::SetPointerOnBackpack(true);
        interactSource->clip = &clickClip;
        // The pointer is on the event, so without the block this frame and tap would start its
        // dialog.
        Frame();
        Tap();
        EXPECT_FALSE(RunnerProbe::PlayedEvent());
        EXPECT_EQ(State(), GameStates::Explore);
        EXPECT_EQ(interactSource->clip, nullptr);
        parts->SetUIPartsActive("TaskView", false);
        RunnerProbe::SetPointerOnBackpack(false);
    }
    // The same frame and tap with both blocks lifted. That the dialog starts now shows it was the
    // blocks that held it back, not a ray that missed.
    Frame();
    Tap();
    EXPECT_EQ(State(), GameStates::Dialog);
}

TEST_F(DialogCtrlTest, TappedObjectWithoutDialogSetOnlyPunches) {
    Engine::SceneObject* prop = Place("templates/prop.json", "s01_prop", {0, 0, 0});
    auto* juicy = prop->GetComponent<FreeJuicy>();
    ChangeState(GameStates::Explore);
    Frame();
    Tap();
    // The tap does reach the object, but without a DialogSet there is no section to load, so the
    // state stays Explore.
    EXPECT_TRUE(juicy->IsRoutineRunning("PunchImg"));
    EXPECT_EQ(State(), GameStates::Explore);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DialogCtrlTest, EmptySectionReturnsToExploreAtOnceAndClearsIsNew) {
    // Section 0 holds just an author's line and a line with nothing but a carriage return. Both
    // are dropped on loading, and section 1 is not played in its place.
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", "@只有作者的话\n\r\n|第二段");
    set->eventData->eventSaveData.isNew = true;
    ChangeState(GameStates::Explore);
    Frame();
    Tap();
    EXPECT_EQ(State(), GameStates::Dialog);
    Frame();  // the first Dialog frame finds no line
    EXPECT_EQ(State(), GameStates::Explore);
    EXPECT_FALSE(set->eventData->eventSaveData.isNew);
}

// ---- the cool-down ------------------------------------------------------------------------------

TEST_F(DialogCtrlTest, TapWithinTheCoolDownIsIgnoredInADialog) {
    AddEvent("s01_e01", "一\n二\n三");
    StartByTap();
    Tap();
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    Frame();  // line 1 is read
    EXPECT_EQ(Sentence(), "二");
    Frames(8);
    int clicksBefore = forceClicks;
    Tap();  // 0.15 s after the accepted tap
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    EXPECT_EQ(forceClicks, clicksBefore) << "an ignored tap does not even complete the typing";
    WaitCoolDown();
    Tap();
    EXPECT_EQ(RunnerProbe::LineIndex(), 2);
}

TEST_F(DialogCtrlTest, TapWithinTheCoolDownIsIgnoredInExploreToo) {
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", "一");
    StartByTap();
    Tap();    // the accepted tap passes the last line
    Frame();  // past the end: back to Explore
    ASSERT_EQ(State(), GameStates::Explore);
    EXPECT_EQ(RunnerProbe::PlayedEvent(), set->Object()) << "no ray until the cool-down is over";
    // Still inside the cool-down of the tap that passed the last line, so tapping on quickly does
    // not start the same dialog again.
    Tap();
    EXPECT_EQ(State(), GameStates::Explore);
    WaitCoolDown();
    Tap();
    EXPECT_EQ(State(), GameStates::Dialog);
}

// ---- skip mode -------------------------------------------------------------------------------

TEST_F(DialogCtrlTest, SkipModeTakesTwoTicksForASpokenLineAndOneForNarration) {
    AddEvent("s01_e01", ">姓名_小熊\n你好呀\n>姓名_\n天亮了");
    StartByTap();  // line 0 names the speaker and moves on
    RunnerProbe::SetSkipping(true);
    // A tick is an accepted tap: the cool-down starts again.
    std::map<int, int> ticks;
    for (int frame = 0; frame < 200 && State() == GameStates::Dialog; ++frame) {
        // Both values are taken before the frame. The time left normally falls, so a rise means
        // the cool-down was restarted, and that tick belongs to the line that was current when the
        // frame began.
        int line = RunnerProbe::LineIndex();
        float before = RunnerProbe::CoolDownLeft();
        Frame();
        if (RunnerProbe::CoolDownLeft() > before) ++ticks[line];
    }
    EXPECT_EQ(ticks[1], 2) << "the first tick completes the typing, the second moves on";
    EXPECT_EQ(ticks[3], 1) << "narration is whole at once";
    // Only the spoken line had typing to complete; the narration line adds no forced click.
    EXPECT_EQ(forceClicks, 1);
    EXPECT_EQ(State(), GameStates::Explore);
    EXPECT_FALSE(RunnerProbe::Skipping()) << "ending the dialog turns skip mode off";
}

// ---- line classes ----------------------------------------------------------------------------

TEST_F(DialogCtrlTest, CommentLineIsSkippedInOneFrameOrShownWithShowComment) {
    for (bool showComment : {false, true}) {
        SCOPED_TRACE(showComment ? "shown" : "hidden");
        // The same script is placed twice, three units apart, so that each event can be picked by
        // pointing at it.
        AddEvent(showComment ? "s01_e02" : "s01_e01", "[作者注]\n正文",
                 showComment ? Engine::Vec3{3, 0, 0} : Engine::Vec3{0, 0, 0});
    }
    // Hidden comments: line 0 passes in its frame, line 1 is read in the next.
    StartByTap();
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    EXPECT_EQ(dialogBoxRaises, 0);
    Frame();
    EXPECT_EQ(Sentence(), "正文");
    runner->ToExplore();
    WaitCoolDown();

    System::GameManager::Instance()->showComment = true;
    // The second event is not under the default pointer position, so its world position is turned
    // into canvas coordinates and passed to each frame and tap that follows.
    Engine::Vec2 second = Engine::Camera::Main()->WorldToCanvas({3, 0, 0});
    Frame(false, second);
    Tap(second);
    Frame(false, second);
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
    // Looks for a single character because every marked character gets a tag pair of its own; 作者注
    // would not be found as one unbroken string.
    EXPECT_NE(Sentence().find("注"), std::string::npos);
    EXPECT_NE(Sentence().find(std::string("<color=") + ViewCtrl::kBlueMarkColour + ">"),
              std::string::npos);
    Frame(false, second);
    EXPECT_EQ(RunnerProbe::LineIndex(), 0) << "a shown comment waits for a tap like a text line";
}

TEST_F(DialogCtrlTest, ReadsAtMostOneNewLinePerFrame) {
    AddEvent("s01_e01", ">姓名_甲\n>姓名_乙\n>姓名_丙\n正文");
    StartByTap();
    const auto& name = dialogData.dialogBoxData.talkRoleName;
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    EXPECT_EQ(name, "甲");
    Frame();
    EXPECT_EQ(RunnerProbe::LineIndex(), 2);
    EXPECT_EQ(name, "乙");
    Frame();
    EXPECT_EQ(RunnerProbe::LineIndex(), 3);
    EXPECT_EQ(name, "丙");
    // Index 3 points to the text line, but no frame has read it yet.
    EXPECT_EQ(Sentence(), "");
    Frame();
    EXPECT_EQ(Sentence(), "正文");
}

TEST_F(DialogCtrlTest, LineEqualToTheOneBeforeIsReadAgain) {
    // Reading has to follow the line index, not the text: a runner that compared a line with the
    // one before would pass over the second 同一句 and the second speaker command.
    AddEvent("s01_e01", "同一句\n同一句\n>姓名_甲\n>姓名_甲\n末句");
    StartByTap();
    EXPECT_EQ(dialogBoxRaises, 1);
    Tap();
    Frame();
    EXPECT_EQ(dialogBoxRaises, 2) << "the repeated text line is shown";
    EXPECT_EQ(RunnerProbe::LineIndex(), 1) << "and waits for its own tap";
    WaitCoolDown();
    Tap();
    Frames(2);  // both speaker commands run, each moving on
    EXPECT_EQ(RunnerProbe::LineIndex(), 4);
    Frame();
    EXPECT_EQ(Sentence(), "末句");
}

TEST_F(DialogCtrlTest, FirstLineEqualToTheLastLineOfThePreviousDialogIsRead) {
    AddEvent("s01_e01", "再见");
    StartByTap();
    Tap();
    Frame();
    ASSERT_EQ(State(), GameStates::Explore);
    WaitCoolDown();
    Tap();
    Frame();
    // The event's only line is also the last one shown, so a remembered line that survived the end
    // of the dialog would suppress this second raise.
    EXPECT_EQ(dialogBoxRaises, 2);
    EXPECT_EQ(Sentence(), "再见");
}

TEST_F(DialogCtrlTest, WhileHeldTapsOnlyCompleteTheTyping) {
    AddEvent("s01_e01", "一\n二");
    StartByTap();
    RunnerProbe::HoldLine();
    for (int i = 0; i < 3; ++i) {
        Tap();
        // Without the wait, the second and third taps would fall into the cool-down and
        // forceClicks would stay at 1.
        WaitCoolDown();
    }
    EXPECT_EQ(forceClicks, 3);
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
    RunnerProbe::ReleaseLine();
    Tap();
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
}

TEST_F(DialogCtrlTest, NextLineWithInvokeRaisesTheBoxAndLogs) {
    // No script is loaded here. NextLine simply takes the index from 0 to 1 and then to 2; only
    // the call with true raises the box and writes to the log.
    runner->NextLine(false);
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    EXPECT_FALSE(log.Contains("NextLine"));
    runner->NextLine(true);
    EXPECT_EQ(RunnerProbe::LineIndex(), 2);
    EXPECT_EQ(dialogBoxRaises, 1);
    EXPECT_TRUE(log.Contains("NextLine"));
}

// ---- line presentation ---------------------------------------------------------------------

TEST_F(DialogCtrlTest, ColourMarksBecomeOneTagPairPerCharacter) {
    const std::string cyan = std::string("<color=") + ViewCtrl::kBlueMarkColour + ">",
                      red = std::string("<color=") + ViewCtrl::kRedMarkColour + ">",
                      end = "</color>";
    // The bracket characters are replaced by empty tag pairs rather than removed. So [b] gives
    // three pairs, the middle one holding b, and [小熊] gives four. Square brackets use the blue
    // mark colour and 【】 the red one.
    struct Case {
        std::string line, sentence;
    } cases[] = {
        {"没有颜色", "没有颜色"},
        {"a[b]c", "a" + cyan + end + cyan + "b" + end + cyan + end + "c"},
        {"【红】和[蓝]", red + end + red + "红" + end + red + end + "和" + cyan + end + cyan +
                             "蓝" + end + cyan + end},
        {"[小熊]", cyan + end + cyan + "小" + end + cyan + "熊" + end + cyan + end},
    };
    for (const Case& c : cases) {
        // Setting the line directly leaves out the line classes; read from a script, a line wholly
        // in square brackets would be taken for a comment and skipped.
        RunnerProbe::SetScriptLine(c.line);
        runner->SendToDialogCurrentLine();
        EXPECT_EQ(Sentence(), c.sentence) << c.line;
    }
    EXPECT_TRUE(PartActive("DialogUI"));
    EXPECT_EQ(dialogBoxRaises, 4);
}

TEST_F(DialogCtrlTest, SpeakerCommandSetsTheNameAndMatchesThePosture) {
    Engine::Sprite& narrator = world.Get<Engine::Sprite>("旁白_站");
    Engine::Sprite& bear = world.Get<Engine::Sprite>("小熊_笑");
    // Order matters: the first posture whose name contains the speaker's name is taken. 小熊 is
    // found in 小熊_笑, and the narrator stands first so that the call with an empty name at the end
    // has a definite answer.
    eventPool.allPostures = {&narrator, &bear};
    AddEvent("s01_e01", ">姓名_小熊\n>姓名_医生\n>姓名_\n末句");
    StartByTap();
    EXPECT_EQ(dialogData.dialogBoxData.talkRoleName, "小熊");
    EXPECT_EQ(dialogData.dialogBoxData.dialogPosture, &bear);
    Frame();
    EXPECT_EQ(dialogData.dialogBoxData.dialogPosture, nullptr) << "no posture holds 医生";
    // Put back by hand because 医生 has already cleared it; otherwise the null below would not show
    // that an empty name clears the posture as well.
    dialogData.dialogBoxData.dialogPosture = &bear;
    Frame();
    EXPECT_EQ(dialogData.dialogBoxData.talkRoleName, "");
    EXPECT_EQ(dialogData.dialogBoxData.dialogPosture, nullptr);

    // Called alone, an empty name is contained in every name and picks the first.
    runner->MatchNameToThePosture();
    EXPECT_EQ(dialogData.dialogBoxData.dialogPosture, &narrator);
}

// ---- choices
// ---------------------------------------------------------------------------------------

constexpr const char* kChoiceScript = "#_去医院_x_1\n#_回家_x_2_TR_门_3\n#_玩耍_x_3|医院|回家|玩耍";

TEST_F(DialogCtrlTest, ChoiceOffersTheOptionsWhoseTriggerHoldsAndHolds) {
    // An option is split at its underscores: field 1 is the text, field 3 the section to jump to,
    // and with TR fields 5 and 6 name a trigger and the step it must be at. 回家 needs 门 at step 3,
    // which it is not, so the jump indexes read 1 and 3 rather than 1 and 2.
    AddEvent("s01_e01", kChoiceScript);
    StartByTap();
    const auto& selection = dialogData.dialogSelectionData;
    EXPECT_EQ(selection.dialogSelections, (std::vector<std::string>{"去医院", "玩耍"}));
    EXPECT_EQ(selection.dialogJumpIndex, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("have"));
    EXPECT_TRUE(RunnerProbe::LineHeld());
    EXPECT_TRUE(PartActive("DialogSelectionBox"));
    EXPECT_EQ(selectionRaises, 1);
    Tap();
    EXPECT_EQ(RunnerProbe::LineIndex(), 0) << "a held choice does not move on";
}

TEST_F(DialogCtrlTest, ConditionalOptionAtItsStepIsOffered) {
    // Set before the dialog starts, because the condition is tested when the option lines are
    // read.
    triggers->SetTrigger("门", 3);
    AddEvent("s01_e01", kChoiceScript);
    StartByTap();
    EXPECT_EQ(dialogData.dialogSelectionData.dialogSelections,
              (std::vector<std::string>{"去医院", "回家", "玩耍"}));
    EXPECT_EQ(dialogData.dialogSelectionData.dialogJumpIndex, (std::vector<int>{1, 2, 3}));
}

TEST_F(DialogCtrlTest, PickingAnOptionPlaysItsSectionAndTheNextTapToo) {
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", kChoiceScript);
    StartByTap();
    // What the choice box does for option 2.
    int jump = dialogData.dialogSelectionData.dialogJumpIndex[1];
    RunnerProbe::ReleaseLine();
    // This has to come before the continue command, which plays the section handed over here.
    System::Commands().ForceChangeEventIndexCommand(RunnerProbe::PlayedEvent(), jump);
    System::Commands().ForceContinueDialogCommand();
    Frame();
    EXPECT_EQ(Sentence(), "玩耍");
    EXPECT_EQ(set->eventData->eventSaveData.eventIndex, 3);

    Tap();
    Frame();
    ASSERT_EQ(State(), GameStates::Explore);
    WaitCoolDown();
    Tap();
    Frame();
    EXPECT_EQ(Sentence(), "玩耍") << "the choice moved the event's section pointer";
}

TEST_F(DialogCtrlTest, MalformedChoiceLinesAreLeftOutWithALogLine) {
    // "TR" in the option text makes the line conditional; it lacks fields 5 and 6.
    AddEvent("s01_e01", "#_TRex恐龙_x_1\n#_好_x_不是数\n#_对_x_2|甲|乙|丙");
    StartByTap();
    EXPECT_EQ(dialogData.dialogSelectionData.dialogSelections, (std::vector<std::string>{"对"}));
    // Each option left out is logged with its full line, and the event's name is logged too, so
    // the faulty script line can be found.
    EXPECT_TRUE(log.Contains("#_TRex恐龙_x_1"));
    EXPECT_TRUE(log.Contains("#_好_x_不是数"));
    EXPECT_TRUE(log.Contains("s01_e01"));
}

TEST_F(DialogCtrlTest, ChoiceWithNothingToOfferEndsTheDialog) {
    AddEvent("s01_e01", "#_回家_x_1_TR_门_9|回家");
    StartByTap();
    // 门 is not at step 9, so no option remains. Holding the line would leave the player with
    // nothing to pick and no way on.
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(State(), GameStates::Explore);
}

// ---- "DH"
// ------------------------------------------------------------------------------------------------

TEST_F(DialogCtrlTest, SectionCommandModes) {
    struct Case {
        const char* mode;
        GameStates state;  // after the command line's frame
        int currentI;
    } cases[] = {
        {"结束", GameStates::Explore, 0},
        {"首页", GameStates::Main, 0},
        {"等一下", GameStates::Dialog, 1},  // stays on the command line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ChangeState(GameStates::Explore);
        WaitCoolDown();
        // Section 0 is 起 followed by the DH line. Its number, 2, is stored as the section for the
        // next time, while the mode decides what happens now. The mode is also part of the event's
        // name, so each round has its own event.
        ViewCtrl::DialogSet* set =
            AddEvent(std::string("s01_") + c.mode, std::string("起\n>DH_2_") + c.mode + "|一|二");
        StartByTap();
        Tap();
        Frame();  // the command line
        EXPECT_EQ(set->eventData->eventSaveData.eventIndex, 2);
        EXPECT_EQ(State(), c.state);
        // Leaving the dialog puts the index back to 0; the mode that stays keeps it at 1, the DH
        // line itself.
        EXPECT_EQ(RunnerProbe::LineIndex(), c.currentI);
        // The next round places its event at the same spot, so the old one must not be there for
        // the ray to hit.
        set->Object()->SetActive(false);
    }
    // The staying line moves on at the next ready tap.
    WaitCoolDown();
    // The tap moves the index from 1 to 2, past the end of the section, and the frame after it
    // returns to Explore.
    Tap();
    Frame();
    EXPECT_EQ(State(), GameStates::Explore);
}

TEST_F(DialogCtrlTest, SectionCommandContinueRestartsTheNamedSection) {
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", "起\n>DH_0_继续|一");
    StartByTap();
    Tap();
    Frame();  // DH: section 0 again, from line 0
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
    EXPECT_EQ(State(), GameStates::Dialog);
    Frame();
    EXPECT_EQ(dialogBoxRaises, 2) << "line 0 of the restarted section is shown again";
    EXPECT_EQ(Sentence(), "起");

    set->eventData->eventSaveData.eventIndex = 0;
    RunnerProbe::SetScriptLine(">DH_1_继续");
    // Calls the command reader directly instead of tapping through a script. Section 1 is loaded
    // at once and the next frame shows its first line.
    runner->ReadSpecialDialogActions();
    Frame();
    EXPECT_EQ(Sentence(), "一");
    EXPECT_EQ(set->eventData->eventSaveData.eventIndex, 1);
}

TEST_F(DialogCtrlTest, SectionCommandInATeamDialogSetsTheTeamEvent) {
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", "起\n>DH_1_等|一");
    Model::EventDataSo* team = AddRecord("team", "队|伍");
    // While a team event is set, the number in DH goes to that record's save data instead of the
    // tapped event's. The command then ends the team dialog, as the last check shows.
    RunnerProbe::SetTeamEvent(team);
    StartByTap();
    Tap();
    Frame();
    EXPECT_EQ(team->eventSaveData.eventIndex, 1);
    EXPECT_EQ(set->eventData->eventSaveData.eventIndex, 0);
    EXPECT_FALSE(RunnerProbe::InTeamDialog());
}

TEST_F(DialogCtrlTest, BadCommandLineIsLoggedAndPassedOver) {
    // In order: a section that is not a number, a missing mode, a negative section, and a speaker
    // command without its name field.
    const char* lines[] = {">DH_x_继续", ">DH_1", ">DH_-1_继续", ">姓名"};
    for (const char* bad : lines) {
        SCOPED_TRACE(bad);
        log.Clear();
        ChangeState(GameStates::Explore);
        WaitCoolDown();
        ViewCtrl::DialogSet* set = AddEvent("s01_e01", std::string(bad) + "\n正文|一|二");
        StartByTap();
        Frame();
        EXPECT_EQ(Sentence(), "正文");
        // No bad line may change the stored section, not even >DH_1, which names an existing
        // section but lacks the mode.
        EXPECT_EQ(set->eventData->eventSaveData.eventIndex, 0);
        EXPECT_TRUE(log.Contains("s01_e01"));
        EXPECT_TRUE(log.Contains(bad));
        runner->ToExplore();
        // Every round uses the same event name and place, so the old object has to go before the
        // next one is added.
        scene.Destroy(set->Object());
    }
}

TEST_F(DialogCtrlTest, UnhandledSubWordAndUnknownWordsStay) {
    AddEvent("s01_e01", "起\n>玩家_年龄\n>不认识\n末");
    StartByTap();
    Tap();
    // Three frames without a tap: a command that is not handled waits like a text line, unlike a
    // malformed one, which is passed over by itself.
    Frames(3);
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    WaitCoolDown();
    Tap();
    Frames(3);
    EXPECT_EQ(RunnerProbe::LineIndex(), 2);
    EXPECT_EQ(Sentence(), "起") << "the sentence shown before stays on screen";
}

// ---- entry events ------------------------------------------------------------------------------

TEST_F(DialogCtrlTest, EntryEventPlaysOnEnteringTheMapButNeverInMain) {
    ViewCtrl::DialogSet* entry = AddEvent("s01_e00", "欢迎", {5, 0, 0});
    // An entry event plays by itself only with this flag; the next test leaves it unset and
    // nothing starts.
    entry->eventData->eventSaveData.isAuto = true;

    System::GameEvents::enterScene.Raise();  // still in Main
    EXPECT_EQ(State(), GameStates::Main);
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(log.Contains("enterseneevent"));

    ChangeState(GameStates::Explore);
    System::GameEvents::enterScene.Raise();
    // State, event and lines are all in place as soon as the raise returns; only the sentence
    // waits for a frame.
    EXPECT_EQ(State(), GameStates::Dialog);
    EXPECT_EQ(RunnerProbe::PlayedEvent(), entry->Object());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"欢迎"}));
    EXPECT_TRUE(log.Contains("s01_e00: s01_map/s01_e00"));
    EXPECT_TRUE(log.Contains("enterseneevent"));
    Frame();
    EXPECT_EQ(Sentence(), "欢迎");
}

TEST_F(DialogCtrlTest, EntryEventThatIsNotAutomaticOrMissingStartsNothing) {
    ChangeState(GameStates::Explore);
    runner->LoadEnterSceneEvent();
    EXPECT_TRUE(log.Contains("s01_e00: none"));
    // This time the entry event exists, but isAuto is left as it was created, so finding the event
    // is not enough to start it.
    AddEvent("s01_e00", "欢迎", {5, 0, 0});
    runner->LoadEnterSceneEvent();
    EXPECT_EQ(State(), GameStates::Explore);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DialogCtrlTest, EntryEventOnAnInactiveObjectPlaysItsOwnSection) {
    ViewCtrl::DialogSet* entry = AddEvent("s01_e00", "欢迎", {5, 0, 0});
    entry->eventData->eventSaveData.isAuto = true;
    entry->Object()->SetActive(false);
    // Text left over from another event. The entry event has to hand over its own section even
    // though its object is inactive, or this text would be played.
    RunnerProbe::SetHandedSection("别的事件");
    ChangeState(GameStates::Explore);
    runner->LoadEnterSceneEvent();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"欢迎"}));
}

}  // namespace

namespace {

TEST_F(DialogCtrlTest, HintMarkIsPlacedAtThePointerOnlyOverAnEventWithoutPicture) {
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", "你好");
    Engine::SceneObject* marks = world.Find("Hints");  // the runner's place for hint marks
    // Chosen by hand, so no frame or ray is needed before ShowHint.
    RunnerProbe::SetPlayedEvent(set->Object());
    Engine::Input::PointerMove({300, 200});
    runner->ShowHint();
    EXPECT_EQ(marks->ChildCount(), 0u) << "the event shows its own picture";

    // Without a sprite there is nothing to see at the event, so the mark is now created.
    set->thisRender->sprite = nullptr;
    runner->ShowHint();
    ASSERT_EQ(marks->ChildCount(), 1u);
    // The pointer's coordinates become the mark's world position unchanged, with z at 0.
    EXPECT_EQ(marks->Child(0)->WorldPosition(), (Engine::Vec3{300, 200, 0}));
}

}  // namespace
