// MapViewCtrl: collecting the maps, showing the first, the whole or the loaded map,
// and the UI hints that follow the whole map.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/MagicTool.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/RunnerProbe.h"
#include "world/MapViewCtrl.h"
#include "world/TriggerCtrl.h"

using System::GameEvents;
using System::GameStates;
using ViewCtrl::MapViewCtrl;
using ViewCtrl::UIParts;

namespace {

// Checks how MapViewCtrl picks the child map to show and what changes along with it. The current
// map is a step in the trigger store: ShowTheLoadedMap reads it, turns it into a key such as s03
// and looks that up in mapDic, while MapReset goes to s01 and MapChange to s07. Shown() lists the
// active maps, and two counters record the unlockMap and enterScene broadcasts. A load that shows
// a map raises unlockMap once and leaves enterScene to UIParts::ChangeToExplore; MapReset does not
// raise unlockMap.
struct MapViewCtrlTest : ::testing::Test {
    void SetUp() override {
        GameEvents::ClearAll();
        store.allTriggers.triggerPool = {{"门锁", 0}, {"当前地图", 0}};
        scene.BeginLoad();
        manager = scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
        scene.CreateObject("TriggerCtrl")->AddComponent<TriggerCtrl>()->allTriggers = &store;
        Engine::SceneObject* canvas = scene.CreateObject("Canvas");
        itemUI = scene.CreateObject("ItemUI", canvas);
        goToMap = scene.CreateObject("GoToMap_button", canvas);
        goToMap->SetActive(false);
        ui = canvas->AddComponent<UIParts>();
        ui->uIpartsGameObject = {itemUI, goToMap};
        Engine::SceneObject* world = scene.CreateObject("Maps");
        for (const char* name : {"s01", "s02", "s03_forest", "s07_whole"})
            maps.push_back(scene.CreateObject(name, world));
        view = world->AddComponent<MapViewCtrl>();
        view->goToMap = goToMap;
        scene.EndLoad();
        // Both callbacks capture the fixture, so they must be gone before it is destroyed;
        // TearDown clears them.
        GameEvents::unlockMap.SubscribeCallable(this, [this] { ++unlocks; });
        GameEvents::enterScene.SubscribeCallable(this, [this] { ++enters; });
    }
    void TearDown() override { GameEvents::ClearAll(); }

    // Refers to the second pool entry by position, so it is valid only while the pool keeps the
    // order given in SetUp. A test that replaces the pool with a shorter one must not call it
    // afterwards.
    int& CurrentMap() { return store.allTriggers.triggerPool[1].triggerStep; }
    // Which maps are shown, as their names.
    std::vector<std::string> Shown() const {
        // Names come out in the order the maps were created, so the comparisons in the tests
        // depend on order as well as content.
        std::vector<std::string> names;
        for (auto* m : maps)
            if (m->activeSelf()) names.push_back(m->name);
        return names;
    }
    using Names = std::vector<std::string>;

    Engine::Scene scene;
    Model::TriggerPoolSo store{"Triggers"};
    System::GameManager* manager = nullptr;
    UIParts* ui = nullptr;
    Engine::SceneObject *itemUI = nullptr, *goToMap = nullptr;
    std::vector<Engine::SceneObject*> maps;
    MapViewCtrl* view = nullptr;
    int unlocks = 0, enters = 0;
};

// The key is the part of the name before the underscore, so s03_forest is found under s03, and a
// name without an underscore, such as s01, is its own key.
TEST_F(MapViewCtrlTest, CollectsItsChildrenAsMapsKeyedBeforeTheUnderscore) {
    EXPECT_EQ(MapViewCtrl::Instance(), view);
    ASSERT_EQ(view->maps.size(), 4u);
    for (std::size_t i = 0; i < maps.size(); ++i) EXPECT_EQ(view->maps[i], maps[i]);
    ASSERT_EQ(view->mapDic.size(), 4u);
    EXPECT_EQ(view->mapDic.at("s03"), maps[2]);
    EXPECT_EQ(view->mapDic.at("s07"), maps[3]);
    // Maps added later are not picked up.
    scene.CreateObject("s04", view->Object());
    EXPECT_EQ(view->mapDic.count("s04"), 0u);
    // The UI asks this switcher about the whole map while it lives.
    EXPECT_EQ(UIParts::MapView(), view);
    scene.Destroy(view->Object());
    scene.Step(1.0f / 60);
    EXPECT_EQ(UIParts::MapView(), nullptr);
}

// SetUp leaves the current map at step 0, which counts as a new game: the load shows s01 and
// writes 1 back to the store. A later load would therefore take the path of a continue.
TEST_F(MapViewCtrlTest, NewGameShowsTheFirstMapWithoutTheGoToMapButton) {
    Engine::LogCapture log;
    view->ShowTheLoadedMap();
    EXPECT_EQ(Shown(), (Names{"s01"}));
    EXPECT_EQ(CurrentMap(), 1);
    EXPECT_FALSE(goToMap->activeSelf());
    EXPECT_TRUE(log.Contains("true;"));
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(unlocks, 1) << "the map locks follow the reset triggers";
}

TEST_F(MapViewCtrlTest, ContinueShowsTheSavedMapAndTheGoToMapButton) {
    // Step 3 is padded to two digits and prefixed, giving the key s03 and so the map s03_forest.
    CurrentMap() = 3;
    view->isWholeMap = true;  // the game was left on the whole map
    view->ShowTheLoadedMap();
    EXPECT_EQ(Shown(), (Names{"s03_forest"}));
    EXPECT_TRUE(goToMap->activeSelf());
    EXPECT_EQ(CurrentMap(), 3);
    EXPECT_FALSE(view->isWholeMap) << "the flag tells what is shown now";
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(unlocks, 1) << "the map locks follow the loaded triggers";
}

TEST_F(MapViewCtrlTest, WholeMapOnlyInExplore) {
    for (GameStates state :
         {GameStates::Main, GameStates::Dialog, GameStates::Task, GameStates::MiniGameChoice}) {
        GameEvents::gameChangeState.Raise(state);
        // MapReset puts s01 on screen first, so the check after MapChange shows that the request
        // was refused. The unlock count staying at 0 covers both calls.
        view->MapReset();
        view->MapChange();
        EXPECT_EQ(Shown(), (Names{"s01"})) << static_cast<int>(state);
        EXPECT_FALSE(view->isWholeMap);
        EXPECT_EQ(unlocks, 0);
    }

    GameEvents::gameChangeState.Raise(GameStates::Explore);
    // The button starts hidden in SetUp. It is switched on here so that finding it hidden after
    // MapChange proves a change.
    goToMap->SetActive(true);
    ASSERT_TRUE(itemUI->activeSelf());
    Engine::LogCapture log;
    view->MapChange();
    EXPECT_EQ(Shown(), (Names{"s07_whole"}));
    EXPECT_TRUE(view->isWholeMap);
    // The backpack and the go-to-map button step aside for the whole map.
    EXPECT_FALSE(itemUI->activeSelf());
    EXPECT_FALSE(goToMap->activeSelf());
    EXPECT_TRUE(log.Contains("Hint"));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(MapViewCtrlTest, TheWholeMapFlagAndTheHintsFollowTheMapShown) {
    struct Case {
        const char* what;
        int currentMap;  // -1: the menu's plain start (MapReset)
        bool exploring;  // a continue loads once the game explores
        const char* shown;
        bool whole;
        int goToMap;  // 1 shown, 0 hidden, -1 left as the game before left it
        bool itemUIShown;
    } cases[] = {
        {"a new game", 0, false, "s01", false, 0, true},
        {"a continue onto a place", 3, true, "s03_forest", false, 1, true},
        {"a continue onto the whole map", 7, true, "s07_whole", true, 0, false},
        {"the whole map loaded from the menu", 7, false, "s07_whole", true, 0, true},
        {"the plain start, which keeps the game in memory", -1, false, "s01", false, -1, true},
    };
    for (const Case& c : cases) {
        // Each case runs from both leftovers of an earlier game, the flag set with the button
        // hidden and the flag clear with the button shown, so a load that forgot to update one of
        // them fails in one of the two passes.
        for (bool wasWhole : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (wasWhole ? ", left on the whole map"
                                                         : ", left elsewhere, the map button on"));
            GameEvents::gameChangeState.Raise(GameStates::Main);
            view->isWholeMap = wasWhole;
            goToMap->SetActive(!wasWhole);  // as the game before left it
            itemUI->SetActive(true);
            // Comes after the leftovers are put in place, so they are still there when the state
            // changes. Cases that do not explore load while the state is Main.
            if (c.exploring) GameEvents::gameChangeState.Raise(GameStates::Explore);
            if (c.currentMap < 0) {
                view->MapReset();
            } else {
                // Written again on each pass because loading a new game turns the 0 into 1;
                // without this the second pass would test a continue.
                CurrentMap() = c.currentMap;
                view->ShowTheLoadedMap();
            }
            EXPECT_EQ(Shown(), (Names{c.shown}));
            EXPECT_EQ(view->isWholeMap, c.whole);
            // For the plain start, goToMap is -1 and the button must keep its leftover state:
            // hidden if wasWhole is true, shown if it is false. In the other cases the result does
            // not depend on wasWhole.
            EXPECT_EQ(goToMap->activeSelf(), c.goToMap < 0 ? !wasWhole : c.goToMap == 1);
            EXPECT_EQ(itemUI->activeSelf(), c.itemUIShown)
                << "the bar changes only while exploring; the state change shows it otherwise";
        }
    }
}

TEST_F(MapViewCtrlTest, TheRunnerLearnsWhichMapALoadShowed) {
    scene.CreateObject("DialogCtrl")->AddComponent<ViewCtrl::DialogCtrl>();
    // Each map expected below differs from the one set just before it: maps[1], then maps[0],
    // maps[2] and maps[0] again. A call that failed to tell the runner would leave the old map and
    // be caught.
    RunnerProbe::SetMapOfTheRunner(maps[1]);  // where the last story ended
    CurrentMap() = 0;                         // a new game
    view->ShowTheLoadedMap();
    EXPECT_EQ(RunnerProbe::MapOfTheRunner(), maps[0]);
    CurrentMap() = 3;  // a continue
    view->ShowTheLoadedMap();
    EXPECT_EQ(RunnerProbe::MapOfTheRunner(), maps[2]);
    view->MapReset();  // the menu's plain start
    EXPECT_EQ(RunnerProbe::MapOfTheRunner(), maps[0]);
}

TEST_F(MapViewCtrlTest, ResetHidesEveryMapAndShowsTheFirst) {
    for (auto* m : maps) m->SetActive(true);
    view->MapReset();
    EXPECT_EQ(Shown(), (Names{"s01"}));
}

TEST_F(MapViewCtrlTest, ChangeToExploreShowsTheLoadedMapThroughTheUI) {
    CurrentMap() = 2;
    Engine::LogCapture log;
    // Does the load and also raises enterScene, which is why enters is 1 here but stays 0 in the
    // tests that call ShowTheLoadedMap directly.
    ui->ChangeToExplore();
    EXPECT_TRUE(log.Contains("explore"));
    EXPECT_EQ(Shown(), (Names{"s02"}));
    EXPECT_EQ(manager->gameState, GameStates::Explore);
    EXPECT_EQ(enters, 1);

    // Off the whole map the hints come back.
    itemUI->SetActive(false);
    goToMap->SetActive(false);
    ui->MapHintChange();
    EXPECT_TRUE(itemUI->activeSelf());
    EXPECT_TRUE(goToMap->activeSelf());
}

TEST_F(MapViewCtrlTest, StepNamingNoMapChangesNothing) {
    view->MapReset();
    // None of these steps has a map: 12 gives the key s12 and 5 gives s05, while mapDic holds s01,
    // s02, s03 and s07. The failed lookup must leave the map, the button, the stored step and the
    // locks as they were, and log the key.
    for (int step : {12, -1, 5}) {
        CurrentMap() = step;
        Engine::LogCapture log;
        view->ShowTheLoadedMap();
        EXPECT_EQ(Shown(), (Names{"s01"})) << step;
        EXPECT_FALSE(goToMap->activeSelf());
        EXPECT_EQ(CurrentMap(), step);
        EXPECT_FALSE(log.Contains("true;"));
        EXPECT_EQ(unlocks, 0) << "nothing was shown";
        EXPECT_TRUE(log.Contains("s" + Utility::MagicTool::Add0ToInt(step, 2)));
    }
}

TEST_F(MapViewCtrlTest, MissingCurrentMapTriggerOrMapKeyChangesNothing) {
    view->MapReset();
    store.allTriggers.triggerPool = {{"门锁", 3}};
    Engine::LogCapture log;
    view->ShowTheLoadedMap();
    EXPECT_EQ(Shown(), (Names{"s01"}));
    EXPECT_TRUE(log.Contains("当前地图"));

    // Without a whole map, the whole-map view is logged and the shown map stays.
    view->mapDic.erase("s07");
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    log.Clear();
    view->MapChange();
    EXPECT_EQ(Shown(), (Names{"s01"}));
    EXPECT_FALSE(view->isWholeMap);
    EXPECT_EQ(unlocks, 0);
    EXPECT_TRUE(log.Contains("s07"));
}

TEST(MapViewCtrlKeys, RepeatedKeyKeepsTheFirstMapAndStillKeysTheRest) {
    GameEvents::ClearAll();
    Engine::Scene scene;
    Engine::LogCapture log;
    scene.BeginLoad();
    Engine::SceneObject* world = scene.CreateObject("Maps");
    // s01_a and s01_b both shorten to s01. The first keeps the key, the second is logged but still
    // counted in maps, and s02 after them must still get its key.
    Engine::SceneObject* first = scene.CreateObject("s01_a", world);
    scene.CreateObject("s01_b", world);
    Engine::SceneObject* second = scene.CreateObject("s02", world);
    auto* view = world->AddComponent<MapViewCtrl>();
    scene.EndLoad();
    EXPECT_EQ(view->maps.size(), 3u);
    EXPECT_EQ(view->mapDic.at("s01"), first);
    EXPECT_EQ(view->mapDic.at("s02"), second);
    EXPECT_TRUE(log.Contains("s01_b"));
    // There is no fixture here to do it, so the shared events are cleared by hand before the local
    // scene goes out of scope.
    GameEvents::ClearAll();
}

}  // namespace
