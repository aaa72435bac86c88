// The shell around the story, played on the shell fixture as a child (and a parent)
// would: the privacy notice first, the main menu behind it, a new game on the first
// map, the save at the end of a dialog that set the to-do, and a later run that
// continues from those files.

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "../support/Child.h"
#include "../support/TestWorld.h"
#include "core/GameManager.h"
#include "dialog/DialogCtrl.h"
#include "engine/DataFolder.h"
#include "engine/Text.h"
#include "model/BadgeData.h"
#include "model/EventData.h"
#include "model/ItemData.h"
#include "world/TriggerCtrl.h"

namespace {

namespace fs = std::filesystem;
using System::GameStates;

constexpr const char* kPack = "tests/fixtures/packs/shell";
constexpr float kAgreeX = 710, kAgreeY = 310;       // "同意" on the privacy notice
constexpr float kDeclineX = 1210, kDeclineY = 310;  // "不同意并退出"
constexpr float kNurseX = 528, kNurseY = 486;       // the nurse on map s01
constexpr float kBearX = 1338, kBearY = 432;        // the bear on map s01
constexpr int kTypeColouredLine = 150;              // typing a line with a coloured word
constexpr int kTypePlainLine = 70;
constexpr const char* kToDo = "去采血室抽血";

// Everything the save of slot 0 writes, relative to the data folder.
const std::set<std::string> kSlotFiles{
    "Event0/s01_e00.json",  "Event0/s01_e01.json",  "Event0/s01_e02.json", "Event0/s02_e01.json",
    "Item0/item_star.json", "Badge0/勇敢徽章.json", "Task.json",           "Trigger0.json",
    "Player.json"};  // the name and sex the player gave, kept with the slot

// The files under `folder` that a game wrote (screenshots are the test's own).
std::set<std::string> SavedFiles(const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() != ".png")
            found.insert(fs::relative(entry.path(), folder).generic_string());
    return found;
}

// The child, with the ways through the shell pack: the nurse's dialog tapped at pixels.
struct Player : Child {
    explicit Player(TestWorld& w) : Child(w), game(w) {}
    TestWorld& game;

    std::string Text(const std::string& path) {
        return game.Find(path)->GetComponent<Engine::Text>()->text;
    }
    void Tap(float x, float y) { game.Tap(x, y, TestClock::CoolDownFrames()); }
    // Taps the centre of a menu button where the screen shows it.
    void TapButton(const std::string& name) {
        Engine::SceneObject* button = game.Find("Canvas/MainUI/Buttons/" + name);
        ASSERT_TRUE(button && button->activeInHierarchy()) << name;
        Engine::Vec3 at = button->WorldPosition();
        Tap(at.x, at.y);
    }
    // 新游戏, then the automatic entry event of s01 (one narration line) to its end.
    void NewGame() {
        TapButton("新游戏");
        ASSERT_EQ(State(), GameStates::Dialog);
        Tap(960, 700);
        game.Frames(5);
        ASSERT_EQ(State(), GameStates::Explore);
    }
    // The nurse's dialog: a greeting, the to-do command, the bear's answer, the end.
    // `beforeTheEnd` runs on the bear's line, just before the tap that ends the dialog.
    template <class BeforeTheEnd>
    void TalkToTheNurse(BeforeTheEnd beforeTheEnd) {
        Tap(kNurseX, kNurseY);
        ASSERT_EQ(State(), GameStates::Dialog);
        game.Frames(kTypeColouredLine);
        Tap(960, 700);  // to the to-do command, which stays for a tap
        ASSERT_EQ(RunnerProbe::ScriptLine(), std::string(">任务_开始_") + kToDo);
        EXPECT_TRUE(game.Log().Contains("任务开始"));
        EXPECT_EQ(ToDo(), kToDo);
        Tap(960, 700);  // the bear answers
        game.Frames(kTypePlainLine);
        ASSERT_EQ(Text("Canvas/DialogUI/对话内容"), "好的，我会勇敢的！");
        beforeTheEnd();
        Tap(960, 700);  // ">DH_1_结束"
        game.Frames(5);
        ASSERT_EQ(State(), GameStates::Explore);
    }
    void TalkToTheNurse() {
        TalkToTheNurse([] {});
    }
};

struct Shell : ::testing::Test {
    TestWorld game{kPack};
    Player play{game};
};

// A data folder two runs of the game share; removed after the test.
struct SharedDataFolder {
    fs::path path = fs::temp_directory_path() / ("bb-shell-" + std::to_string(::getpid()));
    SharedDataFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~SharedDataFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

bool IsNoticeWhite(SdlTest::Rgb c) {
    return c.r > 245 && c.g > 245 && c.b > 245;
}
bool IsMenuCream(SdlTest::Rgb c) {  // #FFF4E0
    return c.r > 250 && std::abs(c.g - 244) < 6 && std::abs(c.b - 224) < 6;
}
bool IsTitleBrown(SdlTest::Rgb c) {
    return c.r < 120 && c.g < 90 && c.b < 70 && c.r > c.b;
}
bool IsNewGameOrange(SdlTest::Rgb c) {
    return c.r > 245 && std::abs(c.g - 159) < 8 && std::abs(c.b - 90) < 8;  // #FF9F5A
}

}  // namespace

TEST_F(Shell, ThePrivacyNoticeComesFirstAndAgreeingShowsTheMenu) {
    ASSERT_TRUE(game.Loaded());
    game.Frames(5);
    EXPECT_EQ(play.State(), GameStates::Main);
    EXPECT_TRUE(play.Shown("Canvas/PrivacyNotice"));
    EXPECT_TRUE(play.Shown("Canvas/PrivacyCover"));
    EXPECT_FALSE(play.Shown("Canvas/MainUI/Buttons/退出"));
    auto notice = game.Shot("privacy");
    // The white notice in the middle, and around it the menu dimmed by the cover.
    EXPECT_GT(notice->Count(400, 200, 1520, 880, IsNoticeWhite), 500000);
    EXPECT_EQ(notice->Count(0, 0, 1920, 1080, IsMenuCream), 0);

    // The menu under the cover does not hear a tap while the notice is up.
    play.Tap(960, 595);
    EXPECT_EQ(play.State(), GameStates::Main);
    EXPECT_FALSE(game.Log().Contains("explore"));

    play.Tap(kAgreeX, kAgreeY);
    EXPECT_FALSE(play.Shown("Canvas/PrivacyNotice"));
    EXPECT_FALSE(play.Shown("Canvas/PrivacyCover"));
    EXPECT_TRUE(play.Shown("Canvas/MainUI"));
    EXPECT_TRUE(play.Shown("Canvas/MainUI/Buttons/退出"));  // the ordinary exit
    EXPECT_EQ(play.Text("Canvas/MainUI/Title"), "勇敢的小熊");
    auto menu = game.Shot("menu");
    EXPECT_GT(menu->Count(0, 0, 1920, 1080, IsMenuCream), 1000000);  // no longer dimmed
    SdlTest::Box title = SdlTest::Find(*menu, IsTitleBrown, 0, 760, 1920, 960);
    EXPECT_GT(title.count, 8000);
    EXPECT_GT(title.Width(), 500);  // five large characters across the top
    SdlTest::Box newGame = SdlTest::Find(*menu, IsNewGameOrange, 560, 380, 1360, 800);
    EXPECT_NEAR((newGame.minX + newGame.maxX) / 2, 960, 4);
    EXPECT_NEAR((newGame.minY + newGame.maxY) / 2, 595, 4);
    EXPECT_GT(newGame.count, 560 * 120 / 2);  // the button, its white caption taken out
    // Agreeing is kept for this run only: nothing of it reaches the data folder.
    EXPECT_TRUE(SavedFiles(game.DataDir()).empty());
}

TEST_F(Shell, DecliningTheNoticeOrTheMenuExitEndsTheGame) {
    ASSERT_TRUE(game.Loaded());
    game.Frames(5);
    play.Tap(kDeclineX, kDeclineY);
    EXPECT_TRUE(System::GameManager::QuitRequested());
    EXPECT_EQ(play.State(), GameStates::Main);

    System::GameManager::ResetQuit();
    play.Tap(kAgreeX, kAgreeY);
    EXPECT_FALSE(System::GameManager::QuitRequested());  // agreeing is no quit
    play.TapButton("退出");
    EXPECT_TRUE(System::GameManager::QuitRequested());
}

TEST_F(Shell, WithoutASaveTheContinueButtonIsHidden) {
    ASSERT_TRUE(game.Loaded());
    play.Agree();
    EXPECT_FALSE(play.Shown("Canvas/MainUI/Buttons/继续"));
    // The column closes up: the mini-game button takes the second place.
    EXPECT_NEAR(game.Find("Canvas/MainUI/Buttons/小游戏")->WorldPosition().y, 445, 1);
}

TEST_F(Shell, NewGameStartsAtTheFirstMapInExplore) {
    ASSERT_TRUE(game.Loaded());
    play.Agree();
    play.TapButton("新游戏");
    EXPECT_TRUE(game.Log().Contains("explore"));
    EXPECT_TRUE(play.Shown("Maps/s01"));
    EXPECT_FALSE(play.Shown("Maps/s02"));
    EXPECT_FALSE(play.Shown("Canvas/MainUI"));
    // The entry event of s01 plays on arrival, then the map is free to explore.
    EXPECT_EQ(play.State(), GameStates::Dialog);
    EXPECT_TRUE(game.Log().Contains("enterseneevent"));
    EXPECT_EQ(play.Text("Canvas/DialogUI/对话内容"), "（新的一天开始了，小熊在病房里醒来。）");
    play.Tap(960, 700);
    game.Frames(5);
    EXPECT_EQ(play.State(), GameStates::Explore);
    EXPECT_TRUE(play.Shown("Canvas/ExploreUI"));
    EXPECT_FALSE(play.Shown("Canvas/DialogUI"));
    EXPECT_TRUE(TriggerCtrl::Instance()->GetTrigger("当前地图", 1));
}

TEST_F(Shell, TheMiniGameButtonBringsUpTheMiniGameChoice) {
    ASSERT_TRUE(game.Loaded());
    play.Agree();
    play.TapButton("小游戏");
    EXPECT_EQ(play.State(), GameStates::MiniGameChoice);
    EXPECT_TRUE(play.Shown("Canvas/MiniGameChoiceUI"));
    EXPECT_FALSE(play.Shown("Canvas/MainUI"));
    EXPECT_FALSE(play.Shown("Maps/s01"));
}

TEST_F(Shell, OnlyADialogThatSetTheToDoSavesWhenItEnds) {
    ASSERT_TRUE(game.Loaded());
    play.Agree();
    play.NewGame();
    EXPECT_TRUE(SavedFiles(game.DataDir()).empty());  // the entry event set no to-do

    play.Tap(kBearX, kBearY);
    ASSERT_EQ(play.State(), GameStates::Dialog);
    game.Frames(kTypeColouredLine);
    play.Tap(960, 700);
    game.Frames(5);
    ASSERT_EQ(play.State(), GameStates::Explore);
    EXPECT_TRUE(SavedFiles(game.DataDir()).empty());  // neither did the bear's

    play.TalkToTheNurse([&] {
        EXPECT_TRUE(RunnerProbe::SaveAsked());
        EXPECT_TRUE(SavedFiles(game.DataDir()).empty());  // the save waits for the end
    });
    EXPECT_EQ(SavedFiles(game.DataDir()), kSlotFiles);
    EXPECT_EQ(Engine::ReadFile(game.DataDir() / "Task.json"), std::string(kToDo));
    EXPECT_FALSE(RunnerProbe::SaveAsked());
    auto event = Engine::ReadFile(game.DataDir() / "Event0/s01_e01.json");
    ASSERT_TRUE(event);
    EXPECT_NE(event->find("\"eventIndex\": 1,"), std::string::npos) << *event;
    EXPECT_NE(event->find("\"isNew\": false,"), std::string::npos) << *event;
}

TEST(ShellRuns, ASecondRunContinuesTheSavedToDoAndMap) {
    SharedDataFolder folder;
    {
        TestWorld first(kPack, folder.path);
        ASSERT_TRUE(first.Loaded());
        Player play{first};
        play.Agree();
        play.NewGame();
        // By the end of the talk the player has gone on to the second map; for the save,
        // that is the current-map trigger at 2 (what the scripts' map switch sets).
        play.TalkToTheNurse([] { TriggerCtrl::Instance()->SetTrigger("当前地图", 2); });
        ASSERT_EQ(SavedFiles(folder.path), kSlotFiles);
    }
    TestWorld second(kPack, folder.path);
    ASSERT_TRUE(second.Loaded());
    Player play{second};
    play.Agree();
    EXPECT_EQ(play.ToDo(), "");  // nothing is loaded before the player continues
    ASSERT_TRUE(play.Shown("Canvas/MainUI/Buttons/继续"));
    play.TapButton("继续");
    EXPECT_EQ(play.State(), GameStates::Explore);
    EXPECT_FALSE(play.Shown("Canvas/MainUI"));
    EXPECT_EQ(play.ToDo(), kToDo);
    EXPECT_TRUE(play.Shown("Maps/s02"));
    EXPECT_FALSE(play.Shown("Maps/s01"));
    EXPECT_EQ(play.Event("s01_e01").eventIndex, 1);
    EXPECT_FALSE(play.Event("s01_e01").isNew);
    // A continue raises no enterScene: no entry event plays.
    EXPECT_FALSE(second.Log().Contains("enterseneevent"));
    EXPECT_FALSE(second.Log().Contains("explore"));  // and nothing was reset
}

TEST(ShellRuns, TheBackpackAndTheBadgeComeBackWithAContinue) {
    SharedDataFolder folder;
    constexpr float kLabNurseX = 960, kLabNurseY = 486;  // s02_e01 in the blood lab
    constexpr float kConfirmX = 960, kConfirmY = 400;    // 好的 on the item and badge boxes
    {
        TestWorld first(kPack, folder.path);
        ASSERT_TRUE(first.Loaded());
        Player play{first};
        play.Agree();
        play.NewGame();
        play.TalkToTheNurse([] { TriggerCtrl::Instance()->SetTrigger("当前地图", 2); });
    }
    {
        TestWorld second(kPack, folder.path);
        ASSERT_TRUE(second.Loaded());
        Player play{second};
        play.Agree();
        play.TapButton("继续");
        ASSERT_TRUE(play.Shown("Maps/s02"));
        play.Tap(kLabNurseX, kLabNurseY);
        ASSERT_EQ(play.State(), GameStates::Dialog);
        second.Frames(kTypePlainLine);
        play.Tap(960, 700);  // to ">道具_更新_星星贴纸": the item box shows what was received
        ASSERT_TRUE(play.Shown("Canvas/DialogItemBox"));
        EXPECT_EQ(play.Text("Canvas/DialogItemBox/名称"), "星星贴纸");
        play.Tap(kConfirmX, kConfirmY);  // then ">徽章_勇敢徽章"
        ASSERT_TRUE(play.Shown("Canvas/DialogBadgeBox"));
        play.Tap(kConfirmX, kConfirmY);  // then the new to-do, which waits for a tap
        play.Tap(960, 700);
        second.Frames(5);
        ASSERT_EQ(play.State(), GameStates::Explore);
        EXPECT_EQ(play.ToDo(), "回病房休息");
    }
    TestWorld third(kPack, folder.path);
    ASSERT_TRUE(third.Loaded());
    Player play{third};
    play.Agree();
    auto* items = third.Pack().Find<Model::ItemPoolSo>("AllItems");
    auto* star = third.Pack().Find<Model::ItemDataSo>("item_star");
    auto* badge = third.Pack().Find<Model::BadgeDataSo>("badge_brave");
    ASSERT_TRUE(items && star && badge);
    EXPECT_TRUE(items->itemHasPool.empty());  // the content's start, before continuing
    play.TapButton("继续");
    EXPECT_EQ(star->itemSaveData.itemState, Model::ItemState::已获得);
    EXPECT_EQ(items->itemHasPool, (std::vector<Model::ItemDataSo*>{star}));
    EXPECT_TRUE(badge->badgeSaveData.isUnlock);
    EXPECT_EQ(play.ToDo(), "回病房休息");
    EXPECT_TRUE(play.Shown("Maps/s02"));
}
