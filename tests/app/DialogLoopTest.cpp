// The road of one tap on an event, played on the dialog fixture as a child would:
// the entry event on arrival, typed lines, narration, a choice, and back to exploring.

#include "../support/Child.h"
#include "../support/TestWorld.h"
#include "core/GameManager.h"
#include "dialog/DialogCtrl.h"
#include "engine/Text.h"
#include "model/EventData.h"
#include "model/TriggerData.h"
#include "world/TriggerCtrl.h"

namespace {

constexpr float kNurseX = 528, kNurseY = 486;  // the nurse's place on the map, canvas pixels
// Typing a line costs a wait per shown character and a frame per character inside a
// colour tag, so a line with a coloured word takes longer than a plain one.
constexpr int kTypeColouredLine = 150;

struct DialogLoop : ::testing::Test {
    TestWorld game{"tests/fixtures/packs/dialog"};

    Child child{game};  // reads the screen

    std::string Speaker() {
        return game.Find("Canvas/DialogUI/姓名")->GetComponent<Engine::Text>()->text;
    }
    void Tap(float x, float y) { game.Tap(x, y, TestClock::CoolDownFrames()); }
    // Leaves the automatic entry event that plays on arrival.
    void FinishEntry() {
        game.Frames(5);
        Tap(960, 700);  // narration is whole at once: one tap moves on, and the section ends
        game.Frames(5);
        ASSERT_EQ(child.State(), System::GameStates::Explore);
    }
};

}  // namespace

TEST_F(DialogLoop, EntryEventPlaysOnArrivalAndEnds) {
    ASSERT_TRUE(game.Loaded());
    game.Frames(5);
    EXPECT_EQ(child.State(), System::GameStates::Dialog);
    EXPECT_TRUE(child.Shown("Canvas/DialogUI"));
    EXPECT_EQ(Speaker(), "");
    EXPECT_EQ(child.LineText(),
              "（病房里很安静，窗外有小鸟在唱歌。）");  // narration: whole at once
    EXPECT_TRUE(game.Log().Contains("enterseneevent"));
    FinishEntry();
    EXPECT_FALSE(child.Shown("Canvas/DialogUI"));
    EXPECT_EQ(child.Event("s01_e00").eventIndex, 1);  // ">DH_1_结束" moved it on
}

TEST_F(DialogLoop, SpokenLineIsTypedOverOneSecondAndTapsCompleteThenMoveOn) {
    ASSERT_TRUE(game.Loaded());
    FinishEntry();
    EXPECT_TRUE(child.Event("s01_e01").isNew);
    game.Tap(kNurseX, kNurseY, 10);
    EXPECT_EQ(child.State(), System::GameStates::Dialog);
    EXPECT_FALSE(child.Event("s01_e01").isNew);  // the new mark goes when its dialog starts
    EXPECT_EQ(Speaker(), "护士");
    const std::string full =
        "你好呀，<color=#1565C0></color><color=#1565C0>小</color><color=#1565C0>熊</color>"
        "<color=#1565C0></color>！今天我们要做一个小检查。";
    std::string early = child.LineText();
    EXPECT_FALSE(early.empty());
    EXPECT_LT(early.size(), full.size());  // still typing after a sixth of a second
    game.Frames(kTypeColouredLine);
    EXPECT_EQ(child.LineText(), full);

    // A new tap moves to the narration, shown whole at once.
    Tap(960, 700);
    game.Frames(2);
    EXPECT_EQ(Speaker(), "");
    EXPECT_EQ(child.LineText(), "（小熊有点紧张，抱紧了自己。）");

    // The next spoken line, plain text: typed over one second, and a tap while typing
    // completes it without moving on.
    game.Tap(960, 700, 0);
    game.Frames(2);
    EXPECT_NE(child.LineText(), "你想怎么帮小熊不害怕呢？");
    game.Frames(TestClock::CoolDownFrames());
    Tap(960, 700);
    EXPECT_EQ(child.LineText(), "你想怎么帮小熊不害怕呢？");
    EXPECT_EQ(Speaker(), "护士");
    EXPECT_EQ(child.State(), System::GameStates::Dialog);
    EXPECT_FALSE(child.Shown("Canvas/DialogSelectionBox"));  // completing did not move on
}

TEST_F(DialogLoop, ChoiceOffersItsOptionsAndThePickContinuesInItsSection) {
    ASSERT_TRUE(game.Loaded());
    FinishEntry();
    game.Tap(kNurseX, kNurseY, TestClock::CoolDownFrames());
    for (int i = 0; i < 6 && !child.Shown("Canvas/DialogSelectionBox"); ++i) {
        game.Frames(kTypeColouredLine);
        Tap(960, 700);
    }
    ASSERT_TRUE(child.Shown("Canvas/DialogSelectionBox"));
    EXPECT_TRUE(child.Shown("Canvas/DialogSelectionBox/1"));
    EXPECT_TRUE(child.Shown("Canvas/DialogSelectionBox/2"));
    EXPECT_FALSE(child.Shown("Canvas/DialogSelectionBox/3"));  // its trigger is not at its step
    EXPECT_EQ(game.Find("Canvas/DialogSelectionBox/2/选项内容")->GetComponent<Engine::Text>()->text,
              "给小熊唱首歌");
    auto shot = game.Shot("choice");
    // The option buttons are drawn in their warm colour.
    EXPECT_GT(shot->Count(560, 740, 1360, 820,
                          [](SdlTest::Rgb c) { return c.r > 240 && c.g > 200 && c.b < 160; }),
              20000);

    Tap(960, 640);  // option 2: "给小熊唱首歌" leads to section 3
    EXPECT_FALSE(child.Shown("Canvas/DialogSelectionBox"));
    EXPECT_EQ(child.Event("s01_e01").eventIndex, 3);
    game.Frames(kTypeColouredLine);
    EXPECT_EQ(Speaker(), "小熊");
    EXPECT_NE(child.LineText().find("<color=#C22>痛</color>"), std::string::npos);
    Tap(960, 700);
    game.Frames(5);
    EXPECT_EQ(child.State(), System::GameStates::Explore);  // ">DH_5_结束"
    EXPECT_EQ(child.Event("s01_e01").eventIndex, 5);

    // The next tap on the nurse plays the section the script moved to.
    game.Tap(kNurseX, kNurseY, 70);
    EXPECT_EQ(child.LineText(), "小熊今天真勇敢！");
}

TEST_F(DialogLoop, ConditionalOptionAppearsAtItsTriggerStep) {
    ASSERT_TRUE(game.Loaded());
    FinishEntry();
    TriggerCtrl::Instance()->SetTrigger("抱抱", 1);
    child.Event("s01_e01").eventIndex = 1;  // straight to the choice section
    System::GameEvents::updateEvents.Raise();
    game.Tap(kNurseX, kNurseY, 5);
    EXPECT_TRUE(child.Shown("Canvas/DialogSelectionBox/3"));
    EXPECT_EQ(game.Find("Canvas/DialogSelectionBox/3/选项内容")->GetComponent<Engine::Text>()->text,
              "给小熊一颗星星");
}

TEST_F(DialogLoop, CommentLinesShowOnlyWhenCommentsAreOn) {
    ASSERT_TRUE(game.Loaded());
    FinishEntry();
    // The bear's first line, completed by a tap, then a tap to move on: what follows is
    // the line after it.
    auto lineAfterTheFirst = [&] {
        game.Tap(1338, 432, TestClock::CoolDownFrames());  // "我是[小熊]，我会勇敢的！"
        Tap(960, 700);                                     // completes the typing
        Tap(960, 700);                                     // moves on
        return child.LineText();
    };
    EXPECT_EQ(lineAfterTheFirst(), "（小熊挥了挥手。）");  // the comment line was passed over
    Tap(960, 700);
    game.Frames(5);
    ASSERT_EQ(child.State(), System::GameStates::Explore);

    System::GameManager::Instance()->showComment = true;
    // Shown as a text line; its leading '[' colours the whole line cyan.
    lineAfterTheFirst();
    Tap(960, 700);  // completes its typing
    std::string comment = child.LineText();
    EXPECT_NE(comment.find("<color=#1565C0>注</color>"), std::string::npos) << comment;
    EXPECT_EQ(comment.find("挥"), std::string::npos);
}
