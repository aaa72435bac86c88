// Frames drawn only when they change: a still scene is drawn once, and each kind of
// change (a move, a tween, typing, a fade, another picture, a clear colour, something
// shown or hidden) draws again; a forced frame always draws, and what reaches the
// renderer is exactly the walk's own drawing.

#include "engine/FrameRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "PresentUiFixture.h"
#include "engine/Camera.h"
#include "engine/DrawScene.h"
#include "engine/SpriteDisplay.h"
#include "engine/Text.h"
#include "engine/Tween.h"

using namespace Engine;
using namespace PresentTest;

namespace {

// Writes down every call, one line each, and counts the frames it was asked for.
class ListRenderer : public RenderBackend {
  public:
    std::vector<std::string> calls;
    int frames = 0, prepared = 0;
    float Advance(char32_t, int size) override { return float(size); }
    float LineHeight(int size) override { return size * 1.25f; }
    float Ascent(int size) override { return size * 0.95f; }
    void BeginFrame(Color c) override {
        ++frames;
        calls.clear();
        calls.push_back("begin " + std::to_string(c.r));
    }
    void DrawSprite(Sprite& s, Rect r, float rotation, Color tint) override {
        std::ostringstream out;
        out << "sprite " << s.name << " " << r.x << "," << r.y << " " << r.w << "x" << r.h << " "
            << rotation << " " << tint.a;
        calls.push_back(out.str());
    }
    void FillRect(Rect r, Color c) override {
        std::ostringstream out;
        out << "fill " << r.x << "," << r.y << " " << c.a;
        calls.push_back(out.str());
    }
    void DrawTextRun(std::string_view text, Vec2 at, int size, Color) override {
        std::ostringstream out;
        out << "text " << text << " @" << at.x << "," << at.y << " " << size;
        calls.push_back(out.str());
    }
    void EndFrame() override { calls.push_back("end"); }
    std::optional<std::string> SavePng(const std::filesystem::path&) override {
        return std::nullopt;
    }
    bool PrepareSprite(Sprite&) override {
        ++prepared;
        return true;
    }
};

struct FrameRecordTest : UiFixture {
    ListRenderer renderer;
    ChangedFrames frames;
    Sprite bear{"bear"}, bug{"bug"};
    SpriteDisplay* display = nullptr;
    Text* line = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        Platform::Install(&renderer, nullptr);
        camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
        SceneObject* o = scene.CreateObject("Bear");
        display = o->AddComponent<SpriteDisplay>();
        display->sprite = &bear;
        SceneObject* t = Widget("Line", nullptr, 500, 500, 400, 60);
        t->GetComponent<Image>()->SetEnabled(false);
        line = t->AddComponent<Text>();
        line->text = "小熊";
        Frame();
    }
    void TearDown() override {
        Platform::Install(nullptr, nullptr);
        UiFixture::TearDown();
    }
    // One frame of the loop: a step, then a draw when the frame changed.
    bool Next(bool force = false) {
        Frame();
        return frames.Draw(scene, renderer, force);
    }
};

TEST_F(FrameRecordTest, AStillSceneIsDrawnOnceAndWhatIsDrawnIsTheWalksOwn) {
    EXPECT_TRUE(Next());
    const std::vector<std::string> drawn = renderer.calls;
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(Next()) << "frame " << i;
    EXPECT_EQ(renderer.frames, 1);
    EXPECT_EQ(frames.Skipped(), 30u);
    // The recorded frame replayed is the frame the walk draws straight on the renderer.
    DrawScene(scene, renderer);
    EXPECT_EQ(renderer.calls, drawn);
    EXPECT_TRUE(Next(/*force=*/true));  // a window that lost its picture gets it again
    EXPECT_EQ(renderer.calls, drawn);
}

TEST_F(FrameRecordTest, EveryKindOfChangeDrawsAgainAndThenSettles) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a move", [&] { display->Object()->localPosition.x += 0.01f; }},
        {"a turn", [&] { display->Object()->rotationZ += 0.5f; }},
        {"a fade", [&] { display->color.a = 0.5f; }},
        {"another picture", [&] { display->sprite = &bug; }},
        {"new pixels for the same picture", [&] { bug.texture = std::make_shared<int>(1); }},
        {"a clear colour", [&] { camera->backgroundColor.r = 0.25f; }},
        {"a text", [&] { line->text = "小熊加油"; }},
        {"a text's size", [&] { line->fontSize += 2; }},
        {"something hidden", [&] { display->Object()->SetActive(false); }},
        {"something shown", [&] { display->Object()->SetActive(true); }},
    };
    EXPECT_TRUE(Next());
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(Next()) << what;
        EXPECT_FALSE(Next()) << what << ": nothing changed after it";
    }
}

TEST_F(FrameRecordTest, ATweenAndTypingDrawEveryFrameUntilTheyLand) {
    EXPECT_TRUE(Next());
    Tween::Move(display->Object(), {1, 0, 0}, 0.1f);
    Tween::Reveal(line, "小熊真勇敢", 0.1f);
    int drawn = 0;
    for (int i = 0; i < 5; ++i) drawn += Next();
    EXPECT_EQ(drawn, 5);  // each of the tweens' frames shows something new
    for (int i = 0; i < 10; ++i) Next();
    EXPECT_FALSE(Next()) << "landed tweens leave a still screen";
}

TEST_F(FrameRecordTest, AnotherTargetOrForgettingDrawsTheNextFrame) {
    EXPECT_TRUE(Next());
    frames.Forget();  // someone else drew on the target
    EXPECT_TRUE(Next());
    ListRenderer other;
    EXPECT_TRUE(frames.Draw(scene, other, false));
    EXPECT_EQ(other.frames, 1);
    EXPECT_FALSE(frames.Draw(scene, other, false));
}

}  // namespace
