// The anaesthesia equipment (17) and the two reports (18, 19), as shipped, each started
// from the choice menu of the mini-game test pack: every part's words, the report's
// steps, one end however many taps come, and the removal after the game's delay.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ShippedGamesPack.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/UIRect.h"
#include "minigames/MiniGame17Narcosis.h"
#include "minigames/MiniGame18ReportLive.h"
#include "minigames/MiniGame19ReportBone.h"

using ViewCtrl::MiniGames::MiniGame17Narcosis;
using ViewCtrl::MiniGames::MiniGame18ReportLive;
using ViewCtrl::MiniGames::MiniGame19ReportBone;

namespace {

// Where a child taps `object`.
Engine::Vec2 On(const Engine::SceneObject* object) {
    return Engine::WidgetBoxOf(*object).Centre();
}

// The interaction sounds play these clips.
constexpr const char* kRight = "点击";
constexpr const char* kSuccess = "胜利";

struct MiniGame17Test : ::testing::Test {
    // The order of these members matters: world is constructed first, so the game is already
    // running when the next initialiser asks it for the component.
    MiniGameTest::SoloGame world{"MiniGame17Narcosis"};
    MiniGame17Narcosis* game = world.Get<MiniGame17Narcosis>();
    Engine::SceneObject* drugButton = nullptr;

    // A fatal assertion in here keeps the test body from running, so the tests use game and
    // drugButton without checking them again. The log is cleared last, so sounds from the game's
    // start are not counted.
    void SetUp() override {
        ASSERT_NE(game, nullptr);
        drugButton = game->drugPoint.Get();
        ASSERT_NE(drugButton, nullptr);
        world.Frames(2);
        world.log.Clear();
    }
    // The bear is looked up directly under the game's root, every other part under "Parts". A
    // missing part is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    Engine::SceneObject* Part(const std::string& name) {
        std::string path = name == "小熊" ? name : "Parts/" + name;
        Engine::SceneObject* part = world.Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
};

TEST_F(MiniGame17Test, EveryPartTappedExplainsItselfWithTheRightSound) {
    ASSERT_FALSE(drugButton->activeSelf());
    std::size_t parts = 0;
    for (const auto& row : MiniGame17Narcosis::Replies().rows) {
        // The drug point is left to its own test: it brings out the button, which would break the
        // check below that the button stays hidden for each row.
        if (row.tool == MiniGame17Narcosis::kDrugPoint) continue;
        ++parts;
        SCOPED_TRACE(std::string(row.tool));
        // Cleared for each row, so the counts of one below belong to this tap alone.
        world.log.Clear();
        world.world.Tap(On(Part(std::string(row.tool))), 2);
        EXPECT_EQ(world.Hint(), row.hint);
        EXPECT_EQ(world.Played(kRight), 1);
        EXPECT_EQ(world.Sounds(), 1);
        EXPECT_FALSE(drugButton->activeSelf());  // only the drug point brings the button out
        EXPECT_FALSE(game->HasEnded());
    }
    // Counting the rows makes the test fail if the reply table loses a part; the loop alone would
    // still pass with fewer rows.
    EXPECT_EQ(parts, 7u);  // the catheter, the four monitors, the drip bag and the bear
}

TEST_F(MiniGame17Test, ANameOfNoPartOnlyPlaysTheSound) {
    // A real part is tapped first so that a known hint is showing; otherwise an unchanged hint
    // would prove little.
    world.world.Tap(On(Part("体温计")), 2);
    const std::string before = world.Hint();
    world.log.Clear();
    // Called directly, since there is no object of this name to tap.
    game->CheckPart("麻醉面罩");
    EXPECT_EQ(world.Hint(), before);
    EXPECT_EQ(world.Played(kRight), 1);
    EXPECT_FALSE(drugButton->activeSelf());
}

TEST_F(MiniGame17Test, TheDrugPointBringsOutTheButtonThatWinsOnce) {
    world.world.Tap(On(Part("给药点")), 2);
    EXPECT_EQ(world.Hint(), "你找到给药点啦，麻药就是从输液管导向小熊身体里！快点给药吧！");
    EXPECT_TRUE(drugButton->activeSelf());
    // Finding the point does not end the game; the win waits for the button.
    EXPECT_FALSE(world.win->activeSelf());
    world.log.Clear();

    world.world.Tap(On(drugButton), 1);
    EXPECT_TRUE(game->HasEnded());
    EXPECT_TRUE(world.win->activeSelf());
    EXPECT_EQ(world.Played(kSuccess), 1);
    const std::string won = world.Hint();

    // During the removal delay: taps on every part and on the button, and two buttons in
    // one frame, change nothing and end nothing again.
    for (const char* part : {"导尿管", "给药点", "小熊"}) world.world.Tap(On(Part(part)), 2);
    world.world.Tap(On(drugButton), 2);
    world.world.Frame([&] {
        drugButton->GetComponent<Engine::Button>()->Click();
        Part("药液包")->GetComponent<Engine::Button>()->Click();
    });
    // The log was last cleared before the winning tap, so these counts cover the win and
    // everything after it. A total of one means the later taps did not even play the ordinary tap
    // sound.
    EXPECT_EQ(world.Played(kSuccess), 1);
    EXPECT_EQ(world.Sounds(), 1);
    EXPECT_EQ(world.Hint(), won);
    // The win came in the release frame of the button's tap: 1 + 3 taps of 4 frames + 4 + 1.
    const int since = 1 + 12 + 4 + 1;
    // Of the two seconds, 18 frames have passed since the win. Running the rest less two stops
    // just short of the removal, and the four frames after it end two past it, so the delay is
    // pinned to within a few frames.
    world.Frames(TestClock::Seconds(2) - since - 2);
    EXPECT_NE(world.world.Find("Canvas/MiniGameUI/MiniGame17Narcosis"), nullptr);
    world.Frames(4);
    // Looked up again by its full path, because game and drugButton must not be used once the game
    // has been removed.
    EXPECT_EQ(world.world.Find("Canvas/MiniGameUI/MiniGame17Narcosis"), nullptr);
    EXPECT_EQ(System::GameManager::Instance()->gameState, System::GameStates::MiniGameChoice);
}

// The section is worked out from the text alone, so no game is started. The whole phrase has to
// occur: "去手术室" is part of both known to-dos, yet gives no section.
TEST(MiniGame17Section, ComesFromTheToDoShown) {
    struct Case {
        const char* task;
        std::optional<int> section;
    };
    const Case cases[] = {
        {"带着小熊去手术室", 24},
        {"去手术室直面痛痛虫", 51},
        {"现在：<color=#58E4FF>带着小熊去手术室</color>吧", 24},  // inside a longer to-do
        {"带着小熊去手术室，去手术室直面痛痛虫", 24},             // the first one counts
        {"去手术室", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiniGame17Narcosis::SectionForTask(c.task), c.section) << c.task;
}

// ---- the cell report

struct MiniGame18Test : ::testing::Test {
    MiniGameTest::SoloGame world{"MiniGame18ReportLive"};
    MiniGame18ReportLive* game = world.Get<MiniGame18ReportLive>();
    Engine::SceneObject* report = nullptr;

    void SetUp() override {
        ASSERT_NE(game, nullptr);
        report = world.Find("Report");
        ASSERT_NE(report, nullptr);
        world.Frames(2);
        world.log.Clear();
    }
    // Takes four frames: press, release and two more. The frame count in the removal test below
    // relies on this.
    void TapReport() { world.world.Tap(On(report), 2); }
};

TEST_F(MiniGame18Test, ThreeTapsMarkTheOddCellOpenTheCloseUpAndWin) {
    Engine::SceneObject* normal = game->normal.Get();
    Engine::SceneObject* cancer = game->cancer.Get();
    Engine::SceneObject* closeUp = game->cancerSpecial.Get();
    ASSERT_TRUE(normal && cancer && closeUp);
    EXPECT_EQ(game->reportState, "Normal");
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(cancer->activeSelf());
    EXPECT_FALSE(closeUp->activeSelf());

    // What must hold after each tap. The second and third taps share state, hint and sound, so
    // only won tells them apart: the success clip plays once for the close-up and again for the
    // win.
    struct Step {
        const char* state;
        const char* hint;
        const char* sound;
        bool cancer, closeUp, won;
    };
    const Step steps[] = {
        {"Cancer", "这个细胞的确不太对。", kRight, true, false, false},
        {"CancerSpecial", "我已经找到问题出在哪里了。", kSuccess, true, true, false},
        {"CancerSpecial", "我已经找到问题出在哪里了。", kSuccess, true, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state + std::string(s.won ? " won" : ""));
        world.log.Clear();
        TapReport();
        EXPECT_EQ(game->reportState, s.state);
        EXPECT_EQ(world.Hint(), s.hint);
        EXPECT_EQ(world.Played(s.sound), 1);
        EXPECT_EQ(world.Sounds(), 1);
        EXPECT_TRUE(normal->activeSelf());  // the report itself stays
        EXPECT_EQ(cancer->activeSelf(), s.cancer);
        EXPECT_EQ(closeUp->activeSelf(), s.closeUp);
        EXPECT_EQ(world.win->activeSelf(), s.won);
        EXPECT_EQ(game->HasEnded(), s.won);
    }
}

TEST_F(MiniGame18Test, AfterTheWinTapsDoNothingAndTheReportGoesAfterThreeSeconds) {
    for (int i = 0; i < 3; ++i) TapReport();
    ASSERT_TRUE(game->HasEnded());
    world.log.Clear();
    for (int i = 0; i < 4; ++i) TapReport();
    // Calls both handlers directly in a single frame, so the end is also tried without going
    // through the pointer.
    world.world.Frame([&] {
        game->ShowReport();
        game->GameLeave();
    });
    EXPECT_EQ(world.Sounds(), 0);
    // The win came in the release frame of the third tap: 2 + 4 taps of 4 frames + 1 since.
    const int since = 2 + 16 + 1;
    // 19 frames have passed since the win, so this stops two frames before the three seconds are
    // up; the four frames below go two past them.
    world.Frames(TestClock::Seconds(3) - since - 2);
    EXPECT_NE(world.world.Find("Canvas/MiniGameUI/MiniGame18ReportLive"), nullptr);
    world.Frames(4);
    EXPECT_EQ(world.world.Find("Canvas/MiniGameUI/MiniGame18ReportLive"), nullptr);
}

// ---- the bone report

TEST(MiniGame19Test, OneTapReadsTheReportAndWinsOnceAndTheGameGoesAfterThreeSeconds) {
    MiniGameTest::SoloGame world{"MiniGame19ReportBone"};
    auto* game = world.Get<MiniGame19ReportBone>();
    ASSERT_NE(game, nullptr);
    Engine::SceneObject* report = world.Find("Report");
    ASSERT_NE(report, nullptr);
    world.Frames(2);
    world.log.Clear();
    EXPECT_FALSE(world.win->activeSelf());

    // With no extra frames the tap ends on its release frame, the frame of the win, so the count
    // of frames since then starts at zero here.
    world.world.Tap(On(report), 0);
    EXPECT_EQ(world.Hint(), "好了，我已经知道该怎样对付痛痛虫了。");
    EXPECT_TRUE(world.win->activeSelf());
    EXPECT_EQ(world.Played(kSuccess), 1);
    EXPECT_TRUE(game->HasEnded());

    world.world.Tap(On(report), 0);
    world.world.Frame([&] {
        game->ShowReport();
        game->ShowReport();
    });
    // Counted from before the first tap: the second tap and the two direct calls added no sound to
    // the one of the win.
    EXPECT_EQ(world.Sounds(), 1);
    const int since = 2 + 1;  // the second tap and the frame of two taps
    world.Frames(TestClock::Seconds(3) - since - 2);
    EXPECT_NE(world.world.Find("Canvas/MiniGameUI/MiniGame19ReportBone"), nullptr);
    world.Frames(4);
    EXPECT_EQ(world.world.Find("Canvas/MiniGameUI/MiniGame19ReportBone"), nullptr);
}

}  // namespace
