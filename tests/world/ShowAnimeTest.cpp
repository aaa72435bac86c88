// ShowAnime: an image widget visible exactly while a trigger is at a step.

#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "world/ShowAnime.h"
#include "world/TriggerCtrl.h"

namespace {

struct ShowAnimeTest : ::testing::Test {
    void SetUp() override {
        System::GameEvents::ClearAll();
        store.allTriggers.triggerPool = {{"彩虹", 0}};
        scene.CreateObject("TriggerCtrl")->AddComponent<TriggerCtrl>()->allTriggers = &store;
        object = scene.CreateObject("Rainbow");
        image = object->AddComponent<Engine::Image>();
        anime = object->AddComponent<ShowAnime>();
        anime->triggerName = "彩虹";
        anime->triggerStep = 2;
    }
    void Frame() { scene.Step(1.0f / 60); }

    Engine::Scene scene;
    Model::TriggerPoolSo store{"Triggers"};
    Engine::SceneObject* object = nullptr;
    Engine::Image* image = nullptr;
    ShowAnime* anime = nullptr;
};

TEST_F(ShowAnimeTest, VisibleExactlyWhileTheTriggerIsAtItsStep) {
    for (int step : {0, 2, 3, 2, -2}) {
        store.allTriggers.triggerPool[0].triggerStep = step;
        Frame();
        EXPECT_EQ(image->enabled(), step == 2) << step;
    }
}

TEST_F(ShowAnimeTest, TriggerMissingFromStoreStaysHidden) {
    anime->triggerName = "没有";
    Engine::LogCapture log;
    Frame();
    Frame();
    EXPECT_FALSE(image->enabled());
    ASSERT_EQ(log.lines.size(), 1u);  // once, not every frame
    EXPECT_NE(log.lines[0].find("没有"), std::string::npos);
}

TEST_F(ShowAnimeTest, ImageIsTakenEachTimeTheObjectBecomesActive) {
    // An object that starts without an image has nothing to show...
    Engine::SceneObject* late = scene.CreateObject("Late");
    auto* lateAnime = late->AddComponent<ShowAnime>();
    lateAnime->triggerName = "彩虹";
    lateAnime->triggerStep = 0;
    Frame();
    // ...until it is switched off and on again with one.
    auto* lateImage = late->AddComponent<Engine::Image>();
    lateImage->SetEnabled(false);
    Frame();
    EXPECT_FALSE(lateImage->enabled());
    late->SetActive(false);
    late->SetActive(true);
    Frame();
    EXPECT_TRUE(lateImage->enabled());
}

}  // namespace
