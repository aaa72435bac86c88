// Tweens and the timeline, stepped at 1/60 s: targets are reached exactly on the
// frame their time is up.

#include "engine/Tween.h"

#include <gtest/gtest.h>

#include "engine/Binding.h"
#include "engine/RichText.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TimelinePlayer.h"
#include "engine/Utf8.h"

using namespace Engine;

namespace {

// Steps a scene frame by frame and checks on which frame moves, text reveals and timeline tracks
// change state. Tests start an effect on a scene object, call Frame a counted number of times and
// read the object back; completion callbacks are counted to show that they fire once. The timeline
// fixture builds on the same scene and adds one player driving two objects with overlapping
// windows.
struct PresentTween : ::testing::Test {
    Scene scene;
    // Sixty float steps of 1/60 need not add up to exactly 1, yet the tests expect one-second
    // effects to end on frame 60, so rounding must not delay the end by a frame.
    void Frame() { scene.Step(1.0f / 60); }
};

TEST_F(PresentTween, MoveLandsExactlyOnTheFrameItsTimeIsUp) {
    SceneObject* cell = scene.CreateObject("cell");
    cell->localPosition = {10, 20, 0};
    Tween* t = Tween::Move(cell, {70, -40, 0}, 1.0f);
    int done = 0;
    t->completed.Add([&] { ++done; });
    for (int frame = 1; frame < 60; ++frame) {
        Frame();
        ASSERT_TRUE(t->IsPlaying()) << frame;
        ASSERT_NE(cell->WorldPosition(), (Vec3{70, -40, 0})) << frame;
    }
    Frame();  // 60 frames: one second
    EXPECT_FALSE(t->IsPlaying());
    // Compared exactly, not with a tolerance: the last step has to leave the target itself, not an
    // interpolated value close to it.
    EXPECT_EQ(cell->WorldPosition(), (Vec3{70, -40, 0}));
    EXPECT_EQ(done, 1);
}

TEST_F(PresentTween, MoveIsLinearInWorldSpace) {
    SceneObject* parent = scene.CreateObject("parent");
    parent->localPosition = {100, 0, 0};
    SceneObject* cell = scene.CreateObject("cell", parent);
    // The cell starts at world (100, 0), so only y should change: 15 of 30 frames give 60 / 2 =
    // 30. Were the target taken as local, x would drift towards 100.
    Tween::Move(cell, {100, 60, 0}, 0.5f);
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_NEAR(cell->WorldPosition().y, 30, 1e-3);
    EXPECT_NEAR(cell->localPosition.x, 0, 1e-3);
}

TEST_F(PresentTween, ANewMoveReplacesTheRunningOne) {
    SceneObject* cell = scene.CreateObject("cell");
    Tween* first = Tween::Move(cell, {100, 0, 0}, 1);
    Frame();
    Tween* second = Tween::Move(cell, {0, 100, 0}, 1);
    // The object's tween is reused, so the old pointer now controls the new move. That move gets
    // its own full second, counted from this call.
    EXPECT_EQ(first, second);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(cell->WorldPosition(), (Vec3{0, 100, 0}));
}

TEST_F(PresentTween, CompleteJumpsAndKillStops) {
    SceneObject* a = scene.CreateObject("a");
    Tween* t = Tween::Move(a, {8, 8, 0}, 2);
    int done = 0;
    t->completed.Add([&] { ++done; });
    Frame();
    t->Complete();
    EXPECT_EQ(a->WorldPosition(), (Vec3{8, 8, 0}));
    t->Complete();  // already done
    EXPECT_EQ(done, 1);

    Tween::Move(a, {0, 0, 0}, 1);
    for (int i = 0; i < 30; ++i) Frame();
    // t also controls the second move, because a new Move on the same object returns the same
    // tween. Killing it halfway leaves the object where it is and does not raise completed.
    t->Kill();
    Vec3 stopped = a->WorldPosition();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(a->WorldPosition(), stopped);
    EXPECT_EQ(done, 1);
}

TEST_F(PresentTween, RevealTypesInOverItsTimeWithWholeTags) {
    Text* hint = scene.CreateObject("hint")->AddComponent<Text>();
    hint->text = "旧的提示文字";  // six old characters
    std::string target = "<color=red>小</color>熊";
    Tween::Reveal(hint, target, 1.0f);
    EXPECT_EQ(hint->text, "旧的提示文字");
    std::vector<std::pair<int, std::string>> changes;
    std::string last = hint->text;
    for (int frame = 1; frame <= 70; ++frame) {
        Frame();
        // The assignment inside the call updates last and stores the new text at once, so only
        // frames that change something are recorded. Two visible characters in 1 s give one each
        // 30 frames: the first replaces 旧, the second drops the five old characters still showing.
        // Running to frame 70 shows that nothing changes afterwards.
        if (hint->text != last) changes.emplace_back(frame, last = hint->text);
    }
    // Half the time per character: the new one replaces an old one at 0.5 s, the last at 1 s.
    EXPECT_EQ(changes,
              (std::vector<std::pair<int, std::string>>{{30, "<color=red>小</color>的提示文字"},
                                                        {60, "<color=red>小</color>熊"}}));
}

TEST_F(PresentTween, RevealPrefixesAreAlwaysBalanced) {
    Text* line = scene.CreateObject("line")->AddComponent<Text>();
    std::string target =
        "<color=#58E4FF>[</color><color=#58E4FF>注</color><color=#58E4FF>射</"
        "color>真<color=red>勇</color>敢";
    // Six visible characters over 30 frames come in one by one, so the loop sees many partial
    // strings, and its 40 frames run past the end.
    Tween::Reveal(line, target, 0.5f);
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        // Reading back what is shown never finds a tag shown as text.
        EXPECT_EQ(RichText::Strip(line->text).find('<'), std::string::npos) << line->text;
    }
    EXPECT_EQ(line->text, target);
}

struct TimelineFixture : PresentTween {
    TimelinePlayer* bell = nullptr;
    SceneObject* swing = nullptr;
    SceneObject* glow = nullptr;
    int ends = 0;
    void SetUp() override {
        bell = scene.CreateObject("bell")->AddComponent<TimelinePlayer>();
        swing = scene.CreateObject("swing");
        glow = scene.CreateObject("glow");
        swing->SetActive(false);
        bell->duration = 1;
        // Each track is an object with its start and end in seconds. swing begins inactive and
        // glow active, the opposite of what time 0 asks for, so Play has to change both.
        bell->tracks = {{swing, 0, 0.5f}, {glow, 0.25f, 1}};
        bell->ended.Add([&] { ++ends; });
    }
};
using PresentTimeline = TimelineFixture;

TEST_F(PresentTimeline, TracksAreActiveOnlyInsideTheirWindows) {
    bell->Play();
    EXPECT_TRUE(bell->IsPlaying());
    EXPECT_TRUE(swing->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    std::vector<int> swingOn, glowOn;
    for (int frame = 1; frame <= 60; ++frame) {
        Frame();
        if (swing->activeSelf()) swingOn.push_back(frame);
        if (glow->activeSelf()) glowOn.push_back(frame);
    }
    // 0.5 s is frame 30, 0.25 s frame 15, 1 s frame 60.
    EXPECT_EQ(swingOn.front(), 1);
    // A window includes its start but not its end: swing is already off on frame 30, while glow is
    // on from frame 15.
    EXPECT_EQ(swingOn.back(), 29);
    EXPECT_EQ(glowOn.front(), 15);
    EXPECT_EQ(glowOn.back(), 59);
    EXPECT_FALSE(bell->IsPlaying());
    EXPECT_EQ(ends, 1);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(ends, 1);
}

TEST_F(PresentTimeline, StopLeavesObjectsAndPlayRestarts) {
    bell->Play();
    for (int i = 0; i < 20; ++i) Frame();
    bell->Stop();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_TRUE(swing->activeSelf());
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(ends, 0);
    bell->Play();
    // Frame 20 lay inside both windows, so finding glow off shows that Play went back to time 0
    // instead of resuming.
    EXPECT_FALSE(glow->activeSelf());
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(ends, 1);
}

TEST_F(PresentTimeline, ADisabledPlayerWaits) {
    bell->Play();
    bell->SetEnabled(false);
    for (int i = 0; i < 90; ++i) Frame();
    // After 90 disabled frames the 1 s timeline has not ended, but a single enabled frame ends it.
    // Time spent disabled therefore counts; only the reaction to it is held back.
    EXPECT_TRUE(bell->IsPlaying());
    bell->SetEnabled(true);
    Frame();
    EXPECT_FALSE(bell->IsPlaying());
    EXPECT_EQ(ends, 1);
}

}  // namespace
