// The mini-game choice menu: twelve games a page, the arrows' page arithmetic, the
// page text, starting a game in solo mode, and the way back to the main menu.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GamesPack.h"
#include "core/GameManager.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "minigames/MiniGameChoiceCtrl.h"
#include "minigames/MiniGameInf.h"

using System::GameStates;
using ViewCtrl::MiniGames::MiniGameChoiceCtrl;
using ViewCtrl::MiniGames::MiniGameInf;

namespace {

// Template file g01.json ... for the game `name`, in name order.
std::string TemplateFile(int n) {
    // The zero keeps name order equal to number order: 9 gives templates/g09.json and 10 gives
    // templates/g10.json. Unpadded, g10 would sort before g2. This holds up to 99 games.
    return std::string("templates/g") + (n < 10 ? "0" : "") + std::to_string(n) + ".json";
}
// Padded like the template files, so the icon of game n has the same two digits as its template.
std::string IconName(int n) {
    return std::string("icon") + (n < 10 ? "0" : "") + std::to_string(n);
}

// The menu pack with the templates `names` (the menu's list, in order) and an icon each.
std::map<std::string, std::string> GameFiles(const std::vector<std::string>& names,
                                             int hidden = 0) {
    // Maps a path inside the pack to that file's whole text. Build hands the map to PackVariant
    // together with the menu pack.
    std::map<std::string, std::string> files;
    std::string icons = "[";
    for (int n = 1; n <= static_cast<int>(names.size()); ++n) {
        // `n` counts from 1, so the default `hidden` of 0 matches no template and leaves all of
        // them active.
        files[TemplateFile(n)] = "{ \"name\": \"" + names[n - 1] + "\"" +
                                 (n == hidden ? ", \"active\": false" : "") + " }";
        // The comma goes in front of each entry but the first, which keeps the JSON array valid
        // for any count. With no names the file is just "[]".
        icons += std::string(n > 1 ? ", " : "") + "{ \"name\": \"" + IconName(n) +
                 "\", \"emoji\": \"🎮\" }";
    }
    files["sprites/icons.json"] = icons + "]";
    return files;
}
// Numbered(3) gives MiniGame1, MiniGame2, MiniGame3. The list is already in number order, so a
// game's number is also its 1-based place in the list, which ExpectPage relies on.
std::vector<std::string> Numbered(int games) {
    std::vector<std::string> names;
    for (int i = 1; i <= games; ++i) names.push_back("MiniGame" + std::to_string(i));
    return names;
}

// Tests call Build first, may then change the menu's lists or slots, and call Open last, since
// opening is what fills the page. `pack` is declared before `world` so that it is destroyed after
// it: the world is loaded from the pack's directory.
struct MiniGameChoiceTest : ::testing::Test {
    std::unique_ptr<PackVariant> pack;
    std::unique_ptr<MiniGameTest::MenuWorld> world;
    std::vector<Engine::Sprite*> icons;
    std::vector<Engine::SceneObject*> templates;
    Engine::SceneObject* menuObject = nullptr;
    Engine::SceneObject* panel = nullptr;
    MiniGameChoiceCtrl* menu = nullptr;
    Engine::Text* pageText = nullptr;

    // A menu over the templates `names`, hidden until Open().
    void Build(const std::vector<std::string>& names, int hidden = 0) {
        // The pack has to be made first, because the world loads from the directory it provides.
        pack = std::make_unique<PackVariant>(MiniGameTest::kMenuPack, GameFiles(names, hidden));
        world = std::make_unique<MiniGameTest::MenuWorld>(pack->Dir());
        menuObject = world->world.Find("MiniGameChoiceUI");
        menu = &world->world.On<MiniGameChoiceCtrl>("MiniGameChoiceUI");
        panel = world->world.Find("MiniGameChoiceUI/Panel");
        pageText = &world->world.On<Engine::Text>("MiniGameChoiceUI/Page");
        // These copies are taken before a test edits the menu's own lists, so they still hold an
        // entry that a test has popped and can put back.
        for (const Engine::ObjectRef& t : menu->prefabInOrder) templates.push_back(t.Get());
        for (Engine::Sprite* icon : menu->spriteInOrder) icons.push_back(icon);
        ASSERT_EQ(templates.size(), names.size());
        // The checks below look templates up by index, so the loaded order must be the order of
        // `names`. A mismatch stops here instead of showing up as a wrong slot later.
        for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(templates[i]->name, names[i]);
        ASSERT_EQ(icons.size(), names.size());
    }
    void Build(int games, int hidden = 0) { Build(Numbered(games), hidden); }
    void Open() { menuObject->SetActive(true); }
    Engine::SceneObject* Place() { return world->world.Find("MiniGameUI"); }

    // Slots are found by their position among the panel's children, counted from 0. Removing one
    // moves the later ones down.
    Engine::SceneObject* Slot(int s) { return panel->Child(s); }
    // Child 2 of a slot carries the number text and child 0 the icon image. Neither helper checks
    // for null, so don't call this one on a slot whose number widget was removed.
    std::string Number(int s) { return Slot(s)->Child(2)->GetComponent<Engine::Text>()->text; }
    Engine::Sprite* Icon(int s) { return Slot(s)->Child(0)->GetComponent<Engine::Image>()->sprite; }
    Engine::SceneObject* Prefab(int s) {
        return Slot(s)->GetComponent<MiniGameInf>()->thePrefab.Get();
    }

    // Page `page` shows games first..last (1-based) in slots 0.., and hides the rest.
    void ExpectPage(int first, int last) {
        // For ExpectPage(13, 23), slot 10 expects game 23, and slot 11 would be game 24, past the
        // last, so it must be hidden. The game number serves as both the text and the list index,
        // so this suits only lists made by Numbered.
        for (int s = 0; s < 12; ++s) {
            int game = first + s;
            SCOPED_TRACE("slot " + std::to_string(s));
            if (game > last) {
                EXPECT_FALSE(Slot(s)->activeSelf());
                continue;
            }
            EXPECT_TRUE(Slot(s)->activeSelf());
            EXPECT_EQ(Number(s), std::to_string(game));
            EXPECT_EQ(Icon(s), icons[game - 1]);
            EXPECT_EQ(Prefab(s), templates[game - 1]);
        }
    }
};

TEST_F(MiniGameChoiceTest, PageCountIsTheCeilingOfTheGamesOverTwelve) {
    struct Case {
        std::size_t games;
        float pages;
    };
    // The counts sit on both sides of each multiple of twelve: 12 games still fit one page and 13
    // need a second. No games means zero pages, not one.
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

    // The left arrow was tried only on page 1 above. Here it leaves page 2, where it has a page to
    // go back to.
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
    // Page 1 is also the last page here, and the step back that the right arrow makes there must
    // not lead to page 0.
    menu->ChangeMiniGamePage(true);
    EXPECT_EQ(menu->page, 1);
    menu->ChangeMiniGamePage(false);
    EXPECT_EQ(menu->page, 1);
    ExpectPage(1, 12);
}

TEST_F(MiniGameChoiceTest, ThePageIsKeptWhileHiddenAndEachOpeningRecountsThePages) {
    Build(13);
    // Both lists are shortened together, so that templates and icons still pair up by index.
    // `templates` and `icons` keep the thirteenth entry for later.
    menu->prefabInOrder.pop_back();  // twelve games at the first opening
    menu->spriteInOrder.pop_back();
    Open();
    EXPECT_EQ(menu->pageMax, 1);
    menuObject->SetActive(false);
    menu->prefabInOrder.push_back(templates.back());
    menu->spriteInOrder.push_back(icons.back());
    // Set directly, because with a single page counted at the first opening the arrows could not
    // reach page 2.
    menu->page = 2;  // as the arrow left it before the menu was hidden
    Open();
    EXPECT_EQ(menu->pageMax, 2);
    EXPECT_EQ(menu->page, 2);
    // Thirteen games leave only game 13 for page 2: slot 0 shows it and the other eleven slots are
    // hidden.
    ExpectPage(13, 13);
    EXPECT_EQ(pageText->text, "2/2页");
}

TEST_F(MiniGameChoiceTest, ASlotStartsItsGameUnderTheGamePlaceKeepingItsActiveState) {
    Build(2, 2);  // the second template is hidden
    Open();
    Slot(0)->GetComponent<MiniGameInf>()->StartGame();
    Slot(1)->GetComponent<MiniGameInf>()->StartGame();
    ASSERT_EQ(Place()->ChildCount(), 2u);
    EXPECT_EQ(Place()->Child(0)->name, "MiniGame1");
    EXPECT_TRUE(Place()->Child(0)->activeInHierarchy());
    EXPECT_EQ(Place()->Child(1)->name, "MiniGame2");
    // The second game is still created under the place, but with its own active flag off, as in
    // its template.
    EXPECT_FALSE(Place()->Child(1)->activeSelf());
}

TEST_F(MiniGameChoiceTest, MissingPiecesAreLoggedAndTheRestStillWorks) {
    Build(3);
    // A panel of only two slots, and a slot without its number widget.
    panel->GetScene().Destroy(Slot(11));
    // Going from the highest index down, a removal never shifts a slot that is still to be
    // removed. Slots 0 and 1 remain.
    for (int s = 10; s >= 2; --s) panel->GetScene().Destroy(Slot(s));
    panel->GetScene().FlushDestroyed();
    panel->GetScene().Destroy(Slot(1)->Child(2));
    // The removals must have taken effect before Open fills the slots.
    panel->GetScene().FlushDestroyed();
    Open();
    EXPECT_EQ(Number(0), "1");
    // Slot 1 lost its number widget but must still be given its game.
    EXPECT_EQ(Prefab(1), templates[1]);
    // Slots count from 0 and games from 1, so with two slots left the third game is the one
    // without a place.
    EXPECT_TRUE(world->log.Contains("has no slot 2; game 3 is not offered"));
    EXPECT_TRUE(world->log.Contains("has no number text on its child 2"));

    Slot(0)->GetComponent<MiniGameInf>()->thePrefab = nullptr;
    Slot(0)->GetComponent<MiniGameInf>()->StartGame();  // an empty slot starts nothing
    EXPECT_EQ(Place()->ChildCount(), 0u);
}

TEST(MiniGameNumber, IsTheNumberInTheClassName) {
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    // The digits must directly follow a leading "MiniGame", in that exact case, and reading stops
    // at the first other character: "MiniGame23_5Meal" gives 23. Zero does not count as a number,
    // so "MiniGame00" gives none.
    const Case cases[] = {{"MiniGame01Blood", 1},
                          {"MiniGame03Fluid", 3},
                          {"MiniGame10DeMetal", 10},
                          {"MiniGame23_5Meal", 23},
                          {"MiniGame7", 7},
                          {"MiniGameBase", std::nullopt},
                          {"MiniGame00", std::nullopt},
                          {"Minigame01", std::nullopt},
                          {"01MiniGame", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(MiniGameChoiceCtrl::NumberInName(c.name), c.number) << c.name;
}

TEST_F(MiniGameChoiceTest, EachSlotShowsItsGamesOwnNumberInNumberOrderAndNonGamesGetNone) {
    // Listed out of order, with a template that is no game and a place left empty.
    Build({"MiniGame11Bone", "MiniGame03Fluid", "Banner", "MiniGame10DeMetal"});
    // No icon is added for the empty place, which makes five templates against four icons, the
    // mismatch logged at the end.
    menu->prefabInOrder.push_back(nullptr);
    Open();
    EXPECT_EQ(menu->pageMax, 1);
    // Sorted by number, 3, 10 and 11 come from places 1, 3 and 0 of the list above. Sorting as
    // text would put "3" last.
    const struct {
        const char* number;
        int index;  // of the template and its icon
    } shown[] = {{"3", 1}, {"10", 3}, {"11", 0}};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(Slot(s)->activeSelf());
        EXPECT_EQ(Number(s), shown[s].number);
        EXPECT_EQ(Prefab(s), templates[shown[s].index]);
        EXPECT_EQ(Icon(s), icons[shown[s].index]);  // the icon goes with its game
    }
    for (int s = 3; s < 12; ++s) EXPECT_FALSE(Slot(s)->activeSelf()) << s;
    // Entries are counted from 0 in the menu's list as given, before sorting: Banner is entry 2
    // and the empty place entry 4.
    EXPECT_TRUE(world->log.Contains("prefabInOrder entry 2 (Banner) is no game"));
    EXPECT_TRUE(world->log.Contains("prefabInOrder entry 4 (no template) is no game"));
    EXPECT_TRUE(world->log.Contains("spriteInOrder has 4 icons for 5 templates"));
}

TEST_F(MiniGameChoiceTest, TwoTemplatesOfOneNumberAreReported) {
    Build({"MiniGame1", "MiniGame2", "MiniGame2Again"});
    Open();
    EXPECT_TRUE(world->log.Contains("two templates are game 2: MiniGame2 and MiniGame2Again"));
    // The clash is only reported. Both templates keep a slot, and both slots show "2".
    EXPECT_EQ(Number(1), "2");
    EXPECT_EQ(Number(2), "2");
}

TEST_F(MiniGameChoiceTest, BackToMainHidesTheMenuAndEntersMain) {
    Build(1);
    Open();
    menu->BackToMain();
    EXPECT_FALSE(menuObject->activeSelf());
    EXPECT_EQ(System::GameManager::Instance()->gameState, GameStates::Main);
}

}  // namespace
