// The game program end to end on the game's own pack (content/), as a child would meet
// it: the privacy notice over the main menu at start, the bear on the menu that punches
// when tapped, and the first chapter played from a new game to its end.
//
// Sections: the program - the start screen in this process - the first chapter.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../support/Child.h"
#include "../support/TestWorld.h"
#include "core/GameManager.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "model/BadgeData.h"
#include "model/EventData.h"
#include "model/ItemData.h"
#include "model/TaskData.h"
#include "save/SaveLoad.h"
#include "world/TriggerCtrl.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = BB_GAME_BINARY;
const std::string kSource = BB_SOURCE_DIR;

struct GameRun {
    int status;
    std::string output;
};

GameRun RunGame(const std::string& args) {
    std::string command = kGame + " " + args + " 2>&1";
    GameRun run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() / ("bb-app-" + std::to_string(::getpid()) + "-" + name);
}

// Where the start screen puts things, in canvas pixels (y up).
constexpr float kAgreeX = 700, kAgreeY = 280;  // "同意" on the privacy notice
constexpr float kBearX = 490, kBearY = 400;    // the bear on the main menu

bool IsAgreeGreen(SdlTest::Rgb c) {  // the "同意" button
    return c.g > 170 && c.r < 150 && c.b < 150;
}
bool IsDeclineGrey(SdlTest::Rgb c) {  // the "不同意并退出" button
    return c.r > 165 && c.r < 200 && c.g > 150 && c.g < 185 && c.b > 135 && c.b < 170;
}
bool IsBearBrown(SdlTest::Rgb c) {
    return c.r > 120 && c.r < 200 && c.g > 60 && c.g < 120 && c.b < 80;
}
bool IsNewGameOrange(SdlTest::Rgb c) {  // the "新游戏" button
    return c.r > 230 && c.g > 130 && c.g < 180 && c.b > 60 && c.b < 120;
}

}  // namespace

// ---- the program -----------------------------------------------------------------------------

TEST(DemoScene, StartScreenShowsThePrivacyNoticeOverTheMenu) {
    fs::path shot = TempFile("start.png");
    fs::path data = TempFile("start-data");
    GameRun run = RunGame("--headless --frames 30 --content " + kSource + "/content --data-dir " +
                          data.string() + " --screenshot " + shot.string());
    ASSERT_EQ(run.status, 0) << run.output;
    SdlTest::Shot pixels(shot);
    ASSERT_TRUE(pixels.Loaded());
    EXPECT_EQ(pixels.Width(), 1920);
    EXPECT_EQ(pixels.Height(), 1080);
    // Both answers are big buttons; the bear of the menu lies dimmed behind the notice.
    EXPECT_GT(pixels.Count(490, 215, 910, 345, IsAgreeGreen), 30000);
    EXPECT_GT(pixels.Count(1010, 215, 1430, 345, IsDeclineGrey), 30000);
    EXPECT_LT(pixels.Count(280, 190, 700, 610, IsBearBrown), 2000);
    fs::remove(shot);
    fs::remove_all(data);
}

TEST(DemoScene, AgreeingUncoversTheMenuWithTheBear) {
    fs::path shot = TempFile("menu.png");
    fs::path data = TempFile("menu-data");
    fs::path replay = TempFile("menu.replay");
    std::ofstream(replay) << "wait 10\ntap " << kAgreeX << " " << kAgreeY << "\nwait 20\n"
                          << "screenshot " << shot.string() << "\n";
    GameRun run = RunGame("--headless --content " + kSource + "/content --data-dir " +
                          data.string() + " --replay " + replay.string());
    ASSERT_EQ(run.status, 0) << run.output;
    SdlTest::Shot pixels(shot);
    ASSERT_TRUE(pixels.Loaded());
    EXPECT_GT(pixels.Count(280, 190, 700, 610, IsBearBrown), 10000);
    EXPECT_GT(pixels.Count(1130, 560, 1650, 690, IsNewGameOrange), 30000);
    EXPECT_LT(pixels.Count(490, 215, 910, 345, IsAgreeGreen), 5000);  // grass, no button
    fs::remove(shot);
    fs::remove(replay);
    fs::remove_all(data);
}

TEST(DemoScene, BrokenPackStopsStartUpWithItsReport) {
    GameRun run =
        RunGame("--headless --frames 1 --content " + kSource + "/tests/fixtures/packs/broken");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("sprites/sprites.json: /1: duplicate asset name \"bear\""),
              std::string::npos)
        << run.output;
}

TEST(DemoScene, CheckCommandReportsCounts) {
    GameRun ok = RunGame("check " + kSource + "/content");
    EXPECT_EQ(ok.status, 0) << ok.output;
    // Warnings come first, each on its line; the summary is the last line.
    const std::size_t summary = ok.output.rfind("\nok: ");
    EXPECT_TRUE(ok.output.rfind("ok: ", 0) == 0 || summary != std::string::npos) << ok.output;
    GameRun bad = RunGame("check " + kSource + "/tests/fixtures/packs/broken");
    EXPECT_EQ(bad.status, 2);
}

// ---- the start screen in this process ----------------------------------------------------------

TEST(DemoScene, TheBearPunchesOnlyOnceTheNoticeIsAgreed) {
    TestWorld game("content");
    ASSERT_TRUE(game.Loaded());
    Engine::SceneObject* bear = game.Find("Canvas/MainUI/Bear");
    ASSERT_NE(bear, nullptr);
    game.Frames(2);
    game.Tap(kBearX, kBearY, 40);  // the notice's cover takes the press
    EXPECT_FLOAT_EQ(bear->localScale.x, 1.0f);
    game.Tap(kAgreeX, kAgreeY, 20);
    EXPECT_FALSE(game.Find("Canvas/PrivacyNotice")->activeSelf());
    game.Frame([] { Engine::Input::PointerPress({kBearX, kBearY}); });
    game.Frame();
    EXPECT_GT(bear->localScale.x, 1.0f);  // squashed wide
    game.Frame([] { Engine::Input::PointerRelease({kBearX, kBearY}); });
    game.Frames(40);
    EXPECT_FLOAT_EQ(bear->localScale.x, 1.0f);  // back at rest
}

// ---- the first chapter
// ---------------------------------------------------------------------------

using System::GameStates;

TEST(DemoScene, FirstChapterFromTheWardToTheBloodTestAndBack) {
    TestWorld game("content");
    ASSERT_TRUE(game.Loaded());
    Child child(game);
    child.Agree();
    child.TapNewGame();

    // The ward's opening plays by itself and asks who is playing: a name typed, or the
    // ready one for a child who cannot type yet.
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogNameInputBox"); }));
    child.TapOn("Canvas/DialogNameInputBox/小朋友");
    EXPECT_EQ(Utility::SaveLoad::Instance()->playerProfile.name, "小朋友");
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogSexInputBox"); }));
    child.TapOn("Canvas/DialogSexInputBox/女孩");
    ASSERT_TRUE(child.ReadToTheEnd());
    EXPECT_TRUE(child.Shown("Maps/s01"));
    EXPECT_FALSE(child.Event("s01_e00").isAuto);  // the opening is not played again

    // The nurse: a choice to comfort the bear, a badge, the sticker given and presented.
    child.TapOn("Maps/s01/s01_e01");
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogSelectionBox"); }));
    child.TapOn("Canvas/DialogSelectionBox/1");
    EXPECT_EQ(child.Trigger("安慰方式"), 1);
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogBadgeBox"); }));
    child.Confirm("DialogBadgeBox");
    EXPECT_TRUE(child.Badge("badge_love"));
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogItemBox"); }));
    child.Confirm("DialogItemBox");
    ASSERT_TRUE(child.ReadUntil([&] { return child.Shown("Canvas/ItemUI/Present"); }));
    child.TapOn("Canvas/ItemUI/Present/送给它");
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogItemBox"); }));  // used up
    child.Confirm("DialogItemBox");
    EXPECT_EQ(child.Item("item_sticker"), Model::ItemState::已消耗);
    ASSERT_TRUE(child.ReadToTheEnd());
    EXPECT_EQ(child.ToDo(), "去采血室抽血");
    EXPECT_EQ(child.Trigger("采血任务"), 1);
    EXPECT_TRUE(fs::exists(game.DataDir() / "Task.json"));  // the to-do saved the game
    EXPECT_TRUE(child.Shown("Canvas/ExploreUI/GoToMap"));
    EXPECT_FALSE(child.Event("s01_e04").isHide);  // the door to the lab has appeared
    EXPECT_TRUE(child.Event("s07_e02").isNew);    // and the lab is marked on the map

    // The whole map: the places not built yet are locked; the lab takes the bear along.
    child.TapOn("Canvas/ExploreUI/GoToMap");
    EXPECT_TRUE(child.Shown("Maps/s07"));
    EXPECT_TRUE(child.Shown("Maps/s07/s07_e03/锁超声室"));
    EXPECT_FALSE(child.Shown("Canvas/ItemUI"));
    child.TapOn("Maps/s07/s07_e02");
    ASSERT_TRUE(child.ReadToTheEnd());
    EXPECT_TRUE(child.Shown("Maps/s02"));
    EXPECT_EQ(child.Trigger("当前地图"), 2);
    EXPECT_EQ(child.Event("role_bear").posID, "s02_e02");

    // The doctor starts the blood test; holding for ten seconds fills the bottle.
    child.TapOn("Maps/s02/s02_e01");
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogSelectionBox"); }));
    child.TapOn("Canvas/DialogSelectionBox/1");
    ASSERT_TRUE(child.ReadUntil([&] { return child.PlayingMiniGame(); }));
    const std::string gameRoot =
        "Canvas/MiniGameUI/" + game.Find("Canvas/MiniGameUI")->Children().front()->name;
    child.TapOn(gameRoot + "/Tools/采血管");
    ASSERT_TRUE(child.Shown(gameRoot + "/FingerDetail"));
    Engine::Vec2 press = child.OnScreen(gameRoot + "/FingerDetail/PressArea");
    game.Hold(press, TestClock::Seconds(11));  // a little longer than the bottle needs
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogBadgeBox"); }));
    child.Confirm("DialogBadgeBox");
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogAchievementBox"); }));
    child.Confirm("DialogAchievementBox");
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogItemBox"); }));
    child.Confirm("DialogItemBox");
    ASSERT_TRUE(child.ReadToTheEnd());
    EXPECT_FALSE(child.PlayingMiniGame());
    EXPECT_TRUE(child.Badge("badge_brave"));
    EXPECT_EQ(game.Pack().Find<Model::TaskDataSo>("achievement_blood")->taskSaveData.taskProgress,
              Model::TaskProgress::Finished);
    EXPECT_EQ(child.Item("item_bandage"), Model::ItemState::已获得);
    EXPECT_EQ(child.ToDo(), "回病房找护士姐姐");

    // Home again: the homecoming plays by itself, with the rainbow and the balloons.
    child.TapOn("Maps/s02/s02_e03");
    EXPECT_TRUE(child.Shown("Maps/s01"));
    ASSERT_TRUE(child.ReadToTheEnd());
    EXPECT_EQ(child.Event("s01_e03").exchangeImageIndex, 1);
    EXPECT_FALSE(child.Event("s01_e05").isHide);  // the balloons by the bed
    EXPECT_EQ(child.Event("role_bear").posID, "s01_e02");
    EXPECT_EQ(child.Trigger("当前地图"), 1);

    // The bandage dragged out of the backpack onto the bear.
    game.WaitCoolDown();
    game.Drag(child.OnScreen("Canvas/ItemUI/Slot"), child.OnScreen("Maps/s01/s01_e02"), 10);
    game.Frames(5);
    EXPECT_EQ(child.State(), GameStates::Dialog);
    ASSERT_TRUE(child.ReadToTheEnd());
    EXPECT_EQ(child.Item("item_bandage"), Model::ItemState::已消耗);
    EXPECT_EQ(child.Trigger("采血任务"), 3);
}
