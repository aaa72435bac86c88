// Replays: reading the commands and the input each frame gets.

#include <gtest/gtest.h>

#include <optional>

#include "app/Replay.h"
#include "engine/Clock.h"
#include "engine/Input.h"

using App::ParseReplay;
using App::ReplayPlayer;
using Engine::Input;

TEST(Replay, ReportsEveryBadLineWithItsNumber) {
    std::vector<std::string> errors;
    auto steps = ParseReplay(
        "wait 2\n# a comment\n\nwait -1\ntap 10\nfly 1 2\nkey\nscreenshot a.png # trailing\n",
        errors);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].rfind("line 4:", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("line 5:", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2].rfind("line 6: unknown command \"fly\"", 0), 0u) << errors[2];
    EXPECT_EQ(errors[3].rfind("line 7:", 0), 0u) << errors[3];
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].text, "a.png");
}

TEST(Replay, PlaysOneFrameAtATime) {
    std::vector<std::string> errors;
    ReplayPlayer player(ParseReplay(
        "wait 2\ntap 100 200\npress 5 6\nmove 50 60\nrelease\nkey A\nwait 0\nscreenshot s.png\n",
        errors));
    ASSERT_TRUE(errors.empty());
    std::vector<std::string> shots;
    auto shoot = [&](const std::string& file, int) { shots.push_back(file); };
    struct Frame {
        bool down, held, up;
        float x, y;
        bool keyA;
    };
    // What each frame sees, as the platform clears the edges before the replay feeds it.
    const Frame frames[] = {
        {false, false, false, 0, 0, false},     // wait
        {false, false, false, 0, 0, false},     // wait
        {true, true, false, 100, 200, false},   // tap: press
        {false, false, true, 100, 200, false},  // tap: release
        {true, true, false, 5, 6, false},       // press
        {false, true, false, 50, 60, false},    // move while held
        {false, false, true, 50, 60, false},    // release where it is
        {false, false, false, 50, 60, true},    // key A for one frame
    };
    Input::Reset();
    for (const Frame& f : frames) {
        Input::BeginFrame();
        ASSERT_TRUE(player.BeginFrame(shoot));
        EXPECT_EQ(Input::PointerDown(), f.down);
        EXPECT_EQ(Input::PointerHeld(), f.held);
        EXPECT_EQ(Input::PointerUp(), f.up);
        EXPECT_EQ(Input::PointerPosition(), (Engine::Vec2{f.x, f.y}));
        EXPECT_EQ(Input::KeyDown("A"), f.keyA);
    }
    Input::BeginFrame();
    EXPECT_FALSE(player.BeginFrame(shoot));  // ends, after the last screenshot
    EXPECT_FALSE(Input::KeyHeld("A"));
    EXPECT_EQ(shots, (std::vector<std::string>{"s.png"}));
}

TEST(Replay, TypesTheRestOfTheLineInOneFrame) {
    std::vector<std::string> errors;
    ReplayPlayer player(ParseReplay("type  小 明  \ntype\nwait 1\n", errors));
    ASSERT_EQ(errors.size(), 1u);  // "type" with nothing to type
    EXPECT_EQ(errors[0].rfind("line 2:", 0), 0u) << errors[0];
    auto shoot = [](const std::string&, int) {};
    Input::Reset();
    Input::BeginFrame();
    ASSERT_TRUE(player.BeginFrame(shoot));
    EXPECT_EQ(Input::TypedText(), "小 明");  // inner spaces kept, the ends trimmed
    Input::BeginFrame();
    ASSERT_TRUE(player.BeginFrame(shoot));
    EXPECT_EQ(Input::TypedText(), "");
}

TEST(Replay, KnowsWhenTheComingFrameIsOneAScreenshotKeeps) {
    std::vector<std::string> errors;
    ReplayPlayer player(ParseReplay(
        "wait 2\nwait 0\nscreenshot a.png\ntap 1 1\nscreenshot b.png\nwait 1\n", errors));
    ASSERT_TRUE(errors.empty());
    auto shoot = [](const std::string&, int) {};
    // After each frame: is a screenshot taken before the next one?
    const bool expected[] = {false, true, false, true, false};  // wait, wait, tap, tap, wait
    for (bool comes : expected) {
        Input::BeginFrame();
        ASSERT_TRUE(player.BeginFrame(shoot));
        EXPECT_EQ(player.ScreenshotComesNext(), comes);
    }
}

TEST(Replay, TapOnNamesOneObjectAndTapsWhereTheSceneShowsIt) {
    std::vector<std::string> errors;
    auto steps =
        ParseReplay("tap-on Canvas/MiniGameUI/Game/Mask/细胞1-2\ntap-on\ntap-on a b\n", errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("line 2: \"tap-on\" needs the path of one object", 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[1].rfind("line 3:", 0), 0u) << errors[1];
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].text, "Canvas/MiniGameUI/Game/Mask/细胞1-2");

    // The place is asked for when the tap begins; a path the scene does not show is left
    // out, takes no frame and is reported.
    ReplayPlayer player(ParseReplay("tap-on Moving\ntap-on Gone\nwait 1\n", errors));
    float x = 10;
    player.SetLocate([&](const std::string& path) -> std::optional<Engine::Vec2> {
        if (path != "Moving") return std::nullopt;
        return Engine::Vec2{x, 20};
    });
    auto noShots = [](const std::string&, int) {};
    Input::Reset();
    x = 30;
    Input::BeginFrame();
    ASSERT_TRUE(player.BeginFrame(noShots));
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 30);
    x = 40;  // it moves on; the finger lifts where it went down
    Input::BeginFrame();
    ASSERT_TRUE(player.BeginFrame(noShots));
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 30);
    Input::BeginFrame();
    ASSERT_TRUE(player.BeginFrame(noShots));  // the wait: "Gone" took no frame
    EXPECT_FALSE(Input::PointerDown());
    ASSERT_EQ(player.Missed().size(), 1u);
    EXPECT_EQ(player.Missed()[0], "line 2: no shown Gone to tap on");
    Input::BeginFrame();
    EXPECT_FALSE(player.BeginFrame(noShots));
    Input::Reset();
}

// A seed takes no frame and makes the draws after it those of that seed, wherever the
// random numbers stood before: a route of the walk replays what the walk drew.
TEST(Replay, SeedTakesNoFrameAndRepeatsTheDraws) {
    std::vector<std::string> errors;
    ParseReplay("seed\nseed -2\nseed x\n", errors);
    ASSERT_EQ(errors.size(), 3u);
    for (const std::string& e : errors) EXPECT_NE(e.find("\"seed\" needs"), std::string::npos) << e;

    auto drawsAfter = [](int before) {
        for (int i = 0; i < before; ++i) Engine::Random::Range(0, 1000);
        std::vector<std::string> none;
        ReplayPlayer player(ParseReplay("seed 6\n", none));
        EXPECT_FALSE(player.BeginFrame([](const std::string&, int) {})) << "no frame is run";
        std::vector<int> draws;
        for (int i = 0; i < 5; ++i) draws.push_back(Engine::Random::Range(0, 1000));
        return draws;
    };
    EXPECT_EQ(drawsAfter(0), drawsAfter(7));
}
