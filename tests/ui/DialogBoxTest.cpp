// The dialog box with the runner: narration shown whole, a tap that completes the
// typing before the next one moves on, the posture, the frame, and deactivation.

#include <gtest/gtest.h>

#include "dialog/MarkColours.h"
#include "engine/Log.h"
#include "engine/UIRect.h"
#include "ui/BoxesWorld.h"

using BoxTest::BoxesWorld;

using System::GameStates;

namespace {
// Checks how the dialog box shows a sentence and how it hands completion back to the runner. Some
// tests play a short script through PlayEvent and step frames; others fill dialogData and raise
// updateDialogBox themselves, which needs an active box. The box sets isPopComplete when a
// sentence is whole, and the runner sees it one frame later, so a check on the runner needs that
// extra frame.
struct DialogBoxTest : BoxesWorld {};
}  // namespace

TEST_F(DialogBoxTest, NarrationIsWholeInTheFrameOfItsBroadcastAndOneTapMovesOn) {
    // No name follows the underscore, so the sentence is narration; the brackets mark the
    // characters to be coloured.
    PlayEvent(">姓名_\n小熊醒来了，【窗外】下着雨。\n");
    Frame();  // the speaker command
    Frame();  // the line: the box is shown, broadcast to, and completes at once
    ASSERT_TRUE(dialogUI->activeSelf());
    EXPECT_EQ(Content()->text, Sentence());
    const std::string red = std::string("<color=") + ViewCtrl::kRedMarkColour + ">";
    // Each marked character gets its own pair of colour tags, so the two characters cannot be
    // found as one run.
    EXPECT_NE(Sentence().find(red + "窗</color>" + red + "外</color>"), std::string::npos);
    EXPECT_TRUE(dialogBox->isPopComplete);
    Frame();  // the box copies its flag into the runner
    EXPECT_TRUE(RunnerProbe::TypedOut());
    EXPECT_TRUE(SentenceFrame()->activeSelf());

    Tap();
    // Lines count from 0: the speaker command is 0 and the sentence 1, so index 2 is already past
    // the end of this script.
    EXPECT_EQ(RunnerProbe::LineIndex(), 2);
    Frame();  // past the last line: back to exploring, and the box is cleared
    EXPECT_EQ(State(), GameStates::Explore);
    EXPECT_FALSE(dialogUI->activeSelf());
}

TEST_F(DialogBoxTest, TapWhileTypingCompletesTheSentenceWithoutMovingOn) {
    PlayEvent(">姓名_小熊\n我有点【怕】打针。\n护士姐姐来了。\n");
    // One frame for the speaker command and one for the sentence, which has then typed just its
    // first character.
    Frames(2);
    EXPECT_EQ(Content()->text, "我");
    EXPECT_FALSE(dialogBox->isPopComplete);
    EXPECT_EQ(dialogBox->dialogName->text, "小熊");

    Tap();
    const std::string whole = Sentence();
    EXPECT_NE(whole.find(std::string("<color=") + ViewCtrl::kRedMarkColour + ">怕</color>"),
              std::string::npos);
    EXPECT_EQ(Content()->text, whole);
    EXPECT_TRUE(dialogBox->isPopComplete);
    // The index is still 1: this tap was spent on completing the sentence.
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    // Waiting out the cool-down lets the next tap count, and gives typing that had not really
    // stopped time to overwrite the whole sentence.
    Frames(TestClock::CoolDownFrames());
    EXPECT_EQ(Content()->text, whole);  // the typing stays stopped
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);

    Tap();
    EXPECT_EQ(RunnerProbe::LineIndex(), 2);
    Frame();
    EXPECT_EQ(Content()->text, "护");
    // The flag has to fall again with each new typed sentence, or the next tap would skip it
    // instead of completing it.
    EXPECT_FALSE(dialogBox->isPopComplete);
}

TEST_F(DialogBoxTest, TypedSentenceTakesOneSecondWhateverItsLength) {
    PlayEvent(">姓名_小熊\n加油！\n");
    Frames(2);
    int frames = 0;
    // The limit of 200 ends the loop if the sentence never completes; the frame count below then
    // fails instead of the test hanging.
    while (!RunnerProbe::TypedOut() && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Content()->text, "加油！");
    EXPECT_EQ(frames, 61);  // one second of typing, and one frame for the copy
}

TEST_F(DialogBoxTest, PostureIsShownAtItsOwnSizeOrHidden) {
    struct Case {
        const char* name;
        Engine::Sprite* sprite;
        bool shown;
    };
    // The order matters: the first case leaves a posture on screen, so the second proves that a
    // speaker without a sprite hides it again.
    for (const Case& c : {Case{"小熊", &posture, true}, Case{"护士", nullptr, false}}) {
        dialogUI->SetActive(true);
        dialogData.dialogBoxData.talkRoleName = c.name;
        dialogData.dialogBoxData.dialogPosture = c.sprite;
        dialogData.dialogBoxData.dialogSentence = "你好";
        System::GameEvents::updateDialogBox.Raise();
        Engine::Image* image = dialogBox->dialogPosture.Get();
        EXPECT_EQ(image->Object()->activeSelf(), c.shown) << c.name;
        if (!c.shown) continue;
        EXPECT_EQ(image->sprite, &posture);
        auto* rect = image->Object()->GetComponent<Engine::UIRect>();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->width, 120);
        EXPECT_EQ(rect->height, 80);
    }
}

TEST_F(DialogBoxTest, SpeakerFromTheScriptGetsItsPosture) {
    PlayEvent(">姓名_小熊\n我准备好了。\n>姓名_护士\n真棒！\n");
    Frames(2);
    EXPECT_TRUE(dialogBox->dialogPosture->Object()->activeSelf());
    EXPECT_EQ(dialogBox->dialogPosture->sprite, &posture);
    // This tap only completes the typing. The one after the cool-down moves on, and two frames
    // then run the second speaker command and its sentence.
    Tap();
    Frames(TestClock::CoolDownFrames());
    Tap();  // past the typing of the first line
    Frames(2);
    EXPECT_EQ(dialogBox->dialogName->text, "护士");
    EXPECT_FALSE(dialogBox->dialogPosture->Object()->activeSelf());
}

TEST_F(DialogBoxTest, DeactivationClearsAndTheFrameWaitsForANewSentence) {
    dialogUI->SetActive(true);
    dialogData.dialogBoxData.talkRoleName = "小熊";
    dialogData.dialogBoxData.dialogSentence = "早上好";
    System::GameEvents::updateDialogBox.Raise();
    Frame();
    ASSERT_TRUE(SentenceFrame()->activeSelf());

    dialogUI->SetActive(false);
    EXPECT_FALSE(SentenceFrame()->activeSelf());
    // Deactivation empties the shared dialog data too, not just the text on screen; otherwise the
    // old sentence would still be there when the box is next shown.
    EXPECT_EQ(dialogData.dialogBoxData.dialogSentence, "");
    EXPECT_EQ(Content()->text, "");

    dialogUI->SetActive(true);
    // Activation alone must not bring the frame back, however many frames pass; it takes a new
    // sentence and its broadcast.
    Frames(5);
    EXPECT_FALSE(SentenceFrame()->activeSelf());
    dialogData.dialogBoxData.dialogSentence = "又见面了";
    System::GameEvents::updateDialogBox.Raise();
    Frame();
    EXPECT_TRUE(SentenceFrame()->activeSelf());
}

TEST_F(DialogBoxTest, InactiveBoxHearsNothing) {
    dialogData.dialogBoxData.talkRoleName = "小熊";
    dialogData.dialogBoxData.dialogSentence = "没人听见";
    System::GameEvents::updateDialogBox.Raise();
    System::GameEvents::forceClickDialog.Raise();
    EXPECT_FALSE(dialogUI->activeSelf());
    EXPECT_EQ(Content()->text, "");
}

TEST_F(DialogBoxTest, ItemChannelShowsTheItemBox) {
    dialogUI->SetActive(true);
    itemUI->SetActive(false);
    System::GameEvents::updateDialogItem.Raise();
    EXPECT_TRUE(itemUI->activeSelf());
}

TEST_F(DialogBoxTest, MissingChildLeavesTheBoxInert) {
    world.Scene().Destroy(dialogUI->Find("对话内容"));
    // The child has to be gone before the box is first activated, because that is when it looks
    // its children up.
    world.Scene().FlushDestroyed();
    Engine::LogCapture log;
    dialogUI->SetActive(true);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("DialogBoxShow on \"Canvas/DialogUI\""), std::string::npos);
    EXPECT_NE(log.lines[0].find("\"对话内容\""), std::string::npos);
    EXPECT_EQ(dialogBox->dialogBox.Get(), nullptr);  // the lookups after it are not made

    dialogData.dialogBoxData.talkRoleName = "";
    dialogData.dialogBoxData.dialogSentence = "旁白";
    System::GameEvents::updateDialogBox.Raise();
    Frame();
    // With its content child missing the box does not complete the sentence by itself, so the flag
    // stays false until the forced click.
    EXPECT_FALSE(dialogBox->isPopComplete);
    // The runner is not stuck: a tap forces the line complete, the next one moves on.
    System::GameEvents::forceClickDialog.Raise();
    EXPECT_TRUE(dialogBox->isPopComplete);
}
