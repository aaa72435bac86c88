// The shipped choice menu (content/ui/MiniGameChoiceUI.json) with all 23 games, paged by
// taps on its arrows: two pages, each game with its own icon and number in the order of
// the numbers (whatever the order of the files), and a tap on a game of page 2 starts it.
//
// The pack (tests/fixtures/packs/minigame-menu23) is a canvas with the menu and the place
// for games; the test writes in the menu, its slot, their pictures and 23 small templates
// MiniGame1 ... MiniGame23, whose files (and icons game_icon_1 ...) list in name order:
// 1, 10, 11, ..., 19, 2, 20, ..., 3, ..., 9.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../support/Files.h"
#include "../support/TestWorld.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "minigames/MiniGameChoiceCtrl.h"
#include "minigames/MiniGameInf.h"

using ViewCtrl::MiniGames::MiniGameChoiceCtrl;
using ViewCtrl::MiniGames::MiniGameInf;

namespace {

constexpr int kGames = 23;

std::map<std::string, std::string> MenuFiles() {
    const std::filesystem::path content = std::filesystem::path(BB_SOURCE_DIR) / "content";
    std::map<std::string, std::string> files;
    for (const char* file : {"ui/MiniGameChoiceUI.json", "parts/game_slot.json", "art/menu_bg.svg",
                             "art/button_green.svg", "art/slot_card.svg", "art/number_dot.svg",
                             "art/page_left.svg", "art/page_right.svg"})
        files[file] = Slurp(content / file);
    std::string icons = "[";
    for (int n = 1; n <= kGames; ++n) {
        const std::string name = "MiniGame" + std::to_string(n);
        files["templates/" + name + ".json"] =
            "{ \"name\": \"" + name +
            "\", \"position\": [960, 540], \"components\": [ { \"type\": \"UIRect\", \"width\": "
            "1920, \"height\": 1080 }, { \"type\": \"Image\", \"color\": \"#DFF5EC\" } ] }";
        icons += std::string(n > 1 ? ", " : "") + "{ \"name\": \"game_icon_" + std::to_string(n) +
                 "\", \"emoji\": \"🎮\", \"size\": 170 }";
    }
    files["sprites/icons.json"] = icons + "]";
    return files;
}

struct ChoiceMenuPages : ::testing::Test {
    PackVariant pack{"tests/fixtures/packs/minigame-menu23", MenuFiles()};
    TestWorld world{pack.Dir()};
    Engine::SceneObject* menuObject = nullptr;
    MiniGameChoiceCtrl* menu = nullptr;

    void SetUp() override {
        ASSERT_TRUE(world.Loaded());
        menuObject = world.Find("Canvas/MiniGameChoiceUI");
        ASSERT_NE(menuObject, nullptr);
        menu = menuObject->GetComponent<MiniGameChoiceCtrl>();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->prefabInOrder.size(), static_cast<std::size_t>(kGames));
        ASSERT_EQ(menu->prefabInOrder[1]->name,
                  "MiniGame10");  // the files' order is not the games'
        menuObject->SetActive(true);
        world.Frames(2);
    }
    Engine::SceneObject* Slot(int s) { return menu->miniGameChoicePanel->Child(s); }
    std::string PageText() {
        return world.Find("Canvas/MiniGameChoiceUI/页码")->GetComponent<Engine::Text>()->text;
    }
    void TapObject(const std::string& path) {
        Engine::SceneObject* o = world.Find("Canvas/MiniGameChoiceUI/" + path);
        ASSERT_NE(o, nullptr) << path;
        world.Tap(Engine::WidgetBoxOf(*o).Centre(), 2);
    }
    // The page shows games first..last in slots 0.., each with its own icon and number.
    void ExpectPage(int first, int last, const std::string& text) {
        EXPECT_EQ(PageText(), text);
        for (int s = 0; s < MiniGameChoiceCtrl::kSlotsPerPage; ++s) {
            const int game = first + s;
            SCOPED_TRACE("slot " + std::to_string(s));
            if (game > last) {
                EXPECT_FALSE(Slot(s)->activeSelf());
                continue;
            }
            ASSERT_TRUE(Slot(s)->activeSelf());
            EXPECT_EQ(Slot(s)->Child(2)->GetComponent<Engine::Text>()->text, std::to_string(game));
            Engine::Sprite* icon = Slot(s)->Child(0)->GetComponent<Engine::Image>()->sprite;
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->name, "game_icon_" + std::to_string(game));
            EXPECT_EQ(Slot(s)->GetComponent<MiniGameInf>()->thePrefab->name,
                      "MiniGame" + std::to_string(game));
        }
    }
};

TEST_F(ChoiceMenuPages, TheArrowsPageThroughAllTwentyThreeGamesBothWays) {
    EXPECT_EQ(menu->pageMax, 2);
    ExpectPage(1, 12, "1/2页");
    TapObject("左");  // on page 1: stays
    ExpectPage(1, 12, "1/2页");
    TapObject("右");
    ExpectPage(13, 23, "2/2页");
    TapObject("左");
    ExpectPage(1, 12, "1/2页");
    TapObject("右");
    TapObject("右");  // on the last page the right arrow goes back one
    ExpectPage(1, 12, "1/2页");
}

TEST_F(ChoiceMenuPages, AGameTappedOnPageTwoStartsAndTheMenuKeepsItsPage) {
    TapObject("右");
    ASSERT_EQ(PageText(), "2/2页");
    TapObject("Panel/Slot08");  // the eighth slot of page 2: game 20
    Engine::SceneObject* place = world.Find("Canvas/MiniGameUI");
    ASSERT_EQ(place->ChildCount(), 1u);
    EXPECT_EQ(place->Child(0)->name, "MiniGame20");
    EXPECT_TRUE(place->Child(0)->activeInHierarchy());

    // Back from the game, the menu opens again on the page it was left on.
    world.Scene().Destroy(place->Child(0));
    menuObject->SetActive(false);
    world.Frames(1);
    menuObject->SetActive(true);
    world.Frames(1);
    ExpectPage(13, 23, "2/2页");
}

}  // namespace
