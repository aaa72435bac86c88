// The punch of a tapped event object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // The last step overshoots a little; the punch ends on the resting scale itself.
    EXPECT_FLOAT_EQ(object->localScale.x, 1);
    EXPECT_FLOAT_EQ(object->localScale.y, 1);

    // A later punch comes back to the same resting scale.
    juicy->JuicyFul();
    while (juicy->IsRoutineRunning("PunchImg")) Frame();
    EXPECT_FLOAT_EQ(object->localScale.x, 1);
    EXPECT_FLOAT_EQ(object->localScale.y, 1);
}

TEST_F(FreeJuicyTest, DontTriggerStartsNoPunch) {
    juicy->dontTrigger = true;
    juicy->JuicyFul();
    Frame();
    EXPECT_EQ(object->localScale, (Engine::Vec3{1, 1, 1}));
}

// A second tap while the punch runs starts it over from the resting scale: one punch at
// a time, and it ends where the object rests, whatever the gap between the taps.
TEST_F(FreeJuicyTest, ATapDuringThePunchStartsItOverFromTheRestingScale) {
    struct Case {
        Engine::Vec3 rest;  // zones are widened by scaling their object
        int gap;            // frames between the two taps
    };
    std::vector<Case> cases;
    for (int gap = 0; gap <= 21; ++gap) cases.push_back({{1, 1, 1}, gap});
    for (int gap : {3, 12}) cases.push_back({{2, 1.5f, 1}, gap});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gap " << c.gap << ", rest " << c.rest.x);
        Engine::SceneObject* zone = scene.CreateObject("zone" + std::to_string(c.gap));
        zone->localScale = c.rest;
        auto* punch = zone->AddComponent<FreeJuicy>();
        Frame();
        punch->JuicyFul();
        for (int i = 0; i < c.gap; ++i) Frame();
        punch->JuicyFul();
        // The first step of the new punch, taken from the resting scale.
        const float d = 0.1f / 6 * c.rest.x;
        EXPECT_NEAR(zone->localScale.x, c.rest.x + d, 1e-4f);
        EXPECT_NEAR(zone->localScale.y, c.rest.y - d, 1e-4f);
        int frames = 0;
        while (punch->IsRoutineRunning("PunchImg") && frames < 200) {
            Frame();
            ++frames;
        }
        EXPECT_FALSE(punch->IsRoutineRunning("PunchImg")) << "the punch never ends";
        EXPECT_FLOAT_EQ(zone->localScale.x, c.rest.x);
        EXPECT_FLOAT_EQ(zone->localScale.y, c.rest.y);
        scene.Destroy(zone);
        Frame();
    }
}

TEST_F(FreeJuicyTest, AnObjectPutAwayMidPunchIsBackAtItsRestingScale) {
    Frame();
    juicy->JuicyFul();
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_NE(object->localScale, (Engine::Vec3{1, 1, 1}));
    object->SetActive(false);
    EXPECT_FLOAT_EQ(object->localScale.x, 1);
    EXPECT_FLOAT_EQ(object->localScale.y, 1);
    object->SetActive(true);
    EXPECT_FALSE(juicy->IsRoutineRunning("PunchImg"));
}
