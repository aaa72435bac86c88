// The main menu's two controllers on the shell fixture: which of them resets the
// records, which loads the save, and in which order the state change and the load come.

#include <functional>
#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "core/GameManager.h"
#include "engine/Text.h"
#include "model/EventData.h"
#include "save/SaveLoad.h"
#include "ui/MainUICtrl.h"
#include "ui/MainUIShow.h"
#include "ui/TaskUICtrl.h"
#include "world/MapViewCtrl.h"
#include "world/TriggerCtrl.h"

namespace {

using System::GameEvents;
using System::GameStates;

constexpr const char* kFirstEntryLine = "（新的一天开始了，小熊在病房里醒来。）";  // section 0
constexpr const char* kLaterEntryLine = "（病房里很安静。）";                      // section 1

struct MainMenu : ::testing::Test {
    TestWorld game{"tests/fixtures/packs/shell"};

    MainUICtrl& Menu() { return *game.Find("Canvas/MainUI")->GetComponent<MainUICtrl>(); }
    ViewCtrl::MainUIShow& Show() { return *ViewCtrl::MainUIShow::Instance(); }
    GameStates State() { return System::GameManager::Instance()->gameState; }
    bool Active(const std::string& path) { return game.Find(path)->activeInHierarchy(); }
    std::string Shown() {
        return game.Find("Canvas/DialogUI/对话内容")->GetComponent<Engine::Text>()->text;
    }
    std::string ToDo() {
        return game.Find("Canvas/TaskView/任务内容")->GetComponent<Engine::Text>()->text;
    }
    void SetToDo(const std::string& text) { TaskUICtrl::Instance()->TaskContentChange(text); }
    Model::EventSaveData& Entry() {
        return game.Pack().Find<Model::EventDataSo>("s01_e00")->eventSaveData;
    }

    void SetUp() override {
        ASSERT_TRUE(game.Loaded());
        game.Frames(5);
        game.Tap(710, 310, 20);  // agree to the privacy notice
    }
    // A new game up to the end of its entry event (the entry moves on to section 1).
    void StartANewGame() {
        Show().ChangeToExplore();
        game.Frames(5);
        ASSERT_EQ(State(), GameStates::Dialog);
        game.Tap(960, 700, 20);
        game.Frames(5);
        ASSERT_EQ(State(), GameStates::Explore);
        ASSERT_EQ(Entry().eventIndex, 1);
    }
    // Back at the menu, as the story's return to it leaves the game: all in memory.
    void ReturnToTheMenu() {
        GameEvents::gameChangeState.Raise(GameStates::Main);
        game.Frames(2);
        ASSERT_TRUE(Active("Canvas/MainUI"));
    }
};

}  // namespace

TEST_F(MainMenu, GameStartGoesOnFromMemoryWhileChangeToExploreStartsOver) {
    struct Case {
        const char* name;
        std::function<void(MainMenu&)> start;
        int entrySection;
        const char* entryLine;
        bool reset;
    };
    const std::vector<Case> cases{
        {"GameStart", [](MainMenu& t) { t.Menu().GameStart(); }, 1, kLaterEntryLine, false},
        {"ChangeToExplore", [](MainMenu& t) { t.Show().ChangeToExplore(); }, 0, kFirstEntryLine,
         true},
    };
    StartANewGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player went on to the second map before coming back to the menu.
        TriggerCtrl::Instance()->SetTrigger("当前地图", 2);
        ViewCtrl::MapViewCtrl::Instance()->ShowTheLoadedMap();
        ASSERT_TRUE(Active("Maps/s02"));
        Entry().eventIndex = 1;
        ReturnToTheMenu();
        game.Log().Clear();

        c.start(*this);
        EXPECT_FALSE(Active("Canvas/MainUI"));
        EXPECT_TRUE(Active("Maps/s01"));  // both start on the first map
        EXPECT_FALSE(Active("Maps/s02"));
        EXPECT_EQ(game.Log().Contains("explore"), c.reset);
        EXPECT_EQ(TriggerCtrl::Instance()->GetTrigger("当前地图", 1), c.reset);
        // enterScene plays the entry event, from the section the records hold.
        EXPECT_EQ(State(), GameStates::Dialog);
        EXPECT_TRUE(game.Log().Contains("enterseneevent"));
        game.Frames(5);
        EXPECT_EQ(Shown(), c.entryLine);
        EXPECT_EQ(Entry().eventIndex, c.entrySection);
        game.Tap(960, 700, 20);
        game.Frames(5);
        ASSERT_EQ(State(), GameStates::Explore);
    }
}

TEST_F(MainMenu, GameContinueSwitchesTheStateBeforeItLoadsSlot0) {
    StartANewGame();
    SetToDo("去采血室抽血");
    Utility::SaveLoad::Instance()->SaveData(0);
    SetToDo("去超声室");  // after the save: only memory holds it
    ReturnToTheMenu();
    std::vector<std::string> seenBySubscribers;
    GameEvents::gameChangeState.SubscribeCallable(
        this,
        std::function<void(GameStates)>([&](GameStates) { seenBySubscribers.push_back(ToDo()); }));
    game.Log().Clear();

    Menu().GameContinue();
    EXPECT_EQ(seenBySubscribers, std::vector<std::string>{"去超声室"});
    EXPECT_EQ(ToDo(), "去采血室抽血");
    EXPECT_EQ(State(), GameStates::Explore);
    EXPECT_FALSE(Active("Canvas/MainUI"));
    game.Frames(5);
    EXPECT_EQ(State(), GameStates::Explore);  // no enterScene: no entry event plays
    EXPECT_FALSE(game.Log().Contains("enterseneevent"));
}

TEST_F(MainMenu, GameContinueWithoutASaveKeepsTheContentsValues) {
    Menu().GameContinue();
    EXPECT_EQ(State(), GameStates::Explore);
    EXPECT_EQ(ToDo(), "");
    EXPECT_TRUE(Active("Maps/s01"));  // the current-map trigger of the content: a fresh game
    EXPECT_TRUE(Entry().isAuto);
    EXPECT_EQ(Entry().eventIndex, 0);
}

TEST_F(MainMenu, ContinueReturnsToTheStoryWithoutLoadingOrResetting) {
    StartANewGame();
    SetToDo("去采血室抽血");
    Utility::SaveLoad::Instance()->SaveData(0);
    SetToDo("去超声室");
    ReturnToTheMenu();
    game.Log().Clear();

    Show().Continue();
    EXPECT_FALSE(Active("Canvas/MainUI"));  // the state change puts the menu away
    EXPECT_EQ(ToDo(), "去超声室");
    EXPECT_FALSE(game.Log().Contains("explore"));
    // enterScene: the entry event plays on from where the records are.
    EXPECT_EQ(State(), GameStates::Dialog);
    game.Frames(5);
    EXPECT_EQ(Shown(), kLaterEntryLine);
}
