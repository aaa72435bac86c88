// The boxes a story line holds the dialog on: the name and sex boxes, the screen cover,
// and the illustration view.

#include <gtest/gtest.h>

#include <string>

#include "dialog/CommandsWorld.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "save/SaveLoad.h"
#include "ui/IllustrationView.h"
#include "ui/PlayerInputBox.h"
#include "ui/ScreenCover.h"

namespace {

using System::GameStates;

// Plays single command lines through the dialog and checks what the box, cover or picture does and
// when the dialog may move on. A line that opens a box or starts a fade holds the dialog at index
// 0; the answer or the end of the fade releases it to index 1. PlayLine sets up that pattern for
// every test, and the tests then answer, wait frames, end the dialog or cut it short. The fixture
// holds pointers to the widgets, so they show the state left by earlier lines of the same test.
struct StoryBoxes : StoryTest::CommandsWorld {
    Engine::InputField* field = &world.On<Engine::InputField>("Canvas/DialogNameInputBox/名字");
    Engine::Text* nameHint = &world.On<Engine::Text>("Canvas/DialogNameInputBox/提示");
    ViewCtrl::ScreenCover* cover = &world.On<ViewCtrl::ScreenCover>("Canvas/ScreenCover");
    Engine::Image* coverImage = &world.On<Engine::Image>("Canvas/ScreenCover");
    ViewCtrl::IllustrationView* illustration =
        &world.On<ViewCtrl::IllustrationView>("Canvas/DialogIllustration");
    Engine::Sprite* wide = &world.Get<Engine::Sprite>("小熊画");  // 200 × 100
    Engine::Sprite* tall = &world.Get<Engine::Sprite>("护士画");  // 100 × 400

    // Plays `line`, then a text line, on the nurse; the sentence before is fully shown.
    void PlayLine(const std::string& line) {
        // The plain line after the command gives the dialog somewhere to go, so a line index of 1
        // means the command has let go.
        Script("s01_e01", line + "\n后面一句");
        RunnerProbe::TypeOut();
        Play("s01_e01");
    }
    Utility::PlayerProfile& Profile() { return Utility::SaveLoad::Instance()->playerProfile; }
    void Type(const std::string& text) {
        // The text is entered inside the frame's callback, so it reaches the field as keyboard
        // input and depends on the field having focus.
        world.Frame([&] { Engine::Input::Type(text); });
    }
    Engine::UIRect& IllustrationBox() {
        return *illustration->Object()->GetComponent<Engine::UIRect>();
    }
};

// ---- the name and sex boxes ----------------------------------------------------------------

TEST_F(StoryBoxes, NameBoxTakesTheTypedNameAndLetsTheDialogGoOn) {
    PlayLine(">玩家_取名");
    ASSERT_TRUE(nameBox->Object()->activeSelf());
    Frame();
    EXPECT_TRUE(field->IsFocused()) << "the keyboard goes to the name at once";
    // A full-width space and plain spaces surround the name; the profile must receive only the two
    // characters between them.
    Type("\u3000 小明 ");
    // Typing alone does not answer the box; only the confirm does.
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);

    nameBox->ConfirmName();
    EXPECT_EQ(Profile().name, "小明");
    EXPECT_FALSE(nameBox->Object()->activeSelf());
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    Frame();
    EXPECT_EQ(Sentence(), "后面一句");

    // A second press in the same moment lets nothing go on twice.
    nameBox->ConfirmName();
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
}

TEST_F(StoryBoxes, AnEmptyNameIsNotTakenAndTheBoxAsksGently) {
    PlayLine(">玩家_取名");
    Frame();
    // Nothing, plain spaces and full-width spaces all count as empty. The box is not reopened
    // between rounds, because a refused name leaves it open and the line held.
    for (const char* typed : {"", "   ", "\u3000\u3000"}) {
        field->SetText(typed);
        nameBox->ConfirmName();
        EXPECT_TRUE(nameBox->Object()->activeSelf()) << "[" << typed << "]";
        EXPECT_EQ(nameHint->text, nameBox->emptyNameHint);
        EXPECT_TRUE(RunnerProbe::LineHeld());
        EXPECT_EQ(RunnerProbe::LineIndex(), 0);
        EXPECT_TRUE(Profile().name.empty());
    }
    field->SetText("豆豆");
    nameBox->ConfirmName();
    EXPECT_EQ(Profile().name, "豆豆");
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
}

TEST_F(StoryBoxes, AReadyNameIsTakenWithoutTypingAndOnlyOnce) {
    PlayLine(">玩家_取名");
    Frame();
    field->SetText("半个名");
    nameBox->ChooseName(" 小朋友 ");
    EXPECT_EQ(Profile().name, "小朋友");  // the button's name, not the half-typed one
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    // The first choice closed the box, so a later press may change neither the name nor the line.
    nameBox->ChooseName("别的");
    EXPECT_EQ(Profile().name, "小朋友");
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
}

TEST_F(StoryBoxes, NameBoxOpensWithTheNameGivenBeforeAndNoHint) {
    Profile().name = "小明";
    // A hint left from an earlier refusal must be gone when the box opens, while the stored name
    // is filled in again.
    nameHint->text = "旧的提示";
    PlayLine(">玩家_取名");
    EXPECT_EQ(field->text, "小明");
    EXPECT_TRUE(nameHint->text.empty());
}

TEST_F(StoryBoxes, SexBoxTakesTheChosenAnswerOnce) {
    PlayLine(">玩家_性别");
    ASSERT_TRUE(sexBox->Object()->activeSelf());
    sexBox->ChooseSex("女孩");
    sexBox->ChooseSex("男孩");  // the box is gone: not taken
    EXPECT_EQ(Profile().sex, "女孩");
    EXPECT_FALSE(sexBox->Object()->activeSelf());
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    EXPECT_FALSE(RunnerProbe::LineHeld());
}

TEST_F(StoryBoxes, ABoxAnsweredAfterItsDialogEndedSkipsNothing) {
    PlayLine(">玩家_性别");
    RunnerProbe::EndDialog();
    RunnerProbe::Runner().Reset();
    Script("s01_e02", "第一句\n第二句");
    Play("s01_e02");  // another dialog is on its line 0
    sexBox->ChooseSex("男孩");
    EXPECT_EQ(Profile().sex, "男孩");
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
    EXPECT_TRUE(log.Contains("but the dialog holds nothing"));
}

// ---- the screen cover ------------------------------------------------------------------------

TEST_F(StoryBoxes, CoverFadesToDarkThenBackAndCatchesThePointerOnlyWhileShown) {
    EXPECT_FALSE(coverImage->enabled()) << "clear at first";
    // The last number sets the length of the fade: with 10 the cover is half dark after 30 frames
    // and full after 60.
    PlayLine(">切屏_黑_10");
    Frames(30);
    EXPECT_NEAR(coverImage->color.a, 0.5f, 0.05f);
    EXPECT_EQ(coverImage->color.r, 0);
    EXPECT_TRUE(coverImage->enabled());
    EXPECT_TRUE(coverImage->raycastTarget);
    EXPECT_TRUE(RunnerProbe::LineHeld());
    // One frame beyond the 60 the fade needs, so rounding in the summed frame times cannot leave
    // it just short.
    Frames(31);
    EXPECT_FLOAT_EQ(coverImage->color.a, 1);
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    RunnerProbe::EndDialog();

    PlayLine(">切屏_关_3");
    // A length of 3 takes about 18 frames at the same scale, and one more is added as margin.
    Frames(19);
    EXPECT_FLOAT_EQ(cover->Coverage(), 0);
    EXPECT_FALSE(coverImage->enabled());
    EXPECT_FALSE(coverImage->raycastTarget);
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
}

TEST_F(StoryBoxes, CoverTurnsBackFromWhereItIs) {
    PlayLine(">切屏_黑_10");
    Frames(30);
    // The new fade spreads the remaining half over its full length: 0.5 at the start, 0.25 after
    // 30 of 60 frames. A fade restarted from full dark would read 0.5 at that point.
    cover->NoCover(10);  // half dark: clearing starts from there
    EXPECT_NEAR(cover->Coverage(), 0.5f, 0.05f);
    Frames(30);
    EXPECT_NEAR(cover->Coverage(), 0.25f, 0.05f);
}

TEST_F(StoryBoxes, CoverSwitchedOffMidFadeStillLetsTheDialogGoOn) {
    PlayLine(">切屏_黑_10");
    Frames(10);
    // An inactive cover cannot finish its fade frame by frame, so it jumps to the end value and
    // releases the line. Otherwise the dialog would stay held for good.
    cover->Object()->SetActive(false);
    EXPECT_FLOAT_EQ(cover->Coverage(), 1);
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
}

TEST_F(StoryBoxes, ADialogThatEndsTakesTheDarkScreenWithIt) {
    // Length 0 darkens the screen within the call, without a frame passing.
    PlayLine(">切屏_黑_0");
    EXPECT_FLOAT_EQ(cover->Coverage(), 1);
    RunnerProbe::EndDialog();
    EXPECT_FLOAT_EQ(cover->Coverage(), 0);
    EXPECT_FALSE(coverImage->enabled());

    // Cut short by the main menu: cleared, and the fade lets nothing go later.
    PlayLine(">切屏_黑_10");
    // 20 of 60 frames have run, so the fade is cut with about 40 still to go.
    Frames(20);
    RunnerProbe::GoHome();
    EXPECT_FLOAT_EQ(cover->Coverage(), 0);
    EXPECT_FALSE(cover->IsFading());
    Script("s01_e02", "第一句\n第二句");
    Play("s01_e02");
    // The test takes this hold itself. If the cut fade were still alive, its end would release the
    // hold and move the line to 1; the 60 frames below outlast what it had left.
    RunnerProbe::HoldLine();  // held by something else
    Frames(60);
    EXPECT_FLOAT_EQ(cover->Coverage(), 0);
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
    EXPECT_TRUE(RunnerProbe::LineHeld());
}

// ---- the illustration ------------------------------------------------------------------------

TEST_F(StoryBoxes, IllustrationShowsTheNamedPictureInItsOwnProportions) {
    PlayLine(">插画_开始_小熊画");
    EXPECT_TRUE(PartActive("DialogIllustration"));
    EXPECT_EQ(illustration->Shown(), wide);
    // The 200 × 100 picture grows by 4 until its width fills the box.
    EXPECT_FLOAT_EQ(IllustrationBox().width, 800);
    EXPECT_FLOAT_EQ(IllustrationBox().height, 400);
    RunnerProbe::EndDialog();

    PlayLine(">插画_开始_护士画");  // fitted into the authored box, not the last one
    EXPECT_EQ(illustration->Shown(), tall);
    // The 100 × 400 picture is bound by height instead and grows by 1.5. Both results fit an 800 ×
    // 600 box; fitting into the 800 × 400 left by the first picture would give 100 × 400.
    EXPECT_FLOAT_EQ(IllustrationBox().width, 150);
    EXPECT_FLOAT_EQ(IllustrationBox().height, 600);
    RunnerProbe::EndDialog();

    // Clearing hides the part and also drops the sprite, so nothing stale can reappear with it.
    PlayLine(">插画_清除_护士画");
    EXPECT_FALSE(PartActive("DialogIllustration"));
    EXPECT_EQ(illustration->Shown(), nullptr);
}

TEST_F(StoryBoxes, UnknownIllustrationIsLoggedAndNothingIsShown) {
    PlayLine(">插画_开始_小熊画");
    RunnerProbe::EndDialog();
    PlayLine(">插画_开始_没有这张画");
    EXPECT_EQ(illustration->Shown(), nullptr);
    EXPECT_TRUE(log.Contains("there is no illustration \"没有这张画\""));
    // A missing picture costs only the picture: the command does not keep the line held.
    EXPECT_EQ(RunnerProbe::LineIndex(), 1) << "the dialog goes on";
}

}  // namespace
