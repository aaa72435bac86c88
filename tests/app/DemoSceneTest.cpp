// The game program end to end: the demo pack in a headless run, as a child would see it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "../engine/sdl/SdlTestCanvas.h"
#include "content/ContentPack.h"
#include "engine/DrawScene.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = BB_GAME_BINARY;
const std::string kSource = BB_SOURCE_DIR;

struct GameRun {
    int status;
    std::string output;
};

GameRun RunGame(const std::string& args) {
    std::string command = kGame + " " + args + " 2>&1";
    GameRun run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() / ("bb-app-" + std::to_string(::getpid()) + "-" + name);
}

bool IsRed(SdlTest::Rgb c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}
bool IsCyan(SdlTest::Rgb c) {
    return c.r < 130 && c.g > 200 && c.b > 230;
}
bool IsBearBrown(SdlTest::Rgb c) {
    return c.r > 120 && c.r < 200 && c.g > 60 && c.g < 120 && c.b < 80;
}

}  // namespace

TEST(DemoScene, HeadlessRunWritesAScreenshotAChildCanRead) {
    fs::path shot = TempFile("shot.png");
    GameRun run = RunGame("--headless --frames 30 --content " + kSource + "/content --screenshot " +
                          shot.string());
    ASSERT_EQ(run.status, 0) << run.output;
    SdlTest::Shot pixels(shot);
    ASSERT_TRUE(pixels.Loaded());
    EXPECT_EQ(pixels.Width(), 1920);
    EXPECT_EQ(pixels.Height(), 1080);
    // The title holds a cyan word and a red word; the bear sits in the middle.
    EXPECT_GT(pixels.Count(0, 800, 1920, 1000, IsRed), 500);
    EXPECT_GT(pixels.Count(0, 800, 1920, 1000, IsCyan), 500);
    EXPECT_GT(pixels.Count(780, 320, 1140, 680, IsBearBrown), 10000);
    fs::remove(shot);
}

TEST(DemoScene, BrokenPackStopsStartUpWithItsReport) {
    GameRun run =
        RunGame("--headless --frames 1 --content " + kSource + "/tests/fixtures/packs/broken");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("sprites/sprites.json: /1: duplicate asset name \"bear\""),
              std::string::npos)
        << run.output;
}

TEST(DemoScene, CheckCommandReportsCounts) {
    GameRun ok = RunGame("check " + kSource + "/content");
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.output.rfind("ok: ", 0), 0u) << ok.output;
    GameRun bad = RunGame("check " + kSource + "/tests/fixtures/packs/broken");
    EXPECT_EQ(bad.status, 2);
}

TEST(DemoScene, TappingTheBearPunchesIt) {
    std::string error;
    auto platform = Engine::SdlPlatform::Create({.headless = true}, &error);
    ASSERT_TRUE(platform) << error;
    std::unique_ptr<Content::ContentPack> pack;  // outlives the scene
    Engine::Scene scene;
    Content::Problems problems;
    pack = Content::LoadPack(kSource + "/content", scene, problems);
    ASSERT_TRUE(pack) << problems.Report();
    Engine::SceneObject* bear = scene.Find("Canvas/Bear");
    ASSERT_NE(bear, nullptr);
    Engine::Input::Reset();
    auto frame = [&] {
        scene.Step(1.0f / 60);
        Engine::DrawScene(scene);
        Engine::Input::BeginFrame();
    };
    frame();
    Engine::Input::PointerPress({960, 500});
    frame();
    EXPECT_GT(bear->localScale.x, 1.0f);  // squashed wide
    Engine::Input::PointerRelease({960, 500});
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_NEAR(bear->localScale.x, 1.017f, 0.01f);  // back at rest, one step off
}
