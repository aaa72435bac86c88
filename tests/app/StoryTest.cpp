// The story commands end to end on the story fixture, played as a child would: the
// nurse asks for a name and a sex and shows a picture, the bear counts a lock and
// changes the world, the door leads to the garden whose opening plays at once, the
// sign opens the whole map with its locks and labels, the lamp darkens the screen and
// brings a rainbow, and the star ends the story.

#include <functional>
#include <string>

#include "../support/Child.h"
#include "../support/TestWorld.h"
#include "core/GameManager.h"
#include "dialog/DialogCtrl.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/SpriteDisplay.h"
#include "engine/Text.h"
#include "engine/TextLabel.h"
#include "model/EventData.h"
#include "model/TriggerData.h"
#include "save/SaveLoad.h"
#include "ui/IllustrationView.h"
#include "world/MapViewCtrl.h"
#include "world/TriggerCtrl.h"

namespace {

using System::GameStates;

// Where things stand, in canvas pixels.
constexpr float kNurseX = 312, kNurseY = 594;
constexpr float kBearX = 744, kBearY = 540;
constexpr float kDoorX = 1176, kDoorY = 594;
constexpr float kLampX = 1608, kLampY = 594;
constexpr float kSignX = 636, kSignY = 594;
constexpr float kStarX = 1284, kStarY = 594;
constexpr float kWardX = 528, kWardY = 648;
constexpr float kGoToMapX = 1800, kGoToMapY = 980;
constexpr float kDialogX = 960, kDialogY = 200;  // on the dialog box

bool Background(SdlTest::Rgb c) {  // the map's pale green
    return std::abs(c.r - 0xEA) < 8 && std::abs(c.g - 0xF7) < 8 && std::abs(c.b - 0xF0) < 8;
}
bool NearBlack(SdlTest::Rgb c) {
    return c.r < 30 && c.g < 30 && c.b < 30;
}
bool White(SdlTest::Rgb c) {
    return c.r > 245 && c.g > 245 && c.b > 245;
}

struct Story : ::testing::Test {
    TestWorld game{"tests/fixtures/packs/story"};

    Child child{game};  // reads the screen

    Engine::SpriteDisplay* Sprite(const std::string& path) {
        return game.Find(path)->GetComponent<Engine::SpriteDisplay>();
    }
    Utility::PlayerProfile& Profile() { return Utility::SaveLoad::Instance()->playerProfile; }
    void Tap(float x, float y) { game.Tap(x, y, TestClock::CoolDownFrames()); }
    // Lets the shown sentence finish typing, then taps on the dialog box to move on.
    void Next() {
        child.ReadOn();
        game.WaitCoolDown();
    }
    // Leaves the automatic entry event that plays on arrival.
    void FinishEntry() {
        game.Frames(5);
        ASSERT_EQ(child.State(), GameStates::Dialog);
        Next();
        game.Frames(5);
        ASSERT_EQ(child.State(), GameStates::Explore);
    }
    // Opens the door, as the bear's counting does, and walks through it into the garden.
    void WalkIntoTheGarden() {
        FinishEntry();
        child.Event("s01_e03").isHide = false;
        System::GameEvents::updateEvents.Raise();
        Tap(kDoorX, kDoorY);
        Next();  // "我们去花园吧！", then the map changes
        ASSERT_TRUE(child.Shown("Maps/s02"));
        Next();  // the garden's opening
        game.Frames(5);
        ASSERT_EQ(child.State(), GameStates::Explore);
    }
    // How many pixels of the box differ from the map's background.
    int Drawn(const SdlTest::Shot& shot, int x0, int y0, int x1, int y1) {
        return shot.Count(x0, y0, x1, y1, [](SdlTest::Rgb c) { return !Background(c); });
    }
};

}  // namespace

TEST_F(Story, NameAndSexBoxesAskWhoIsPlayingThenThePictureIsShown) {
    ASSERT_TRUE(game.Loaded());
    FinishEntry();
    Tap(kNurseX, kNurseY);
    EXPECT_EQ(child.LineText().substr(0, 6), "你好");
    Next();
    ASSERT_TRUE(child.Shown("Canvas/DialogNameInputBox"));
    EXPECT_TRUE(RunnerProbe::LineHeld());
    auto shot = game.Shot("name-box");
    EXPECT_GT(shot->Count(560, 420, 1360, 860, White), 150000) << "the white box is up";
    EXPECT_GT(shot->Count(820, 440, 1100, 520,
                          [](SdlTest::Rgb c) { return c.g > 180 && c.r < 150 && c.b < 150; }),
              15000)
        << "with its green confirm button";

    // Taps on the dialog do not move it on; an empty name is not taken.
    Tap(kDialogX, kDialogY);
    EXPECT_TRUE(child.Shown("Canvas/DialogNameInputBox"));
    Tap(960, 480);
    EXPECT_TRUE(child.Shown("Canvas/DialogNameInputBox"));
    EXPECT_EQ(game.Find("Canvas/DialogNameInputBox/提示")->GetComponent<Engine::Text>()->text,
              "先给自己起个名字吧！");
    EXPECT_TRUE(Profile().name.empty());

    // The field has the keyboard (again after the press on the button).
    Tap(960, 690);
    game.Frame([] { Engine::Input::Type("小明"); });
    game.Frames(2);
    EXPECT_EQ(game.Find("Canvas/DialogNameInputBox/名字/Text")->GetComponent<Engine::Text>()->text,
              "小明");
    Tap(960, 480);
    EXPECT_EQ(Profile().name, "小明");
    EXPECT_FALSE(child.Shown("Canvas/DialogNameInputBox"));

    // The next line asks for the sex.
    ASSERT_TRUE(child.Shown("Canvas/DialogSexInputBox"));
    shot = game.Shot("sex-box");
    EXPECT_GT(
        shot->Count(620, 520, 900, 640, [](SdlTest::Rgb c) { return c.b > 200 && c.r < 120; }),
        20000)
        << "the boy's blue button";
    EXPECT_GT(shot->Count(1020, 520, 1300, 640,
                          [](SdlTest::Rgb c) { return c.r > 220 && c.g < 170 && c.b < 160; }),
              20000)
        << "the girl's pink button";
    Tap(1160, 580);
    EXPECT_EQ(Profile().sex, "女孩");
    EXPECT_FALSE(child.Shown("Canvas/DialogSexInputBox"));
    EXPECT_FALSE(RunnerProbe::LineHeld());
    game.Frames(70);
    EXPECT_EQ(child.LineText(), "谢谢你！我给你看一张小熊画的画。");

    // The picture is shown over the map, with the narration under it.
    Next();
    ASSERT_TRUE(child.Shown("Canvas/DialogIllustration"));
    auto* view = game.Find("Canvas/DialogIllustration")->GetComponent<ViewCtrl::IllustrationView>();
    ASSERT_NE(view->Shown(), nullptr);
    EXPECT_EQ(view->Shown()->name, "小熊画");
    EXPECT_EQ(child.LineText(), "（画上有好多好看的颜色，是小熊最喜欢的。）");
    shot = game.Shot("illustration");
    EXPECT_GT(shot->Count(560, 420, 1360, 900, SdlTest::IsColourful), 40000);

    // A picture the pack lacks shows nothing, and the dialog goes on to clear the part.
    game.Tap(kDialogX, kDialogY, 0);
    EXPECT_EQ(view->Shown(), nullptr);
    EXPECT_TRUE(game.Log().Contains("there is no illustration \"不存在的画\""));
    game.Frames(5);
    EXPECT_FALSE(child.Shown("Canvas/DialogIllustration"));
    EXPECT_EQ(child.State(), GameStates::Explore);
    EXPECT_EQ(child.Event("s01_e01").eventIndex, 1);
}

TEST_F(Story, BearCountsTheLockAndChangesTheWorld) {
    ASSERT_TRUE(game.Loaded());
    FinishEntry();
    auto before = game.Shot("before-counting");
    EXPECT_LT(Drawn(*before, 1076, 494, 1276, 694), 500) << "the door is hidden at first";

    Tap(kBearX, kBearY);
    Next();  // "+3", "-1", then the lock at step 2 continues in section 1
    EXPECT_EQ(child.Trigger("门锁"), 2);
    EXPECT_EQ(child.Event("s01_e02").eventIndex, 1);
    game.Frames(70);
    EXPECT_EQ(child.LineText(), "门锁转到了第二格，门出现了！");

    Next();  // the events change, and the global condition takes its second section
    EXPECT_FALSE(child.Event("s01_e03").isHide);
    EXPECT_TRUE(Sprite("Maps/s01/s01_e03")->drawn);
    EXPECT_EQ(child.Event("s01_e02").exchangeImageIndex, 0);
    EXPECT_EQ(Sprite("Maps/s01/s01_e02")->sprite->name, "小熊勇敢");
    EXPECT_EQ(child.Event("s01_e01").eventIndex, 2);
    EXPECT_TRUE(child.Event("s01_e01").isNew) << "another event sent on is marked new";
    EXPECT_TRUE(child.Shown("Maps/s01/s01_e01/New"));
    EXPECT_FALSE(child.Event("s01_e02").isNew) << "the bear itself is not";
    EXPECT_EQ(child.Trigger("花园锁"), 1);
    EXPECT_FALSE(child.Event("s07_e02").isHide);
    EXPECT_EQ(child.Event("s01_e02").eventIndex, 3);
    game.Frames(70);
    EXPECT_EQ(child.LineText(), "我们还会再见到这扇门的。");
    auto after = game.Shot("after-counting");
    EXPECT_GT(Drawn(*after, 1076, 494, 1276, 694), 8000) << "the door is there";

    Next();
    game.Frames(5);
    EXPECT_EQ(child.State(), GameStates::Explore);
    EXPECT_EQ(child.Event("s01_e02").eventIndex, 4);
}

TEST_F(Story, DoorLeadsToTheGardenWhoseOpeningPlaysAtOnce) {
    ASSERT_TRUE(game.Loaded());
    FinishEntry();
    child.Event("s01_e03").isHide = false;
    System::GameEvents::updateEvents.Raise();
    Tap(kDoorX, kDoorY);
    Next();
    EXPECT_FALSE(child.Shown("Maps/s01"));
    EXPECT_TRUE(child.Shown("Maps/s02"));
    EXPECT_EQ(child.Trigger("当前地图"), 2);
    EXPECT_EQ(RunnerProbe::PlayedEvent(), game.Find("Maps/s02/s02_e00"));
    EXPECT_EQ(child.LineText(), "（花园里开满了花，蝴蝶飞来飞去。）");
    EXPECT_FALSE(game.Log().Contains("读不到"));
    auto shot = game.Shot("garden");
    EXPECT_GT(Drawn(*shot, 860, 740, 1060, 940), 8000) << "the garden's flowers";

    Next();
    game.Frames(5);
    EXPECT_EQ(child.State(), GameStates::Explore);
    EXPECT_EQ(child.Event("s02_e00").eventIndex, 1);
    EXPECT_EQ(child.Event("s01_e03").eventIndex, 0)
        << "the door's own section was replaced, not ended";
}

TEST_F(Story, WholeMapHidesTheMapButtonAndShowsItsLocksAndLabels) {
    ASSERT_TRUE(game.Loaded());
    WalkIntoTheGarden();
    EXPECT_TRUE(child.Shown("Canvas/GoToMap")) << "a map other than the whole map shows it";
    auto* maps = ViewCtrl::MapViewCtrl::Instance();

    Tap(kSignX, kSignY);
    EXPECT_TRUE(child.Shown("Maps/s07"));
    EXPECT_FALSE(child.Shown("Maps/s02"));
    EXPECT_TRUE(maps->isWholeMap);
    EXPECT_FALSE(child.Shown("Canvas/ItemUI"));
    EXPECT_FALSE(child.Shown("Canvas/GoToMap"));
    EXPECT_EQ(child.Trigger("当前地图"), 7);
    EXPECT_EQ(child.LineText(), "（这是整个医院的地图。）")
        << "no entry event: the section goes on";
    // The garden is still locked and hidden; its label goes with it.
    EXPECT_TRUE(child.Shown("Maps/s07/花园锁"));
    game.Frames(2);
    auto label = [&](const std::string& event) {
        return game.Find("Maps/s07/" + event + "/标签")->GetComponent<Engine::TextLabel>()->color.a;
    };
    EXPECT_EQ(label("s07_e01"), 1);
    EXPECT_EQ(label("s07_e02"), 0);
    auto shot = game.Shot("whole-map");
    EXPECT_GT(Drawn(*shot, 1292, 580, 1492, 800), 5000) << "the lock";

    Next();
    game.Frames(5);
    ASSERT_EQ(child.State(), GameStates::Explore);
    EXPECT_FALSE(child.Shown("Canvas/GoToMap"));

    // Back to the ward; the lock opens and the garden appears while away.
    Tap(kWardX, kWardY);
    EXPECT_TRUE(child.Shown("Maps/s01"));
    EXPECT_FALSE(maps->isWholeMap);
    Next();  // the ward's opening plays again
    game.Frames(5);
    ASSERT_EQ(child.State(), GameStates::Explore);
    child.Event("s07_e02").isHide = false;
    TriggerCtrl::Instance()->SetTrigger("花园锁", 1);

    // The map button opens the whole map: the lock follows its trigger, the label its event.
    ASSERT_TRUE(child.Shown("Canvas/GoToMap"));
    Tap(kGoToMapX, kGoToMapY);
    EXPECT_TRUE(child.Shown("Maps/s07"));
    EXPECT_FALSE(child.Shown("Maps/s07/花园锁"));
    EXPECT_EQ(label("s07_e02"), 1);
    EXPECT_EQ(child.State(), GameStates::Explore);
    shot = game.Shot("whole-map-open");
    EXPECT_GT(shot->Count(1292, 420, 1492, 490, [](SdlTest::Rgb c) { return c.r < 40; }), 300)
        << "the garden's black label";
}

TEST_F(Story, LampDarkensTheScreenAndBringsARainbow) {
    ASSERT_TRUE(game.Loaded());
    FinishEntry();
    Tap(kLampX, kLampY);
    EXPECT_EQ(child.LineText(), "（灯光闪了闪。）");
    game.Tap(kDialogX, kDialogY, 0);  // the cover starts to fall
    EXPECT_TRUE(RunnerProbe::LineHeld());
    game.Frames(5);
    auto half = game.Shot("falling-dark");
    EXPECT_EQ(half->Count(100, 700, 1800, 1000, NearBlack), 0) << "not dark yet";
    EXPECT_LT(half->Count(100, 700, 1800, 1000, Background), 1000) << "but already dimmed";
    game.Frames(12);
    game.Tap(kDialogX, kDialogY, 0);  // after the cool-down: taps wait for the cover
    EXPECT_TRUE(RunnerProbe::LineHeld());
    EXPECT_EQ(child.LineText(), "（灯光闪了闪。）");

    game.Frames(20);
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(child.LineText(), "（天黑了，小熊闭上了眼睛。）");
    auto dark = game.Shot("dark");
    EXPECT_GT(dark->Count(100, 700, 1800, 1000, NearBlack), 400000) << "the map is covered";
    EXPECT_GT(dark->Count(400, 100, 1500, 300, [](SdlTest::Rgb c) { return c.r > 230; }), 100000)
        << "the dialog box stays readable on it";

    Next();  // the cover lifts, the unknown cover word lets go at once, the rainbow appears
    game.Frames(35);
    EXPECT_TRUE(game.Log().Contains("切屏 takes 黑 or 关, not \"灰\""));
    EXPECT_TRUE(child.Shown("Maps/s01/s01_彩虹"));
    EXPECT_EQ(child.LineText(), "（天黑了，小熊闭上了眼睛。）") << "the rainbow waits for a tap";
    auto clear = game.Shot("rainbow");
    EXPECT_EQ(clear->Count(100, 700, 1800, 1000, NearBlack), 0);
    EXPECT_GT(Drawn(*clear, 760, 640, 1160, 1040), 30000) << "the rainbow";

    Next();  // the lamp hides itself and the map button appears
    EXPECT_FALSE(Sprite("Maps/s01/s01_e04")->drawn);
    EXPECT_TRUE(child.Shown("Canvas/GoToMap"));
    EXPECT_EQ(child.LineText(), "（天亮了，天空出现了一道彩虹！）");
    auto after = game.Shot("lamp-gone");
    EXPECT_LT(Drawn(*after, 1508, 494, 1708, 694), 500);
    Next();
    game.Frames(5);
    EXPECT_EQ(child.State(), GameStates::Explore);
}

TEST_F(Story, StarEndsTheStoryAtTheNextTap) {
    ASSERT_TRUE(game.Loaded());
    WalkIntoTheGarden();
    EXPECT_EQ(child.Trigger("当前地图"), 2);
    Tap(kStarX, kStarY);
    Next();  // past the last words: the end waits with them on screen
    game.Frames(30);
    EXPECT_EQ(child.State(), GameStates::Dialog);
    EXPECT_NE(child.LineText().find("打败了"), std::string::npos);

    Tap(kDialogX, kDialogY);
    EXPECT_EQ(child.State(), GameStates::Main);
    EXPECT_TRUE(child.Shown("Canvas/MainUI"));
    EXPECT_FALSE(child.Shown("Canvas/DialogUI"));
    EXPECT_EQ(child.Trigger("当前地图"), 0);
    EXPECT_EQ(child.Event("s02_e00").eventIndex, 0);
    EXPECT_TRUE(child.Event("s01_e03").isHide) << "the door is closed again for a new game";
    auto shot = game.Shot("main-menu");
    EXPECT_GT(shot->Count(
                  0, 0, 1920, 1080,
                  [](SdlTest::Rgb c) { return c.r > 250 && c.g > 238 && c.b > 216 && c.b < 232; }),
              1500000)
        << "the main menu covers the screen";
}
