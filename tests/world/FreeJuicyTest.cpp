// The punch of a tapped event object.

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "world/FreeJuicy.h"

namespace {
struct FreeJuicyTest : ::testing::Test {
    Engine::Scene scene;
    Engine::SceneObject* object = scene.CreateObject("s01_e01");
    FreeJuicy* juicy = object->AddComponent<FreeJuicy>();
    void Frame() { scene.Step(1.0f / 60); }
};
}  // namespace

TEST_F(FreeJuicyTest, PunchWidensThenTallensThenReturnsIn29Frames) {
    Frame();  // Start takes the resting scale (1, 1)
    juicy->JuicyFul();
    int frames = 1;  // the first step runs in the frame of the tap
    float widest = object->localScale.x, tallest = object->localScale.y;
    while (juicy->IsRoutineRunning("PunchImg")) {
        Frame();
        ++frames;
        widest = std::max(widest, object->localScale.x);
        tallest = std::max(tallest, object->localScale.y);
    }
    // 7 + 14 + 8 steps, each a frame; the end is seen one frame after the last step.
    EXPECT_EQ(frames - 1, 29);
    EXPECT_NEAR(widest, 1.117f, 0.001f);
    EXPECT_NEAR(tallest, 1.117f, 0.001f);
    EXPECT_NEAR(object->localScale.x, 1.017f, 0.001f);
    EXPECT_NEAR(object->localScale.y, 0.983f, 0.001f);

    // A later punch comes back to the same resting scale.
    juicy->JuicyFul();
    while (juicy->IsRoutineRunning("PunchImg")) Frame();
    EXPECT_NEAR(object->localScale.x, 1.017f, 0.001f);
}

TEST_F(FreeJuicyTest, DontTriggerStartsNoPunch) {
    juicy->dontTrigger = true;
    juicy->JuicyFul();
    Frame();
    EXPECT_EQ(object->localScale, (Engine::Vec3{1, 1, 1}));
}
