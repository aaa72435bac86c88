// BadgeUIView and BadgeSet: the unlocked badges six to a page, the page counter, the
// left and right buttons, and the slots' pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "ui/BadgeSet.h"
#include "ui/BadgeUIView.h"

namespace {

// Badges and sprites are held through unique_ptr, so the raw pointers handed to the view and to
// the slots stay valid when these vectors grow. Objects and components belong to the scene.
struct BadgeUIViewTest : ::testing::Test {
    Engine::Scene scene;
    Engine::SceneObject* panel = nullptr;
    BadgeUIView* view = nullptr;
    Engine::Text* counter = nullptr;
    std::vector<Engine::Image*> images;
    std::vector<std::unique_ptr<Model::BadgeDataSo>> badges;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;

    void SetUp() override {
        panel = scene.CreateObject("BadgeUI");
        // The panel is closed before the view is added, so the counter, slots and badges are all
        // in place when a test opens it. Opening is what makes the view list the unlocked badges
        // and show page one.
        panel->SetActive(false);
        view = panel->AddComponent<BadgeUIView>();
        counter = scene.CreateObject("Page", panel)->AddComponent<Engine::Text>();
        view->page = counter;
        for (int i = 0; i < 6; ++i) AddSlot();
    }
    // Adds a slot to both lists in the same order, so images[i] is the picture of
    // view->allSlots[i] and Shown() reads the page from first slot to last.
    void AddSlot() {
        Engine::SceneObject* slot =
            scene.CreateObject("Slot" + std::to_string(images.size()), panel);
        images.push_back(slot->AddComponent<Engine::Image>());
        slot->AddComponent<BadgeSet>();
        view->allSlots.push_back(slot);
    }
    // `unlocked` badges, with a locked one after every second, in display order.
    void Badges(int unlocked) {
        // Index i runs over all badges and made over the unlocked ones, and every i with i % 3 ==
        // 2 is locked. For 7 unlocked the loop makes b0 to b9: 2, 5 and 8 are locked, and 0, 1, 3,
        // 4, 6, 7 and 9 are not. The expected picture names in the tests follow from this
        // numbering.
        for (int i = 0, made = 0; made < unlocked; ++i) {
            bool locked = i % 3 == 2;
            sprites.push_back(std::make_unique<Engine::Sprite>("pic" + std::to_string(i)));
            // Width and height differ from each other and from badge to badge, so a size check
            // notices a swapped side or the wrong picture.
            sprites.back()->width = 40 + i;
            sprites.back()->height = 50 + i;
            badges.push_back(std::make_unique<Model::BadgeDataSo>("b" + std::to_string(i)));
            badges.back()->badgeDefaultSet.badgeImg = sprites.back().get();
            badges.back()->badgeSaveData.isUnlock = !locked;
            view->allBadges.push_back(badges.back().get());
            made += !locked;
        }
    }
    // What the page shows: the picture names of the slots, "-" for a hidden slot.
    std::string Shown() const {
        std::string out;
        // A slot counts as hidden when its image is disabled or has no sprite. With 7 unlocked
        // badges the second page reads "2/2页 pic9 - - - - -".
        for (Engine::Image* image : images) {
            if (!out.empty()) out += ' ';
            out += image->enabled() && image->sprite ? image->sprite->name : "-";
        }
        return counter->text + " " + out;
    }
    // Calls the view's operation by its registered name with a text argument, so the test also
    // depends on ShowPageBadge being registered for the type.
    void Press(const std::string& button) {
        Engine::TypeOf<BadgeUIView>().FindOperation("ShowPageBadge")->call(view, button);
    }
};

// One row of the paging table; pages has one entry more than presses, because the page seen on
// opening comes first.
struct Paging {
    int unlocked;
    std::vector<std::string> presses;
    std::vector<std::string> pages;  // what is shown on opening, then after each press
};

TEST_F(BadgeUIViewTest, PagesOfSixWithTheLastPageAtCountDividedBySix) {
    const std::string hidden6 = "- - - - - -";
    // The last page index is the count divided by six, rounded down, and the counter shows it plus
    // one. So 7 badges give 7 / 6 = 1 and "1/2页", while exact multiples end on an empty page: 6
    // give two pages and 12 give three. LEFT on the first page, RIGHT on the last and an unknown
    // word such as IDLE leave the page as it was.
    const std::vector<Paging> cases = {
        {0, {"LEFT", "RIGHT"}, {"1/1页 " + hidden6, "1/1页 " + hidden6, "1/1页 " + hidden6}},
        {6,
         {"RIGHT", "RIGHT", "LEFT"},
         {"1/2页 pic0 pic1 pic3 pic4 pic6 pic7", "2/2页 " + hidden6, "2/2页 " + hidden6,
          "1/2页 pic0 pic1 pic3 pic4 pic6 pic7"}},
        {7,
         {"LEFT", "RIGHT", "IDLE"},
         {"1/2页 pic0 pic1 pic3 pic4 pic6 pic7", "1/2页 pic0 pic1 pic3 pic4 pic6 pic7",
          "2/2页 pic9 - - - - -", "2/2页 pic9 - - - - -"}},
        {12,
         {"RIGHT", "RIGHT", "RIGHT"},
         {"1/3页 pic0 pic1 pic3 pic4 pic6 pic7", "2/3页 pic9 pic10 pic12 pic13 pic15 pic16",
          "3/3页 " + hidden6, "3/3页 " + hidden6}},
        {13,
         {"RIGHT", "RIGHT", "RIGHT", "LEFT"},
         {"1/3页 pic0 pic1 pic3 pic4 pic6 pic7", "2/3页 pic9 pic10 pic12 pic13 pic15 pic16",
          "3/3页 pic18 - - - - -", "3/3页 pic18 - - - - -",
          "2/3页 pic9 pic10 pic12 pic13 pic15 pic16"}},
    };
    for (const Paging& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " unlocked");
        // Only the view's list is emptied; badges of earlier cases stay alive in the fixture.
        // Names start again at pic0 because Badges() counts from zero on each call.
        view->allBadges.clear();
        Badges(c.unlocked);
        panel->SetActive(true);
        // The view must have dropped the locked badges and those of the case before; if not, the
        // page checks below would mean little, so the test stops here.
        ASSERT_EQ(static_cast<int>(view->unlockBadges.size()), c.unlocked);
        EXPECT_EQ(view->badgeMaxPage, c.unlocked / 6);
        std::vector<std::string> pages{Shown()};
        for (const std::string& press : c.presses) {
            Press(press);
            pages.push_back(Shown());
        }
        EXPECT_EQ(pages, c.pages);
        // Closing the panel makes the next SetActive(true) a real opening, which lists the new
        // badges and goes back to page one.
        panel->SetActive(false);
    }
}

TEST_F(BadgeUIViewTest, ASlotShowsItsBadgeAtThePicturesOwnSize) {
    Badges(1);
    panel->SetActive(true);
    const Engine::Sprite* pic = badges[0]->badgeDefaultSet.badgeImg;
    EXPECT_EQ(images[0]->sprite, pic);
    auto* rect = images[0]->Object()->GetComponent<Engine::UIRect>();
    // The fixture adds no UIRect to the slots itself, so its presence is checked before its size
    // is read.
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->width, pic->width);
    EXPECT_EQ(rect->height, pic->height);
    EXPECT_EQ(images[0]->Object()->GetComponent<BadgeSet>()->theBadgeInf, badges[0].get());
    // With a single unlocked badge the second slot has nothing to show and must hold no badge.
    EXPECT_EQ(images[1]->Object()->GetComponent<BadgeSet>()->theBadgeInf, nullptr);
}

// Each slot names its badge under the picture, and a slot left empty on the last page
// names nothing (not the badge it held on the page before).
TEST_F(BadgeUIViewTest, ASlotNamesItsBadgeAndAnEmptySlotNothing) {
    std::vector<Engine::Text*> names;
    for (Engine::Image* image : images) {
        // The label is a child of the slot and is handed over through nameText; the other tests
        // leave that field unset, so a slot has to work without it.
        names.push_back(scene.CreateObject("名字", image->Object())->AddComponent<Engine::Text>());
        image->Object()->GetComponent<BadgeSet>()->nameText = names.back();
    }
    Badges(7);
    // Names follow the index among all badges, locked ones included, so the seventh unlocked badge
    // is 徽章9.
    for (std::size_t i = 0; i < badges.size(); ++i)
        badges[i]->badgeDefaultSet.badgeName = "徽章" + std::to_string(i);
    panel->SetActive(true);
    EXPECT_EQ(names[0]->text, "徽章0");
    EXPECT_EQ(names[2]->text, "徽章3");  // the third badge is locked
    Press("RIGHT");
    EXPECT_EQ(names[0]->text, "徽章9");
    EXPECT_EQ(names[1]->text, "");
}

TEST_F(BadgeUIViewTest, ReopeningStartsOnPageOneWithBadgesEarnedMeanwhile) {
    Badges(7);
    panel->SetActive(true);
    Press("RIGHT");
    // Index 2 is a locked badge. Unlocking it changes nothing on the open page, since the list is
    // built on opening; after reopening, pic2 takes its place in display order and pushes pic7 to
    // page two.
    badges[2]->badgeSaveData.isUnlock = true;  // earned while the panel is open
    EXPECT_EQ(Shown(), "2/2页 pic9 - - - - -");
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Shown(), "1/2页 pic0 pic1 pic2 pic3 pic4 pic6");
    EXPECT_EQ(view->unlockBadges.size(), 8u);
    // Listing again by hand never lists a badge twice.
    view->ShowBadges();
    EXPECT_EQ(view->unlockBadges.size(), 8u);
    // Eight badges still give 8 / 6 = 1, the index of the second page.
    EXPECT_EQ(view->badgeMaxPage, 1);
}

TEST_F(BadgeUIViewTest, MissingSlotsAreLoggedAndTheOthersFilled) {
    Badges(6);
    scene.Destroy(images[5]->Object());
    // Destroy alone may leave the object until the flush, so both run before the panel opens. The
    // image pointer is dropped as well, because Shown() would otherwise read a destroyed
    // component.
    scene.FlushDestroyed();
    images.pop_back();
    Engine::LogCapture log;
    panel->SetActive(true);
    // The page still spans six badges: pic7, which belongs to the missing sixth slot, is not moved
    // elsewhere, and the counter stays at two pages.
    EXPECT_EQ(Shown(), "1/2页 pic0 pic1 pic3 pic4 pic6");
    EXPECT_TRUE(log.Contains("no slot 5"));
}

}  // namespace
