// MapTagUpdate: a map label follows the sprite display of the event object it sits under.

#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteDisplay.h"
#include "engine/TextLabel.h"
#include "world/MapTagUpdate.h"

namespace {

// Steps a small scene frame by frame and checks the colour that MapTagUpdate gives a map label.
// The label sits on a child of the event object and the SpriteDisplay on the event object itself,
// so the tests switch the display, run a frame and read label->color. Opaque black stands for an
// event that is drawn, transparent black for one that is not. When the label or the parent's
// display is missing, one log line is expected and the colour stays as it was.
struct MapTagUpdateTest : ::testing::Test {
    void SetUp() override {
        System::GameEvents::ClearAll();
        event = scene.CreateObject("s01_e01");
        display = event->AddComponent<Engine::SpriteDisplay>();
        Engine::SceneObject* tag = scene.CreateObject("Tag", event);
        label = tag->AddComponent<Engine::TextLabel>();
        // Red is neither of the two colours expected from the component, so a label that is still
        // red has not been written to.
        label->color = Engine::Color::Red();
        tagUpdate = tag->AddComponent<MapTagUpdate>();
        tagUpdate->text = label;
    }
    void Frame() { scene.Step(1.0f / 60); }

    Engine::Scene scene;
    Engine::SceneObject* event = nullptr;
    Engine::SpriteDisplay* display = nullptr;
    Engine::TextLabel* label = nullptr;
    MapTagUpdate* tagUpdate = nullptr;
};

TEST_F(MapTagUpdateTest, LabelFollowsItsEventsSpriteDisplay) {
    Frame();
    EXPECT_EQ(label->color, (Engine::Color{0, 0, 0, 1}));

    display->drawn = false;
    Frame();
    EXPECT_EQ(label->color, (Engine::Color{0, 0, 0, 0}));

    display->drawn = true;
    Frame();
    EXPECT_EQ(label->color, (Engine::Color{0, 0, 0, 1}));

    // A display switched off as a component draws nothing either.
    display->SetEnabled(false);
    Frame();
    EXPECT_EQ(label->color, (Engine::Color{0, 0, 0, 0}));
}

TEST_F(MapTagUpdateTest, MissingLabelOrParentDisplayIsReportedOnceAndLeftAlone) {
    Engine::LogCapture log;
    tagUpdate->text = nullptr;
    Frame();
    Frame();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(label->color, Engine::Color::Red());

    // A label whose object is a root: no parent, so no display to follow.
    tagUpdate->text = label;
    Engine::SceneObject* loose = scene.CreateObject("LooseTag");
    auto* looseLabel = loose->AddComponent<Engine::TextLabel>();
    looseLabel->color = Engine::Color::Red();
    auto* looseUpdate = loose->AddComponent<MapTagUpdate>();
    looseUpdate->text = looseLabel;
    // Drops the line logged for the missing label, so the count below covers the loose tag alone.
    // The first tag has its label back by now, adds no line and turns black.
    log.Clear();
    Frame();
    Frame();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("SpriteDisplay"));
    EXPECT_EQ(looseLabel->color, Engine::Color::Red());
    EXPECT_EQ(label->color, (Engine::Color{0, 0, 0, 1}));
}

}  // namespace
