// The boxes a story line holds the dialog on: the name and sex boxes, the screen cover,
// and the illustration view.

#include <gtest/gtest.h>

#include <string>

#include "dialog/StoryScene.h"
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

struct StoryBoxes : StoryTest::StoryScene {
    Engine::InputField* field = nullptr;
    Engine::Text* nameHint = nullptr;
    ViewCtrl::ScreenCover* cover = nullptr;
    Engine::Image* coverImage = nullptr;
    ViewCtrl::IllustrationView* illustration = nullptr;
    Engine::Sprite wide{"小熊画"};
    Engine::Sprite tall{"护士画"};

    void SetUp() override {
        StoryScene::SetUp();
        wide.width = 200;
        wide.height = 100;
        tall.width = 100;
        tall.height = 400;
        scene.BeginLoad();
        Engine::SceneObject* namePart = parts->GetUIParts("DialogNameInputBox");
        Engine::SceneObject* input = scene.CreateObject("名字", namePart);
        field = input->AddComponent<Engine::InputField>();
        field->textComponent = scene.CreateObject("Text", input)->AddComponent<Engine::Text>();
        field->characterLimit = 6;
        nameHint = scene.CreateObject("提示", namePart)->AddComponent<Engine::Text>();
        nameBox->nameField = field;
        nameBox->hint = nameHint;

        Engine::SceneObject* coverObject = scene.CreateObject("ScreenCover", canvas);
        coverImage = coverObject->AddComponent<Engine::Image>();
        cover = coverObject->AddComponent<ViewCtrl::ScreenCover>();

        Engine::SceneObject* view = parts->GetUIParts("DialogIllustration");
        auto* rect = view->AddComponent<Engine::UIRect>();
        rect->width = 800;
        rect->height = 600;
        view->AddComponent<Engine::Image>();
        illustration = view->AddComponent<ViewCtrl::IllustrationView>();
        illustration->illustrations = {&tall, &wide};
        scene.EndLoad();
    }

    // Plays `line`, then a text line, on the nurse; the sentence before is fully shown.
    void PlayLine(const std::string& line) {
        Script("s01_e01", line + "\n后面一句");
        runner->Run().isPopOutComplete = true;
        Play("s01_e01");
    }
    Utility::PlayerProfile& Profile() { return Utility::SaveLoad::Instance()->playerProfile; }
    void Type(const std::string& text) {
        Engine::Input::BeginFrame();
        Engine::Input::Type(text);
        scene.Step(1.0f / 60);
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
    Type("\u3000 小明 ");
    EXPECT_EQ(runner->State().currentI, 0);

    nameBox->ConfirmName();
    EXPECT_EQ(Profile().name, "小明");
    EXPECT_FALSE(nameBox->Object()->activeSelf());
    EXPECT_FALSE(runner->State().isWaitingForInput);
    EXPECT_EQ(runner->State().currentI, 1);
    Frame();
    EXPECT_EQ(Sentence(), "后面一句");

    // A second press in the same moment lets nothing go on twice.
    nameBox->ConfirmName();
    EXPECT_EQ(runner->State().currentI, 1);
}

TEST_F(StoryBoxes, AnEmptyNameIsNotTakenAndTheBoxAsksGently) {
    PlayLine(">玩家_取名");
    Frame();
    for (const char* typed : {"", "   ", "\u3000\u3000"}) {
        field->SetText(typed);
        nameBox->ConfirmName();
        EXPECT_TRUE(nameBox->Object()->activeSelf()) << "[" << typed << "]";
        EXPECT_EQ(nameHint->text, nameBox->emptyNameHint);
        EXPECT_TRUE(runner->State().isWaitingForInput);
        EXPECT_EQ(runner->State().currentI, 0);
        EXPECT_TRUE(Profile().name.empty());
    }
    field->SetText("豆豆");
    nameBox->ConfirmName();
    EXPECT_EQ(Profile().name, "豆豆");
    EXPECT_EQ(runner->State().currentI, 1);
}

TEST_F(StoryBoxes, AReadyNameIsTakenWithoutTypingAndOnlyOnce) {
    PlayLine(">玩家_取名");
    Frame();
    field->SetText("半个名");
    nameBox->ChooseName(" 小朋友 ");
    EXPECT_EQ(Profile().name, "小朋友");  // the button's name, not the half-typed one
    EXPECT_EQ(runner->State().currentI, 1);
    nameBox->ChooseName("别的");
    EXPECT_EQ(Profile().name, "小朋友");
    EXPECT_EQ(runner->State().currentI, 1);
}

TEST_F(StoryBoxes, NameBoxOpensWithTheNameGivenBeforeAndNoHint) {
    Profile().name = "小明";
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
    EXPECT_EQ(runner->State().currentI, 1);
    EXPECT_FALSE(runner->State().isWaitingForInput);
}

TEST_F(StoryBoxes, ABoxAnsweredAfterItsDialogEndedSkipsNothing) {
    PlayLine(">玩家_性别");
    runner->ToExplore();
    runner->Reset();
    Script("s01_e02", "第一句\n第二句");
    Play("s01_e02");  // another dialog is on its line 0
    sexBox->ChooseSex("男孩");
    EXPECT_EQ(Profile().sex, "男孩");
    EXPECT_EQ(runner->State().currentI, 0);
    EXPECT_TRUE(log.Contains("but the dialog holds nothing"));
}

// ---- the screen cover ------------------------------------------------------------------------

TEST_F(StoryBoxes, CoverFadesToDarkThenBackAndCatchesThePointerOnlyWhileShown) {
    EXPECT_FALSE(coverImage->enabled()) << "clear at first";
    PlayLine(">切屏_黑_10");
    Frames(30);
    EXPECT_NEAR(coverImage->color.a, 0.5f, 0.05f);
    EXPECT_EQ(coverImage->color.r, 0);
    EXPECT_TRUE(coverImage->enabled());
    EXPECT_TRUE(coverImage->raycastTarget);
    EXPECT_TRUE(runner->State().isWaitingForInput);
    Frames(31);
    EXPECT_FLOAT_EQ(coverImage->color.a, 1);
    EXPECT_EQ(runner->State().currentI, 1);
    runner->ToExplore();

    PlayLine(">切屏_关_3");
    Frames(19);
    EXPECT_FLOAT_EQ(cover->Coverage(), 0);
    EXPECT_FALSE(coverImage->enabled());
    EXPECT_FALSE(coverImage->raycastTarget);
    EXPECT_EQ(runner->State().currentI, 1);
}

TEST_F(StoryBoxes, CoverTurnsBackFromWhereItIs) {
    PlayLine(">切屏_黑_10");
    Frames(30);
    cover->NoCover(10);  // half dark: clearing starts from there
    EXPECT_NEAR(cover->Coverage(), 0.5f, 0.05f);
    Frames(30);
    EXPECT_NEAR(cover->Coverage(), 0.25f, 0.05f);
}

TEST_F(StoryBoxes, CoverSwitchedOffMidFadeStillLetsTheDialogGoOn) {
    PlayLine(">切屏_黑_10");
    Frames(10);
    cover->Object()->SetActive(false);
    EXPECT_FLOAT_EQ(cover->Coverage(), 1);
    EXPECT_FALSE(runner->State().isWaitingForInput);
    EXPECT_EQ(runner->State().currentI, 1);
}

TEST_F(StoryBoxes, ADialogThatEndsTakesTheDarkScreenWithIt) {
    PlayLine(">切屏_黑_0");
    EXPECT_FLOAT_EQ(cover->Coverage(), 1);
    runner->ToExplore();
    EXPECT_FLOAT_EQ(cover->Coverage(), 0);
    EXPECT_FALSE(coverImage->enabled());

    // Cut short by the main menu: cleared, and the fade lets nothing go later.
    PlayLine(">切屏_黑_10");
    Frames(20);
    runner->ToMain();
    EXPECT_FLOAT_EQ(cover->Coverage(), 0);
    EXPECT_FALSE(cover->IsFading());
    Script("s01_e02", "第一句\n第二句");
    Play("s01_e02");
    runner->Run().isWaitingForInput = true;  // held by something else
    Frames(60);
    EXPECT_FLOAT_EQ(cover->Coverage(), 0);
    EXPECT_EQ(runner->State().currentI, 0);
    EXPECT_TRUE(runner->State().isWaitingForInput);
}

// ---- the illustration ------------------------------------------------------------------------

TEST_F(StoryBoxes, IllustrationShowsTheNamedPictureInItsOwnProportions) {
    PlayLine(">插画_开始_小熊画");
    EXPECT_TRUE(PartActive("DialogIllustration"));
    EXPECT_EQ(illustration->Shown(), &wide);
    EXPECT_FLOAT_EQ(IllustrationBox().width, 800);
    EXPECT_FLOAT_EQ(IllustrationBox().height, 400);
    runner->ToExplore();

    PlayLine(">插画_开始_护士画");  // fitted into the authored box, not the last one
    EXPECT_EQ(illustration->Shown(), &tall);
    EXPECT_FLOAT_EQ(IllustrationBox().width, 150);
    EXPECT_FLOAT_EQ(IllustrationBox().height, 600);
    runner->ToExplore();

    PlayLine(">插画_清除_护士画");
    EXPECT_FALSE(PartActive("DialogIllustration"));
    EXPECT_EQ(illustration->Shown(), nullptr);
}

TEST_F(StoryBoxes, UnknownIllustrationIsLoggedAndNothingIsShown) {
    PlayLine(">插画_开始_小熊画");
    runner->ToExplore();
    PlayLine(">插画_开始_没有这张画");
    EXPECT_EQ(illustration->Shown(), nullptr);
    EXPECT_TRUE(log.Contains("there is no illustration \"没有这张画\""));
    EXPECT_EQ(runner->State().currentI, 1) << "the dialog goes on";
}

}  // namespace
