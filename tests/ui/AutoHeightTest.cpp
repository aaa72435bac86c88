// AutoHeight: fits a scrolled text's cell to its text for one second of frame time.

#include <gtest/gtest.h>

#include <string>

#include "engine/GridLayout.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scrollbar.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "ui/AutoHeight.h"

namespace {

// The component under test sits on the view beside the grid and reaches the text, grid and
// scrollbar through fields set here. The scene owns every object, so the raw pointers hold as long
// as the fixture does.
struct AutoHeightTest : ::testing::Test {
    Engine::Scene scene;
    Engine::GridLayout* grid = nullptr;
    Engine::Text* text = nullptr;
    Engine::Scrollbar* bar = nullptr;
    AutoHeight* fit = nullptr;

    void SetUp() override {
        Engine::SceneObject* view = scene.CreateObject("View");
        grid = view->AddComponent<Engine::GridLayout>();
        grid->cellSize = {600, 50};
        Engine::SceneObject* cell = scene.CreateObject("Content", view);
        text = cell->AddComponent<Engine::Text>();
        text->fontSize = 40;
        cell->AddComponent<Engine::UIRect>()->width = 600;
        bar = scene.CreateObject("Bar")->AddComponent<Engine::Scrollbar>();
        fit = view->AddComponent<AutoHeight>();
        fit->contentText = text;
        fit->layout = grid;
        fit->slider = bar;
    }
    void Step() { scene.Step(0.125f); }  // exact in binary, so a second is exactly 8 frames
};

}  // namespace

TEST_F(AutoHeightTest, FitsTheCellForOneSecondThenStops) {
    text->text = std::string(60, 'x') + "小熊勇敢地伸出了手臂，护士姐姐轻轻地贴上了创可贴。";
    const float h = text->PreferredHeight();
    // The cell starts 50 high, so a taller text is needed for the height check below to prove that
    // fitting took place.
    ASSERT_GT(h, 50);
    Engine::LogCapture log;
    for (int i = 0; i < 8; ++i) Step();
    EXPECT_EQ(grid->cellSize, (Engine::Vec2{600, h}));
    EXPECT_EQ(text->Object()->GetComponent<Engine::UIRect>()->height, h);
    EXPECT_EQ(text->Object()->GetComponent<Engine::UIRect>()->width, 600);
    EXPECT_EQ(bar->value, 1);
    // Each fitting frame logs one line, so the line count tells how many frames did work: 8 ×
    // 0.125 s is the full second.
    EXPECT_EQ(log.lines.size(), 8u);
    EXPECT_FLOAT_EQ(fit->waitCD, 1.0f);

    // The text is now taller and the bar is moved off 1, so one more fitting frame would show in
    // the height, the bar or the log.
    text->text += "\n又一行\n再一行";
    bar->SetValue(0);
    for (int i = 0; i < 8; ++i) Step();
    EXPECT_EQ(grid->cellSize.y, h);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(log.lines.size(), 8u);

    // Shown again, it still does nothing: the time spent is not reset.
    fit->Object()->SetActive(false);
    fit->Object()->SetActive(true);
    Step();
    EXPECT_EQ(log.lines.size(), 8u);
}

TEST_F(AutoHeightTest, StartsFromTheSceneValueOfWaitCD) {
    fit->waitCD = 0.5f;
    text->text = "短";
    Engine::LogCapture log;
    for (int i = 0; i < 10; ++i) Step();
    // waitCD counts up to 1: from 0.5 it takes 4 × 0.125 s, so four of the ten frames log and the
    // other six do nothing.
    EXPECT_EQ(log.lines.size(), 4u);
}
