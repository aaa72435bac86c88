// MapUnlock: objects named after triggers follow their step on every unlockMap, also
// while the MapUnlock's own object is inactive.

#include <gtest/gtest.h>

#include <string>

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "world/MapUnlock.h"

using System::GameEvents;

namespace {

// Raises unlockMap by hand and checks which of three map objects MapUnlock leaves active. An
// object is matched to a trigger by its name: step 0 shows it, any other step hides it, and an
// object without a trigger keeps its state. Steps are written straight into the store and take
// effect at the next broadcast. GameEvents is shared by all tests, so it is cleared before and
// after each one.
struct MapUnlockTest : ::testing::Test {
    void SetUp() override {
        GameEvents::ClearAll();
        holder = scene.CreateObject("MapUnlock");
        Engine::SceneObject* maps = scene.CreateObject("Maps");
        gate = scene.CreateObject("门锁", maps);
        bridge = scene.CreateObject("桥", maps);
        other = scene.CreateObject("无关", maps);
        // The last entry matches no object in allMaps, and the object named 无关 has no entry here,
        // so both kinds of mismatch are present in every test.
        store.allTriggers.triggerPool = {{"门锁", 0}, {"桥", 1}, {"当前地图", 1}};
        unlock = holder->AddComponent<MapUnlock>();
        unlock->triggerPool = &store;
        unlock->allMaps = {gate, bridge, other};
    }
    void TearDown() override { GameEvents::ClearAll(); }
    void Frame() { scene.Step(1.0f / 60); }
    void SetStep(const std::string& id, int step) {
        for (auto& t : store.allTriggers.triggerPool)
            if (t.id == id) t.triggerStep = step;
    }

    Engine::Scene scene;
    Model::TriggerPoolSo store{"Triggers"};
    Engine::SceneObject* holder = nullptr;
    Engine::SceneObject *gate = nullptr, *bridge = nullptr, *other = nullptr;
    MapUnlock* unlock = nullptr;
};

TEST_F(MapUnlockTest, ObjectsFollowTheirTriggerOnEachBroadcast) {
    // Nothing moves before the broadcast.
    EXPECT_TRUE(bridge->activeSelf());
    GameEvents::unlockMap.Raise();
    EXPECT_TRUE(gate->activeSelf());
    EXPECT_FALSE(bridge->activeSelf());
    EXPECT_TRUE(other->activeSelf());  // named after no trigger

    // A trigger moved back to 0 brings its object back; negative steps hide it too.
    struct Case {
        int gateStep, bridgeStep;
        bool gateShown, bridgeShown;
    };
    // In the last case the gate's step 0 shows it and the bridge's step 2 hides it, which undoes
    // what the two cases before it left behind.
    for (Case c : {Case{1, 0, false, true}, Case{-1, 0, false, true}, Case{0, 2, true, false}}) {
        SetStep("门锁", c.gateStep);
        SetStep("桥", c.bridgeStep);
        Frame();
        GameEvents::unlockMap.Raise();
        EXPECT_EQ(gate->activeSelf(), c.gateShown) << c.gateStep;
        EXPECT_EQ(bridge->activeSelf(), c.bridgeShown) << c.bridgeStep;
        EXPECT_TRUE(other->activeSelf());
    }
}

TEST_F(MapUnlockTest, RepeatedIdLetsTheLastEntryDecide) {
    // The pool now holds 门锁 at 0 and again at 3. The first entry alone would leave the gate shown,
    // so a hidden gate proves that the later one decides.
    store.allTriggers.triggerPool.push_back({"门锁", 3});
    GameEvents::unlockMap.Raise();
    EXPECT_FALSE(gate->activeSelf());
}

TEST_F(MapUnlockTest, KeepsAnsweringWhileInactiveAndStopsWhenDestroyed) {
    for (int i = 0; i < 3; ++i) {
        holder->SetActive(false);
        Frame();
        holder->SetActive(true);
        Frame();
    }
    holder->SetActive(false);
    // Becoming active again adds no second subscription.
    EXPECT_EQ(GameEvents::unlockMap.Count(), 1u);
    GameEvents::unlockMap.Raise();
    EXPECT_FALSE(bridge->activeSelf());

    scene.Destroy(holder);
    Frame();
    EXPECT_EQ(GameEvents::unlockMap.Count(), 0u);
    // The bridge's trigger is still at 1, so a subscription that outlived the holder would hide
    // the bridge again at the next broadcast.
    bridge->SetActive(true);
    GameEvents::unlockMap.Raise();
    EXPECT_TRUE(bridge->activeSelf());
}

TEST_F(MapUnlockTest, MissingStoreOrDestroyedObjectChangesNothing) {
    scene.Destroy(other);
    Frame();
    GameEvents::unlockMap.Raise();  // the destroyed entry reads as none and is passed over
    EXPECT_FALSE(bridge->activeSelf());

    unlock->triggerPool = nullptr;
    // Step 1 would hide the gate if the store were still read. The gate staying active shows that
    // the broadcast stops at the null triggerPool and only logs.
    SetStep("门锁", 1);
    Engine::LogCapture log;
    GameEvents::unlockMap.Raise();
    EXPECT_TRUE(gate->activeSelf());
    EXPECT_TRUE(log.Contains("triggerPool"));
}

}  // namespace
