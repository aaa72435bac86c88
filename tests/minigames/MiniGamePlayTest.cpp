// The four tool-choice games, as shipped in content/, played on the mini-game test pack
// as a child would: from the main menu into the choice menu, each game won by taps and
// holds on its pictures, and back to the menu after the game has removed itself; and in
// the story, a game started by a script line that, when won, continues the dialog in the
// section its rule names.

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../support/RunnerProbe.h"
#include "../support/TestWorld.h"
#include "MenuSlots.h"
#include "ShippedGamesPack.h"
#include "core/GameManager.h"
#include "dialog/DialogCtrl.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIEventSystem.h"
#include "engine/UIRect.h"
#include "minigames/MiniGame01Blood.h"
#include "minigames/MiniGameChoiceCtrl.h"
#include "minigames/MiniGameInf.h"
#include "model/EventData.h"

namespace {

using System::GameStates;

constexpr int kCoolDown = 20;  // frames between dialog taps, longer than 0.3 s
constexpr int kRemoval = 125;  // frames a little past the two seconds of removal
constexpr const char* kPress = "FingerDetail/PressArea";  // game 1's press-and-hold area
constexpr const char* kBonePress = "WaistDetail/PressArea";
constexpr float kSlot[] = {285, 555, 825, 1095,
                           1365};  // x of the first five slots, in the first row

struct PlayOnPack : ::testing::Test {
    TestWorld game{MiniGameTest::ShippedGamesPack()};

    GameStates State() { return System::GameManager::Instance()->gameState; }
    ViewCtrl::DialogCtrl& Runner() { return *ViewCtrl::DialogCtrl::Instance(); }
    Engine::SceneObject* Game(const std::string& name) {
        return game.Find("Canvas/MiniGameUI/" + name);
    }
    std::string Hint(const std::string& name) {
        return Game(name)->Find("HintPanel/Hint")->GetComponent<Engine::Text>()->text;
    }
    bool Shown(Engine::SceneObject* o) { return o && o->activeInHierarchy(); }
    // Where a child sees the object `path` of game `name`: the centre of its widget.
    Engine::Vec2 At(const std::string& name, const std::string& path) {
        Engine::SceneObject* o = Game(name) ? Game(name)->Find(path) : nullptr;
        EXPECT_NE(o, nullptr) << name << "/" << path;
        return o ? Engine::WidgetBoxOf(*o).Centre() : Engine::Vec2{};
    }
    void TapOn(const std::string& name, const std::string& path, int settle) {
        const Engine::Vec2 at = At(name, path);
        game.Tap(at.x, at.y, settle);
    }
    int Played(const std::string& clip) {
        const auto& lines = game.Log().lines;
        return static_cast<int>(std::count(lines.begin(), lines.end(), clip));
    }
    // Presses at (x, y) and keeps holding for `frames` frames in all, then lets go.
    void Hold(Engine::Vec2 at, int frames) {
        const float x = at.x, y = at.y;
        game.Frame([&] { Engine::Input::PointerPress({x, y}); });
        game.Frames(frames - 1);
        game.Frame([&] { Engine::Input::PointerRelease({x, y}); });
    }

    void OpenChoiceMenu() {
        game.Frames(3);
        game.Tap(960, 280, 3);  // the main menu's "小游戏"
        ASSERT_EQ(State(), GameStates::MiniGameChoice);
        ASSERT_TRUE(Shown(game.Find("Canvas/MiniGameChoiceUI")));
    }
    void StartStory() {
        game.Frames(3);
        game.Tap(960, 480, 3);  // the main menu's "讲故事"
        ASSERT_EQ(State(), GameStates::Explore);
    }
    // Taps through the dialog, waiting out each line's typing, until `done`.
    template <class Done>
    void TapDialogUntil(Done done, int taps = 12) {
        for (int i = 0; i < taps && !done(); ++i) {
            game.Frames(70);
            if (!done()) game.Tap(960, 700, kCoolDown);
        }
    }
    std::string Said() {
        return game.Find("Canvas/DialogUI/对话内容")->GetComponent<Engine::Text>()->text;
    }

    // Wins game 1 as the child is asked to: a wrong tool, the tube, 6 s of holding, a
    // rest, and 4 s more. Returns with the game just won.
    void WinBloodGame() {
        const std::string g = "MiniGame01Blood";
        TapOn(g, "Tools/锤子", 60);
        EXPECT_EQ(Hint(g), "哎呀，手要被砸肿啦，不能用这个。");
        EXPECT_EQ(Played("错误"), 1);
        EXPECT_FALSE(Shown(Game(g)->Find("FingerDetail")));
        TapOn(g, "Tools/采血管", 60);
        EXPECT_EQ(Hint(g), "谢谢，开始长按采血吧！");
        ASSERT_TRUE(Shown(Game(g)->Find("FingerDetail")));
        Hold(At(g, kPress), 360);
        auto* blood = Game(g)->GetComponent<ViewCtrl::MiniGames::MiniGame01Blood>();
        EXPECT_NEAR(blood->bloodAmount, 0.6f, 0.01f);
        EXPECT_EQ(Hint(g), "坚持一下，已经过了一半啦！");
        game.Frames(30);
        EXPECT_EQ(Hint(g), "小熊最勇敢啦！坚持！加油!");
        EXPECT_NEAR(blood->bloodAmount, 0.6f, 0.01f);  // resting keeps what was drawn
        Hold(At(g, kPress), 242);                      // four seconds, and the frame the sum needs
        EXPECT_EQ(Hint(g), "采血成功啦！你真棒！");
        EXPECT_EQ(Played("胜利"), 1);
        EXPECT_TRUE(Shown(Game(g)->Find("WinSign")));
        EXPECT_FLOAT_EQ(Game(g)->Find("FingerDetail/Bottle/Fill")->localPosition.y,
                        blood->amount0Pos + 400);
    }
};

struct MiniGameChoicePlay : PlayOnPack {};
struct MiniGame01Play : PlayOnPack {};
struct MiniGame03Play : PlayOnPack {};
struct MiniGame10Play : PlayOnPack {};
struct MiniGame11Play : PlayOnPack {};
struct MiniGameCtrlStory : PlayOnPack {};

TEST_F(MiniGameChoicePlay, TheMenuListsEveryGameInNumberOrderWithItsIconAndNumber) {
    ASSERT_TRUE(game.Loaded());
    OpenChoiceMenu();
    auto* menu = ViewCtrl::MiniGames::MiniGameChoiceCtrl::Instance();
    // Every shipped template is a game of the menu, in the order of the numbers in their
    // names ("MiniGame03Fluid" is game 3).
    std::vector<std::pair<int, std::string>> shipped;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(BB_SOURCE_DIR) + "/content/templates"))
        if (file.path().extension() == ".json") {
            const std::string name = file.path().stem().string();
            shipped.emplace_back(std::stoi(name.substr(8, 2)), name);
        }
    std::sort(shipped.begin(), shipped.end());
    ASSERT_EQ(menu->prefabInOrder.size(), shipped.size());
    const std::size_t onPage = std::min<std::size_t>(shipped.size(), 12);
    Engine::SceneObject* panel = game.Find("Canvas/MiniGameChoiceUI/Panel");
    for (std::size_t s = 0; s < 12; ++s) {
        Engine::SceneObject* slot = panel->Child(static_cast<int>(s));
        EXPECT_EQ(slot->activeSelf(), s < onPage) << s;
        if (s >= onPage) continue;
        auto* inf = slot->GetComponent<ViewCtrl::MiniGames::MiniGameInf>();
        ASSERT_TRUE(inf && inf->thePrefab) << s;
        EXPECT_EQ(inf->thePrefab->name, shipped[s].second);
        EXPECT_EQ(slot->Child(2)->GetComponent<Engine::Text>()->text,
                  std::to_string(shipped[s].first));  // its own
        EXPECT_NE(slot->Child(0)->GetComponent<Engine::Image>()->sprite, nullptr);
    }
    const int pages = static_cast<int>((shipped.size() + 11) / 12);
    EXPECT_EQ(game.Find("Canvas/MiniGameChoiceUI/PageNumber")->GetComponent<Engine::Text>()->text,
              "1/" + std::to_string(pages) + "页");
    game.Tap(1840, 520, 2);  // the right arrow: on to page 2 if there is one
    EXPECT_EQ(menu->page, std::min(pages, 2));
    if (menu->page != 1) game.Tap(80, 520, 2);  // the left arrow back

    auto shot = game.Shot("choice-menu");
    // Five white game cards on the pale blue menu.
    for (float x : kSlot)
        EXPECT_GT(shot->Count(x - 100, 540, x + 100, 560,
                              [](SdlTest::Rgb c) { return c.r > 245 && c.g > 245 && c.b > 245; }),
                  3000)
            << x;

    game.Tap(160, 980, 3);  // back to the main menu
    EXPECT_EQ(State(), GameStates::Main);
    EXPECT_FALSE(Shown(game.Find("Canvas/MiniGameChoiceUI")));
    EXPECT_TRUE(Shown(game.Find("Canvas/MainUI")));
}

TEST_F(MiniGame01Play, WrongToolThenTheTubeAndTwoHoldsWinAndTheMenuComesBack) {
    ASSERT_TRUE(game.Loaded());
    OpenChoiceMenu();
    MiniGameTest::TapGameSlot(game, "MiniGame01Blood", 3);
    ASSERT_TRUE(Shown(Game("MiniGame01Blood")));
    EXPECT_EQ(Hint("MiniGame01Blood"), "哪一个是采血管？点一点吧！");
    WinBloodGame();
    // Solo mode: the dialog is left alone.
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(State(), GameStates::MiniGameChoice);
    // A release after the win changes nothing; the game is gone after two seconds.
    Hold(At("MiniGame01Blood", kPress), 30);
    EXPECT_EQ(Hint("MiniGame01Blood"), "采血成功啦！你真棒！");
    game.Frames(kRemoval - 30);
    EXPECT_EQ(Game("MiniGame01Blood"), nullptr);
    EXPECT_EQ(Played("胜利"), 1);
    // The menu works again.
    MiniGameTest::TapGameSlot(game, "MiniGame01Blood", 3);
    EXPECT_TRUE(Shown(Game("MiniGame01Blood")));
}

TEST_F(MiniGame03Play, WrongToolsThenTheGelWin) {
    ASSERT_TRUE(game.Loaded());
    OpenChoiceMenu();
    const std::string g = "MiniGame03Fluid";
    MiniGameTest::TapGameSlot(game, "MiniGame03Fluid", 60);
    ASSERT_TRUE(Shown(Game(g)));
    EXPECT_EQ(Hint(g), "我们来选择让超声效果更清晰的药剂吧！");
    TapOn(g, "Tools/睡眠药", 60);
    EXPECT_EQ(Hint(g), "这个是睡眠药，是给小熊吃的。");
    TapOn(g, "Tools/水", 60);  // the ice cream passes "水"
    EXPECT_EQ(Hint(g), "冰淇淋滑滑的，但是不能让画面更清晰哦！");
    TapOn(g, "Tools/颜料", 60);
    EXPECT_EQ(Hint(g), "这个是颜料啦，等休息的时候玩吧！");
    EXPECT_EQ(Played("错误"), 3);
    TapOn(g, "Tools/耦合剂", 60);
    EXPECT_EQ(Hint(g), "就是这个，给小熊涂上吧！");
    EXPECT_TRUE(Shown(Game(g)->Find("FluidDetail")));
    EXPECT_TRUE(Shown(Game(g)->Find("WinSign")));
    EXPECT_EQ(Played("胜利"), 1);
    game.Frames(kRemoval - 60);
    EXPECT_EQ(Game(g), nullptr);
    MiniGameTest::TapGameSlot(game, "MiniGame03Fluid", 3);
    EXPECT_TRUE(Shown(Game(g)));
}

TEST_F(MiniGame10Play, TappingEveryMetalObjectAwayWins) {
    ASSERT_TRUE(game.Loaded());
    OpenChoiceMenu();
    const std::string g = "MiniGame10DeMetal";
    MiniGameTest::TapGameSlot(game, "MiniGame10DeMetal", 3);
    ASSERT_TRUE(Shown(Game(g)));
    struct Piece {
        const char* name;
        const char* praise;
    };
    const Piece pieces[] = {{"眼镜", "赞！眼睛的镜框是金属的哦！"},
                            {"手表", "赞！手表的指针和搭扣都是金属的哦！"},
                            {"皮带", "赞！皮带的搭扣是金属的哦！"},
                            {"钥匙", "赞！钥匙整个都是金属的哦！"},
                            {"鞋子", "赞！鞋子的鞋带扣是金属的哦！"}};
    for (const Piece& p : pieces) {
        ASSERT_FALSE(Shown(Game(g)->Find("WinSign"))) << p.name;
        TapOn(g, std::string("Bear/") + p.name, 0);
        EXPECT_FALSE(Game(g)->Find(std::string("Bear/") + p.name)->activeSelf()) << p.name;
        if (Game(g)->Find("WinSign")->activeSelf()) break;
        EXPECT_EQ(Hint(g), p.praise);
    }
    game.Frames(1);
    EXPECT_EQ(Played("点击"), 5);
    EXPECT_TRUE(Shown(Game(g)->Find("WinSign")));
    EXPECT_EQ(Hint(g), "好棒啊！把所有的金属物品都去掉啦！");
    EXPECT_EQ(Played("胜利"), 1);
    game.Frames(kRemoval);
    EXPECT_EQ(Game(g), nullptr);
    EXPECT_EQ(Played("胜利"), 1);
    MiniGameTest::TapGameSlot(game, "MiniGame10DeMetal", 3);
    EXPECT_TRUE(Shown(Game(g)));
}

TEST_F(MiniGame11Play, TheToolAndTenSecondsOfHoldingWin) {
    ASSERT_TRUE(game.Loaded());
    OpenChoiceMenu();
    const std::string g = "MiniGame11Bone";
    MiniGameTest::TapGameSlot(game, "MiniGame11Bone", 3);
    ASSERT_TRUE(Shown(Game(g)));
    TapOn(g, "Tools/骨髓针", 60);
    EXPECT_EQ(Hint(g), "谢谢，开始长按采集骨髓吧！");
    EXPECT_EQ(Played("点击"), 1);
    Hold(At(g, kBonePress), 300);
    game.Frames(10);
    EXPECT_EQ(Hint(g), "小熊最勇敢啦！坚持！加油!");
    Hold(At(g, kBonePress), 302);
    EXPECT_EQ(Hint(g), "采骨髓成功啦！你真棒！");
    EXPECT_TRUE(Shown(Game(g)->Find("WinSign")));
    EXPECT_EQ(Played("胜利"), 1);
    game.Frames(kRemoval);
    EXPECT_EQ(Game(g), nullptr);
    EXPECT_TRUE(Shown(game.Find("Canvas/MiniGameChoiceUI")));
}

// The way out of every game in solo mode: its back button, at the top left where the
// story's 首页 button sits, removes the game unwon and the menu is usable again.
TEST_F(MiniGameChoicePlay, EveryGamesBackButtonReturnsToTheMenuUnwon) {
    ASSERT_TRUE(game.Loaded());
    OpenChoiceMenu();
    const char* games[] = {"MiniGame01Blood",   "MiniGame03Fluid",    "MiniGame10DeMetal",
                           "MiniGame11Bone",    "MiniGame22Question", "MiniGame05Shadow",
                           "MiniGame06Wear",    "MiniGame08Sweet",    "MiniGame09EarPhone",
                           "MiniGame13Infusion"};
    for (const char* name : games) {
        const std::string g = name;
        SCOPED_TRACE(g);
        MiniGameTest::TapGameSlot(game, g, 3);
        ASSERT_TRUE(Shown(Game(g)));
        ASSERT_TRUE(Shown(Game(g)->Find("Back")));
        const Engine::Vec2 back = At(g, "Back");
        EXPECT_LT(back.x, 240);  // the top left corner
        EXPECT_GT(back.y, 900);
        // Nothing covers it: a tap there reaches the button.
        Engine::SceneObject* top = Engine::UIEventSystem::Raycast(game.Scene(), back);
        EXPECT_TRUE(top &&
                    (top == Game(g)->Find("Back") || top->Parent() == Game(g)->Find("Back")));
        TapOn(g, "Back", 2);
        EXPECT_EQ(Game(g), nullptr);
        EXPECT_EQ(State(), GameStates::MiniGameChoice);
        EXPECT_TRUE(Shown(game.Find("Canvas/MiniGameChoiceUI")));
        EXPECT_EQ(Played("胜利"), 0);
    }
    MiniGameTest::TapGameSlot(game, "MiniGame01Blood", 3);  // the menu starts games again
    EXPECT_TRUE(Shown(Game("MiniGame01Blood")));
}

TEST_F(MiniGameCtrlStory, AStoryGameHidesItsBackButtonAndTheBackOperationDoesNothing) {
    ASSERT_TRUE(game.Loaded());
    StartStory();
    game.Tap(528, 486, 5);  // the nurse, s02_e01
    TapDialogUntil([&] { return Game("MiniGame01Blood") != nullptr; });
    ASSERT_TRUE(Shown(Game("MiniGame01Blood")));
    EXPECT_FALSE(Shown(Game("MiniGame01Blood")->Find("Back")));
    Game("MiniGame01Blood")->GetComponent<ViewCtrl::MiniGames::MiniGame01Blood>()->BackToChoice();
    game.Frames(2);
    EXPECT_TRUE(Shown(Game("MiniGame01Blood")));
    EXPECT_TRUE(RunnerProbe::LineHeld());
    EXPECT_TRUE(
        game.Log().Contains("the back button leaves only a game played from the choice menu"));
}

TEST_F(MiniGameCtrlStory, TheBloodGameOfTheNurseContinuesHerDialogInSectionFourOnTheWinFrame) {
    ASSERT_TRUE(game.Loaded());
    StartStory();
    game.Tap(528, 486, 5);  // the nurse, s02_e01
    ASSERT_EQ(State(), GameStates::Dialog);
    TapDialogUntil([&] { return Game("MiniGame01Blood") != nullptr; });
    ASSERT_TRUE(Shown(Game("MiniGame01Blood")));
    EXPECT_TRUE(game.Log().Contains("01"));
    EXPECT_TRUE(game.Log().Contains("MiniGame01Blood"));
    EXPECT_TRUE(RunnerProbe::LineHeld());
    auto& nurse = game.Pack().Find<Model::EventDataSo>("s02_e01")->eventSaveData;
    EXPECT_EQ(nurse.eventIndex, 0);

    // Taps on the game do not move the dialog on.
    const int line = RunnerProbe::LineIndex();
    TapOn("MiniGame01Blood", "Tools/锤子", 60);
    TapOn("MiniGame01Blood", "Tools/采血管", 60);
    EXPECT_EQ(RunnerProbe::LineIndex(), line);
    const Engine::Vec2 press = At("MiniGame01Blood", kPress);
    Hold(press, 360);
    game.Frames(10);
    // The last frame of holding wins: check the dialog in that very frame.
    game.Frame([&] { Engine::Input::PointerPress(press); });
    auto* blood = Game("MiniGame01Blood")->GetComponent<ViewCtrl::MiniGames::MiniGame01Blood>();
    int frames = 0;
    while (!blood->HasEnded() && frames++ < 300) game.Frame();
    ASSERT_TRUE(blood->HasEnded());
    EXPECT_EQ(nurse.eventIndex, 4);
    EXPECT_EQ(RunnerProbe::PlayedEvent(), game.Find("Maps/s01/s02_e01"));
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
    const auto& lines = Runner().dialogData->dialogBoxData.dialogCurrentLines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[1], "抽好啦！小熊真勇敢，一点都没哭。");
    EXPECT_TRUE(Shown(Game("MiniGame01Blood")->Find("WinSign")));
    game.Frame([&] { Engine::Input::PointerRelease(press); });

    // The dialog goes on under the win sign, and the game goes after two seconds.
    game.Frames(70);
    EXPECT_EQ(Said(), "抽好啦！小熊真勇敢，一点都没哭。");
    EXPECT_NE(Game("MiniGame01Blood"), nullptr);
    game.Frames(kRemoval - 70);
    EXPECT_EQ(Game("MiniGame01Blood"), nullptr);
    EXPECT_EQ(State(), GameStates::Dialog);
    EXPECT_EQ(Played("胜利"), 1);
}

TEST_F(MiniGameCtrlStory, AGameOnTheCurrentEventContinuesAtItsSection) {
    ASSERT_TRUE(game.Loaded());
    StartStory();
    game.Tap(1338, 432, 5);  // the bear, s01_e02: game 10 returns to section 2
    TapDialogUntil([&] { return Game("MiniGame10DeMetal") != nullptr; });
    ASSERT_NE(Game("MiniGame10DeMetal"), nullptr);
    for (const char* piece : {"眼镜", "手表", "皮带", "钥匙", "鞋子"})
        Game("MiniGame10DeMetal")->Find(std::string("Bear/") + piece)->SetActive(false);
    game.Frames(1);
    EXPECT_EQ(game.Pack().Find<Model::EventDataSo>("s01_e02")->eventSaveData.eventIndex, 2);
    EXPECT_FALSE(RunnerProbe::LineHeld());
    game.Frames(90);
    EXPECT_EQ(Said(), "身上一点金属都没有啦，可以去做检查啦！");
}

TEST_F(MiniGameCtrlStory, AnUnknownGameAndAReturnToAnEventNoMapHoldsLetTheDialogGoOn) {
    ASSERT_TRUE(game.Loaded());
    StartStory();
    // This pack's s09_e01 (game 11's story event) is on the map: take it off.
    game.Find("Maps/s01/s09_e01")->name = "s09_e01_elsewhere";
    game.Tap(960, 508, 5);  // the doctor, s01_e03
    TapDialogUntil([&] { return Game("MiniGame11Bone") != nullptr; });
    // ">小游戏_99" names no game: logged, and the dialog went on to the bone game.
    EXPECT_TRUE(game.Log().Contains("no mini-game's name contains \"99\""));
    ASSERT_NE(Game("MiniGame11Bone"), nullptr);
    EXPECT_TRUE(RunnerProbe::LineHeld());

    TapOn("MiniGame11Bone", "Tools/骨髓针", 60);
    Hold(At("MiniGame11Bone", kBonePress), 602);
    EXPECT_TRUE(Shown(Game("MiniGame11Bone")->Find("WinSign")));
    // Its story event s09_e01 is on no map of this pack: the hold is released instead.
    EXPECT_TRUE(game.Log().Contains("no map holds the event s09_e01"));
    EXPECT_FALSE(RunnerProbe::LineHeld());
    game.Frames(90);
    EXPECT_EQ(Said(), "骨髓采好啦，小熊真棒！");
}

}  // namespace
