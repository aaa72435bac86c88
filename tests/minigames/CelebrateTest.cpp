// The closing celebration (game 20), as shipped, started from the choice menu of the
// mini-game test pack: the greetings one press each, the bell one ring each, the photo
// and the thanks, and the ending screen's press back to the menu; and the name the texts
// call the child by.

#include <gtest/gtest.h>

#include <string>

#include "ShippedGamesPack.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/UIRect.h"
#include "minigames/MiniGame20Celebrate.h"

using ViewCtrl::MiniGames::MiniGame20Celebrate;

namespace {

// The point the tests tap for an object: the middle of its widget box as laid out at the time of
// the call.
Engine::Vec2 On(const Engine::SceneObject* object) {
    return Engine::WidgetBoxOf(*object).Centre();
}

// Each row goes through both steps: ChildCalled first turns the raw name into what the child is
// called, then WithName puts that into the text. So " 乐乐 " loses its outer blanks, a name of plain
// and ideographic spaces counts as none, both marks in "{名字}和{名字}" are filled, and a text without
// a whole mark comes back unchanged.
TEST(CelebrateName, TheChildIsCalledByTheNameGivenOrAsChild) {
    struct Case {
        const char* name;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"乐乐", "{名字}，谢谢你！", "乐乐，谢谢你！"},
        {"", "{名字}，谢谢你！", "小朋友，谢谢你！"},          // no name asked yet
        {"小朋友", "谢谢你，{名字}！", "谢谢你，小朋友！"},    // 叫我小朋友
        {" \u3000 ", "谢谢你，{名字}！", "谢谢你，小朋友！"},  // blanks only
        {" 乐乐 ", "祝{名字}和小熊都健健康康！", "祝乐乐和小熊都健健康康！"},
        {"Tom", "{名字}和{名字}", "Tom和Tom"},
        {"乐乐", "没有名字的话。", "没有名字的话。"},
        {"乐乐", "{名字", "{名字"},  // half a mark is text
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiniGame20Celebrate::WithName(c.text, MiniGame20Celebrate::ChildCalled(c.name)),
                  c.shown)
            << "name \"" << c.name << "\", text " << c.text;
}

// Members are built in the order declared, so world has to stand before game, whose initialiser
// looks the component up in it. Once a test has left the game, it asks only Running() and the
// world, because game, bell and leave point into what was running.
struct MiniGame20Test : ::testing::Test {
    MiniGameTest::SoloGame world{"MiniGame20Celebrate"};
    MiniGame20Celebrate* game = world.Get<MiniGame20Celebrate>();
    Engine::SceneObject* bell = nullptr;
    Engine::SceneObject* leave = nullptr;  // the ending's line "点一下屏幕…"
    Engine::Vec2 anywhere;                 // where nothing is to be tapped: the hint line

    void SetUp() override {
        ASSERT_NE(game, nullptr);
        bell = world.Find("Bell");
        leave = world.Find("Thanks/TapToLeave");
        ASSERT_TRUE(bell && leave);
        anywhere = On(world.hint->Object());
        // Three greetings at least, so that two presses still leave the game greeting, as the back
        // button test needs; two words at least, so that a single ring does not end the game. The
        // pictures are read with the greeting's index, hence the equal sizes.
        ASSERT_GE(game->hintContent.size(), 3u);
        ASSERT_EQ(game->hintContent.size(), game->hintRoles.size());
        ASSERT_GE(game->wordContent.size(), 2u);
        // Lets the game start up before the log is emptied, so the sound counts in the tests begin
        // at zero.
        world.Frames(2);
        world.log.Clear();
    }
    // Looked up afresh on each call; nullptr is how the tests see that the game has been left.
    Engine::SceneObject* Running() {
        return world.world.Find("Canvas/MiniGameUI/MiniGame20Celebrate");
    }
    // The fixture gives no name, so the expected text uses the fallback 小朋友.
    std::string Greeting(std::size_t k) {
        return MiniGame20Celebrate::WithName(game->hintContent[k], "小朋友");
    }
    // Every greeting, the last one by a press on the bell.
    void Greet() {
        // With three greetings this taps the hint line twice and leaves the third to the bell.
        // Writing k + 1 < size, not k < size - 1, keeps the unsigned count from wrapping when the
        // list is empty.
        for (std::size_t k = 0; k + 1 < game->hintContent.size(); ++k) world.world.Tap(anywhere, 2);
        world.world.Tap(On(bell), 2);
    }
    // Call after Greet(): until the greetings are through, a tap on the bell counts as a greeting
    // and rings nothing.
    void RingAll() {
        for (std::size_t k = 0; k < game->wordContent.size(); ++k) world.world.Tap(On(bell), 2);
    }
};

TEST_F(MiniGame20Test, EachPressShowsTheNextGreetingWithItsSpeakerAndBellTapsWaitForTheEnd) {
    const std::size_t greetings = game->hintContent.size();
    for (std::size_t k = 0; k < greetings; ++k) {
        SCOPED_TRACE("greeting " + std::to_string(k));
        // Read before the press, so it must still hold ahead of the last greeting; that last press
        // is what moves the state on to 敲钟.
        EXPECT_EQ(game->celebrateState, "问候");
        // Every other press is on the bell: it greets, and the bell does not ring.
        world.world.Tap(k % 2 ? On(bell) : anywhere, 2);
        EXPECT_EQ(world.Hint(), Greeting(k));
        Engine::Image* role = game->hintRole.Get();
        ASSERT_NE(role, nullptr);
        EXPECT_EQ(role->sprite, game->hintRoles[k]);
        const Engine::WidgetBox box = Engine::WidgetBoxOf(*role->Object());
        // The picture's box takes the size of each speaker's own sprite, so speakers of different
        // sizes are not stretched into one frame.
        EXPECT_FLOAT_EQ(box.rect.w, static_cast<float>(game->hintRoles[k]->width));
        EXPECT_FLOAT_EQ(box.rect.h, static_cast<float>(game->hintRoles[k]->height));
        EXPECT_EQ(game->Rung(), 0);
        EXPECT_EQ(world.Played("钟声"), 0);
    }
    EXPECT_EQ(game->Greeted(), static_cast<int>(greetings));
    EXPECT_EQ(game->celebrateState, "敲钟");
    world.Frames(30);
    EXPECT_EQ(world.Hint(), Greeting(greetings - 1));  // the last greeting stays to be read
}

TEST_F(MiniGame20Test, TheBellRingsAWordEachThenThePhotoAndThanksStay) {
    Greet();
    ASSERT_EQ(game->celebrateState, "敲钟");
    Engine::TimelinePlayer* swing = game->bell.Get();
    ASSERT_NE(swing, nullptr);
    const std::size_t words = game->wordContent.size();
    for (std::size_t k = 0; k < words; ++k) {
        SCOPED_TRACE("word " + std::to_string(k));
        // Emptied for every ring, so the counts below are per ring: one sound in all, and it is
        // the bell's.
        world.log.Clear();
        world.world.Tap(On(bell), 0);
        EXPECT_EQ(world.Hint(), MiniGame20Celebrate::WithName(game->wordContent[k], "小朋友"));
        EXPECT_EQ(world.Played("钟声"), 1);
        EXPECT_EQ(world.Sounds(), 1);
        EXPECT_TRUE(swing->IsPlaying());
        // The last word ends the game in the same press: with two words the state is 敲钟 after the
        // first ring and 结束 after the second.
        EXPECT_EQ(game->celebrateState, k + 1 < words ? "敲钟" : "结束");
        world.Frames(2);
    }
    world.Frames(1);
    Engine::SceneObject* photo = game->photo.Get();
    Engine::SceneObject* thanks = game->thanks.Get();
    EXPECT_TRUE(photo->activeSelf());
    EXPECT_TRUE(thanks->activeSelf());
    EXPECT_EQ(thanks->Find("Words")->GetComponent<Engine::Text>()->text, "谢谢你，小朋友！");
    // More rings and presses change nothing; something outside may hide the photo, and
    // the next frame shows it again.
    world.log.Clear();
    // Called directly and not by taps, so the finished state itself has to ignore them, whatever a
    // pointer could still reach.
    game->KnockTheBell();
    game->NextHint();
    game->NextWord();
    photo->SetActive(false);
    world.Frames(1);
    EXPECT_TRUE(photo->activeSelf());
    EXPECT_EQ(world.Sounds(), 0);
    EXPECT_EQ(game->Rung(), static_cast<int>(words));
}

TEST_F(MiniGame20Test, TheEndingTakesAPressOnceItsLineIsUpAndTheMenuIsThereAgain) {
    Greet();
    RingAll();
    ASSERT_EQ(game->celebrateState, "结束");
    world.log.Clear();
    // Quick presses while the photo comes: the ending is not up yet.
    world.world.Tap(anywhere, 2);
    world.world.Tap(On(bell), 2);
    EXPECT_NE(Running(), nullptr);
    EXPECT_FALSE(leave->activeSelf());
    world.Frames(TestClock::Seconds(2));
    ASSERT_TRUE(leave->activeSelf());
    EXPECT_NE(Running(), nullptr);
    world.world.Tap(anywhere, 1);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(System::GameManager::Instance()->gameState, System::GameStates::MiniGameChoice);
    EXPECT_TRUE(world.world.Find("Canvas/MiniGameChoiceUI")->activeSelf());
    EXPECT_FALSE(world.world.Find("Canvas/MainUI")->activeSelf());
    // Counted since the log was cleared above, so the tap on the bell during the ending made no
    // sound.
    EXPECT_EQ(world.Played("钟声"), 0);
}

TEST_F(MiniGame20Test, TheBackButtonLeavesAtAnyTimeInSoloMode) {
    Engine::SceneObject* back = world.Find("Back");
    ASSERT_TRUE(back->activeSelf());
    world.world.Tap(anywhere, 2);
    world.world.Tap(On(bell), 2);
    world.world.Tap(On(back), 1);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(System::GameManager::Instance()->gameState, System::GameStates::MiniGameChoice);
    EXPECT_FALSE(world.world.Find("Canvas/MainUI")->activeSelf());
}

TEST_F(MiniGame20Test, TheBellAndTheBackButtonInOneFrameLeaveOnceAndTheMenuIsBack) {
    Greet();
    // Both clicks land within one frame, the bell's first: its sound still plays once, and the
    // game is gone when the frame is over.
    world.world.Frame([&] {
        bell->GetComponent<Engine::Button>()->Click();
        world.Find("Back")->GetComponent<Engine::Button>()->Click();
    });
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(world.Played("钟声"), 1);
    // Runs on well past the exit, so that anything the ring had left pending would show up as a
    // changed state or screen.
    world.Frames(TestClock::Seconds(3));
    EXPECT_EQ(System::GameManager::Instance()->gameState, System::GameStates::MiniGameChoice);
    EXPECT_TRUE(world.world.Find("Canvas/MiniGameChoiceUI")->activeSelf());
    EXPECT_FALSE(world.world.Find("Canvas/MainUI")->activeSelf());
}

TEST_F(MiniGame20Test, WithoutGreetingsOrWordsThePressesGoStraightOn) {
    // Emptied after SetUp, whose size checks would fail otherwise. The first press then finds no
    // greeting and moves to 敲钟 with the hint untouched; the first ring still sounds, finds no word
    // and goes to the ending.
    game->hintContent.clear();
    game->hintRoles.clear();
    game->wordContent.clear();
    const std::string before = world.Hint();
    world.world.Tap(anywhere, 2);
    EXPECT_EQ(game->celebrateState, "敲钟");
    EXPECT_EQ(world.Hint(), before);
    world.world.Tap(On(bell), 2);
    EXPECT_EQ(game->celebrateState, "结束");
    EXPECT_EQ(world.Played("钟声"), 1);
    EXPECT_TRUE(game->photo->activeSelf());
}

TEST_F(MiniGame20Test, AGreetingWithoutItsPictureKeepsTheLastSpeaker) {
    // Keeps the picture of greeting 0 while all the greetings stay, so the second press, index 1,
    // has a text but no picture. The text must still change, and the log names the greeting by its
    // index from zero.
    game->hintRoles.resize(1);
    world.world.Tap(anywhere, 2);
    Engine::Sprite* first = game->hintRole->sprite;
    EXPECT_EQ(first, game->hintRoles[0]);
    world.world.Tap(anywhere, 2);
    EXPECT_EQ(world.Hint(), Greeting(1));
    EXPECT_EQ(game->hintRole->sprite, first);
    EXPECT_TRUE(world.log.Contains("greeting 1 has no speaker's picture"));
}

}  // namespace
