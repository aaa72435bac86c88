// TriggerSet: an event object's trigger rules, run on triggerFunc and enterScene while
// the object is active, moving and showing or hiding the event it carries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteDisplay.h"
#include "world/DialogSet.h"
#include "world/TriggerCtrl.h"
#include "world/TriggerSet.h"

using System::GameEvents;

namespace {

// Runs TriggerSet's rules by raising triggerFunc or enterScene and checks what they do to the
// event's saved half. A rule fires when its trigger in the store is at the rule's step; it then
// sets eventIndex, unless its target is -1, sets isHide from eventEnabled and raises updateEvents,
// which the fixture counts. That broadcast in turn brings the SpriteDisplay in line with the saved
// half. The event is reached through the DialogSet on the same object, and the steps through the
// TriggerCtrl instance.
struct TriggerSetTest : ::testing::Test {
    void SetUp() override {
        GameEvents::ClearAll();
        store.allTriggers.triggerPool = {{"门锁", 0}, {"药箱", 0}, {"当前地图", 1}};
        // Starts hidden, so a rule with eventEnabled true makes a change the tests can see.
        event.eventSaveData.isHide = true;
        scene.BeginLoad();
        scene.CreateObject("TriggerCtrl")->AddComponent<TriggerCtrl>()->allTriggers = &store;
        map = scene.CreateObject("s01");
        object = scene.CreateObject("s01_e01", map);
        display = object->AddComponent<Engine::SpriteDisplay>();
        object->AddComponent<ViewCtrl::DialogSet>()->eventData = &event;
        rules = object->AddComponent<TriggerSet>();
        scene.EndLoad();
        GameEvents::updateEvents.SubscribeCallable(this, [this] { ++updates; });
    }
    void TearDown() override { GameEvents::ClearAll(); }
    void Frame() { scene.Step(1.0f / 60); }
    void SetStep(const std::string& id, int step) {
        for (auto& t : store.allTriggers.triggerPool)
            if (t.id == id) t.triggerStep = step;
    }
    // The "触发" command's broadcast after a step change.
    void Trigger(const std::string& id, int step) {
        // The step must be stored before the broadcast, because the rules read the store while the
        // broadcast runs.
        SetStep(id, step);
        GameEvents::triggerFunc.Raise();
    }
    int Index() const { return event.eventSaveData.eventIndex; }
    bool Hidden() const { return event.eventSaveData.isHide; }

    Engine::Scene scene;
    Model::TriggerPoolSo store{"Triggers"};
    Model::EventDataSo event{"s01_e01"};
    Engine::SceneObject* map = nullptr;
    Engine::SceneObject* object = nullptr;
    Engine::SpriteDisplay* display = nullptr;
    TriggerSet* rules = nullptr;
    int updates = 0;
};

TEST_F(TriggerSetTest, RuleFiresOnlyAtItsStep) {
    struct Case {
        int targetIndex;
        bool eventEnabled;
        int indexAfter;
        bool hiddenAfter;
    };
    // -1 only shows or hides; any other index also moves the event.
    const Case cases[] = {
        {-1, true, 3, false}, {2, true, 2, false}, {5, false, 5, true}, {-1, false, 3, true}};
    // Take the third case: the event starts at index 3 and shown. Step 2 does not match the rule
    // and changes nothing, then step 1 fires it, leaving index 5, the event hidden and one refresh
    // counted.
    for (const Case& c : cases) {
        event.eventSaveData = Model::EventSaveData{};
        event.eventSaveData.eventIndex = 3;
        // Starts as the opposite of the expected result, so each case has to flip the visibility.
        event.eventSaveData.isHide = !c.hiddenAfter;
        rules->allTriggers = {{{"门锁", 1}, c.targetIndex, c.eventEnabled}};
        updates = 0;
        Trigger("门锁", 2);  // not the rule's step
        EXPECT_EQ(Index(), 3);
        EXPECT_EQ(updates, 0);

        Engine::LogCapture log;
        Trigger("门锁", 1);
        EXPECT_EQ(Index(), c.indexAfter) << c.targetIndex;
        EXPECT_EQ(Hidden(), c.hiddenAfter) << c.targetIndex;
        EXPECT_EQ(updates, 1);
        EXPECT_TRUE(log.Contains(std::to_string(c.targetIndex)));
        // The refresh broadcast reached the object: its picture follows the saved half.
        EXPECT_EQ(display->drawn, !c.hiddenAfter);
        SetStep("门锁", 0);
    }
}

TEST_F(TriggerSetTest, RuleOnTriggerMissingFromStoreNeverFires) {
    // The rule asks for step 0, so a missing trigger that was treated as being at 0 would wrongly
    // fire it.
    rules->allTriggers = {{{"没有这个", 0}, 4, true}};
    Engine::LogCapture log;
    GameEvents::triggerFunc.Raise();
    GameEvents::enterScene.Raise();
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(Index(), 0);
    // Reported once, naming what was looked for, not at every broadcast.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("没有这个"), std::string::npos);
}

TEST_F(TriggerSetTest, LaterFiringRuleWinsVisibilityAndStepUnlessMinusOne) {
    // With both triggers at 0, the first rule sets index 4 and shows the event, the second wants
    // step 1 and is skipped, and the third hides the event while its -1 leaves the index at 4. The
    // order of the list therefore matters.
    rules->allTriggers = {{{"门锁", 0}, 4, true}, {{"药箱", 1}, 9, true}, {{"药箱", 0}, -1, false}};
    GameEvents::triggerFunc.Raise();
    EXPECT_EQ(updates, 2);  // one broadcast per rule that fired
    EXPECT_EQ(Index(), 4);  // the last rule keeps the step
    EXPECT_TRUE(Hidden());  // and decides the visibility
}

TEST_F(TriggerSetTest, RepeatedIdReadsTheFirstEntrySetTriggerSetsBoth) {
    store.allTriggers.triggerPool.push_back({"门锁", 7});
    rules->allTriggers = {{{"门锁", 7}, 1, true}};
    GameEvents::triggerFunc.Raise();
    EXPECT_EQ(updates, 0);  // the first "门锁" is at 0

    // Reading stops at the first entry of an id but SetTrigger writes them all, so after this call
    // the first 门锁 is at 7 too and the rule can fire.
    TriggerCtrl::Instance()->SetTrigger("门锁", 7);
    EXPECT_EQ(store.allTriggers.triggerPool[0].triggerStep, 7);
    EXPECT_EQ(store.allTriggers.triggerPool[3].triggerStep, 7);
    GameEvents::triggerFunc.Raise();
    EXPECT_EQ(Index(), 1);
    EXPECT_FALSE(Hidden());
}

TEST_F(TriggerSetTest, InactiveMapIgnoresChangesUntilEnterScene) {
    rules->allTriggers = {{{"门锁", 1}, 2, true}};
    // Switching off the parent is enough to silence the rules on its child. The missed broadcast
    // is not kept for later: the step is already 1 when the map returns, yet nothing happens until
    // enterScene is raised.
    map->SetActive(false);
    Trigger("门锁", 1);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(Hidden());

    // Becoming active does not run the rules; entering the map does.
    map->SetActive(true);
    Frame();
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(Index(), 0);
    GameEvents::enterScene.Raise();
    EXPECT_EQ(Index(), 2);
    EXPECT_FALSE(Hidden());
    EXPECT_TRUE(display->drawn);
}

TEST_F(TriggerSetTest, FiredRuleStaysInEffectWhenTheTriggerMovesOn) {
    rules->allTriggers = {{{"门锁", 1}, 2, true}};
    Trigger("门锁", 1);
    // No rule matches step 2, and leaving step 1 undoes nothing. Going back needs a rule of its
    // own.
    Trigger("门锁", 2);
    EXPECT_EQ(Index(), 2);
    EXPECT_FALSE(Hidden());
    EXPECT_EQ(updates, 1);
}

TEST_F(TriggerSetTest, StoreReplacedByAContinueIsReadAtEachUse) {
    // SetUp puts 药箱 at 0, so this rule can fire only if the steps come from the store's new
    // content.
    rules->allTriggers = {{{"药箱", 3}, 6, true}};
    // A continue swaps the saved half as a whole.
    store.allTriggers = Model::TriggerSaveData{{{"药箱", 3}}};
    GameEvents::triggerFunc.Raise();
    EXPECT_EQ(Index(), 6);
}

TEST_F(TriggerSetTest, RuleWithoutAnEventOrStoreChangesNothing) {
    Engine::SceneObject* bare = scene.CreateObject("s01_e02", map);
    // This object has no DialogSet, so its rule matches but finds no event to change. The
    // fixture's own rules are still empty, so the update count of 0 speaks for this object.
    auto* bareRules = bare->AddComponent<TriggerSet>();
    bareRules->allTriggers = {{{"门锁", 0}, 1, true}};
    Engine::LogCapture log;
    GameEvents::triggerFunc.Raise();
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(log.Contains("s01_e02"));

    rules->allTriggers = {{{"门锁", 0}, 1, true}};
    // Both objects now have a rule that would match step 0. Without a store no step can be read,
    // so none fires and the log names TriggerCtrl.
    TriggerCtrl::Instance()->allTriggers = nullptr;
    log.Clear();
    GameEvents::enterScene.Raise();
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Index(), 0);
    EXPECT_TRUE(log.Contains("TriggerCtrl"));
}

TEST_F(TriggerSetTest, RulesAreAuthoredAsRecords) {
    TriggerPair fresh;
    // A rule left at these defaults keeps the event's index and hides the event when it fires.
    EXPECT_EQ(fresh.targetIndex, -1);
    EXPECT_FALSE(fresh.eventEnabled);
    const Engine::TypeInfo& pair = Engine::TypeOf<TriggerPair>();
    // Fields are looked up by their names as text, so renaming one in the type information shows
    // up here and not when compiling.
    for (const char* field : {"theTrigger", "targetIndex", "eventEnabled"})
        EXPECT_NE(pair.FindField(field), nullptr) << field;
    EXPECT_NE(Engine::TypeOf<TriggerSet>().FindField("allTriggers"), nullptr);
    EXPECT_NE(Engine::TypeRegistry::Find("TriggerPair"), nullptr);
}

}  // namespace
