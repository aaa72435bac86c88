// The mini-game choice menu: twelve games a page, the arrows' page arithmetic, the
// page text, starting a game in solo mode, and the way back to the main menu.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MiniGameBench.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "minigames/MiniGameChoiceCtrl.h"
#include "minigames/MiniGameInf.h"

using System::GameStates;
using ViewCtrl::MiniGames::MiniGameChoiceCtrl;
using ViewCtrl::MiniGames::MiniGameInf;

namespace {

struct MiniGameChoiceTest : ::testing::Test {
    MiniGameTest::MiniGameBench world{GameStates::MiniGameChoice};
    std::vector<std::unique_ptr<Engine::Sprite>> icons;
    std::vector<Engine::SceneObject*> templates;
    Engine::SceneObject* menuObject = nullptr;
    Engine::SceneObject* panel = nullptr;
    MiniGameChoiceCtrl* menu = nullptr;
    Engine::Text* pageText = nullptr;

    // A menu over `games` templates, hidden until Open().
    void Build(int games) {
        Engine::Scene& scene = world.scene;
        for (int i = 1; i <= games; ++i) AddGame(i);
        menuObject = scene.CreateObject("MiniGameChoiceUI");
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<MiniGameChoiceCtrl>();
        panel = scene.CreateObject("Panel", menuObject);
        for (int s = 0; s < 12; ++s) {
            Engine::SceneObject* slot = scene.CreateObject("Slot" + std::to_string(s), panel);
            slot->AddComponent<MiniGameInf>();
            scene.CreateObject("Icon", slot)->AddComponent<Engine::Image>();
            scene.CreateObject("Frame", slot);
            scene.CreateObject("Number", slot)->AddComponent<Engine::Text>();
        }
        pageText = scene.CreateObject("Page", menuObject)->AddComponent<Engine::Text>();
        menu->miniGameChoicePanel = panel;
        menu->miniGameUI = world.place;
        menu->pageNumber = pageText;
        for (int i = 0; i < games; ++i) {
            menu->prefabInOrder.push_back(templates[i]);
            menu->spriteInOrder.push_back(icons[i].get());
        }
    }
    void AddGame(int number) {
        templates.push_back(world.scene.CreateTemplate("MiniGame" + std::to_string(number)));
        icons.push_back(std::make_unique<Engine::Sprite>("icon" + std::to_string(number)));
    }
    void Open() { menuObject->SetActive(true); }

    Engine::SceneObject* Slot(int s) { return panel->Child(s); }
    std::string Number(int s) { return Slot(s)->Child(2)->GetComponent<Engine::Text>()->text; }
    Engine::Sprite* Icon(int s) { return Slot(s)->Child(0)->GetComponent<Engine::Image>()->sprite; }
    Engine::SceneObject* Prefab(int s) {
        return Slot(s)->GetComponent<MiniGameInf>()->thePrefab.Get();
    }

    // Page `page` shows games first..last (1-based) in slots 0.., and hides the rest.
    void ExpectPage(int first, int last) {
        for (int s = 0; s < 12; ++s) {
            int game = first + s;
            SCOPED_TRACE("slot " + std::to_string(s));
            if (game > last) {
                EXPECT_FALSE(Slot(s)->activeSelf());
                continue;
            }
            EXPECT_TRUE(Slot(s)->activeSelf());
            EXPECT_EQ(Number(s), std::to_string(game));
            EXPECT_EQ(Icon(s), icons[game - 1].get());
            EXPECT_EQ(Prefab(s), templates[game - 1]);
        }
    }
};

TEST_F(MiniGameChoiceTest, PageCountIsTheCeilingOfTheGamesOverTwelve) {
    struct Case {
        std::size_t games;
        float pages;
    };
    for (Case c : {Case{0, 0}, {1, 1}, {11, 1}, {12, 1}, {13, 2}, {23, 2}, {24, 2}, {25, 3}})
        EXPECT_EQ(MiniGameChoiceCtrl::PageCount(c.games), c.pages) << c.games << " games";
    EXPECT_EQ(MiniGameChoiceCtrl::PageText(1, 2), "1/2页");
    EXPECT_EQ(MiniGameChoiceCtrl::PageText(2, 2), "2/2页");
}

TEST_F(MiniGameChoiceTest, TwentyThreeGamesMakeTwoPagesAndTheArrowsWalkThem) {
    Build(23);
    Open();
    EXPECT_EQ(menu->pageMax, 2);
    EXPECT_EQ(menu->page, 1);
    ExpectPage(1, 12);
    EXPECT_EQ(pageText->text, "1/2页");

    menu->ChangeMiniGamePage(false);  // left on page 1: no change, refilled
    EXPECT_EQ(menu->page, 1);
    ExpectPage(1, 12);

    menu->ChangeMiniGamePage(true);
    EXPECT_EQ(menu->page, 2);
    ExpectPage(13, 23);  // slots 0 to 10, slot 11 hidden
    EXPECT_EQ(pageText->text, "2/2页");

    menu->ChangeMiniGamePage(true);  // right on the last page goes back one
    EXPECT_EQ(menu->page, 1);
    ExpectPage(1, 12);
    EXPECT_TRUE(Slot(11)->activeSelf());  // shown again on page 1

    menu->ChangeMiniGamePage(true);
    menu->ChangeMiniGamePage(false);
    EXPECT_EQ(menu->page, 1);
}

TEST_F(MiniGameChoiceTest, TwelveGamesMakeOnePageThatBothArrowsKeep) {
    Build(12);
    Open();
    EXPECT_EQ(menu->pageMax, 1);
    ExpectPage(1, 12);
    EXPECT_EQ(pageText->text, "1/1页");
    menu->ChangeMiniGamePage(true);
    EXPECT_EQ(menu->page, 1);
    menu->ChangeMiniGamePage(false);
    EXPECT_EQ(menu->page, 1);
    ExpectPage(1, 12);
}

TEST_F(MiniGameChoiceTest, ThePageIsKeptWhileHiddenAndEachOpeningRecountsThePages) {
    Build(12);
    Open();
    menuObject->SetActive(false);
    AddGame(13);
    menu->prefabInOrder.push_back(templates.back());
    menu->spriteInOrder.push_back(icons.back().get());
    menu->page = 2;  // as the arrow left it before the menu was hidden
    Open();
    EXPECT_EQ(menu->pageMax, 2);
    EXPECT_EQ(menu->page, 2);
    ExpectPage(13, 13);
    EXPECT_EQ(pageText->text, "2/2页");
}

TEST_F(MiniGameChoiceTest, ASlotStartsItsGameUnderTheGamePlaceKeepingItsActiveState) {
    Build(2);
    templates[1]->SetActive(false);
    Open();
    Slot(0)->GetComponent<MiniGameInf>()->StartGame();
    Slot(1)->GetComponent<MiniGameInf>()->StartGame();
    ASSERT_EQ(world.place->ChildCount(), 2u);
    EXPECT_EQ(world.place->Child(0)->name, "MiniGame1");
    EXPECT_TRUE(world.place->Child(0)->activeInHierarchy());
    EXPECT_EQ(world.place->Child(1)->name, "MiniGame2");
    EXPECT_FALSE(world.place->Child(1)->activeSelf());
}

TEST_F(MiniGameChoiceTest, MissingPiecesAreLoggedAndTheRestStillWorks) {
    Build(3);
    // A panel of only two slots, and a slot without its number widget.
    panel->GetScene().Destroy(Slot(11));
    for (int s = 10; s >= 2; --s) panel->GetScene().Destroy(Slot(s));
    panel->GetScene().FlushDestroyed();
    panel->GetScene().Destroy(Slot(1)->Child(2));
    panel->GetScene().FlushDestroyed();
    Open();
    EXPECT_EQ(Number(0), "1");
    EXPECT_EQ(Prefab(1), templates[1]);
    EXPECT_TRUE(world.log.Contains("has no slot 2; game 3 is not offered"));
    EXPECT_TRUE(world.log.Contains("has no number text on its child 2"));

    Slot(0)->GetComponent<MiniGameInf>()->thePrefab = nullptr;
    Slot(0)->GetComponent<MiniGameInf>()->StartGame();  // an empty slot starts nothing
    EXPECT_EQ(world.place->ChildCount(), 0u);
}

TEST_F(MiniGameChoiceTest, BackToMainHidesTheMenuAndEntersMain) {
    Build(1);
    Open();
    menu->BackToMain();
    EXPECT_FALSE(menuObject->activeSelf());
    EXPECT_EQ(world.manager->gameState, GameStates::Main);
}

}  // namespace
