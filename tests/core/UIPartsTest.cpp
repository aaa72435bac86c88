// The UI part registry: lookup by the name before '_', the panel switch on every state
// change, child switching, the map hint and the per-frame panel-open flag.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/IMapView.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/RunnerProbe.h"

namespace {

using System::GameEvents;
using System::GameStates;

// Builds a small scene around the part registry and checks the panels' active flags after states
// are raised, parts are switched by name or the map view changes. SetUp creates the objects within
// one load, so the registry's list and the runner's dialog data are filled before anything wakes.
// Tests then act through the registry or the event channels and read the flags back through the
// objects map. The names here are the keys of that map and of the lookups, so a new panel must be
// added to take part in the state-change check.
const std::vector<std::string> kParts{"MainUI",   "ExploreUI", "DialogUI", "ItemUI",
                                      "TaskView", "BadgeUI",   "GoToMap",  "MiniGameChoiceUI"};

// A map switcher that shows the whole map or not, and counts the maps it was asked to show.
struct WholeMapView : ViewCtrl::IMapView {
    bool wholeMap = false;
    int shown = 0;
    bool IsWholeMap() const override { return wholeMap; }
    void ShowTheLoadedMap() override { ++shown; }
};

struct UIPartsTest : ::testing::Test {
    Engine::Scene scene;
    Model::DialogDataSo dialogData{"DialogData"};
    System::GameManager* manager = nullptr;
    ViewCtrl::UIParts* parts = nullptr;
    ViewCtrl::DialogCtrl* runner = nullptr;
    std::map<std::string, Engine::SceneObject*> objects;
    Engine::LogCapture log;

    void SetUp() override {
        // Cleared before the components exist; doing it after the load would also remove the
        // subscriptions they have just made.
        GameEvents::ClearAll();
        Engine::Input::Reset();
        // Outside a load AddComponent wakes a component at once, before its fields can be set. The
        // load delays that until EndLoad, when the part list and dialogData are in place.
        scene.BeginLoad();
        manager = scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
        Engine::SceneObject* canvas = scene.CreateObject("Canvas");
        parts = scene.CreateObject("UIParts")->AddComponent<ViewCtrl::UIParts>();
        for (const std::string& name : kParts) {
            // ItemUI is authored with a suffix; it still answers to "ItemUI".
            Engine::SceneObject* o =
                scene.CreateObject(name == "ItemUI" ? "ItemUI_左下" : name, canvas);
            // Keyed by the plain name, so the object called ItemUI_左下 is found here under the same
            // key the registry should give it.
            objects[name] = o;
            parts->uIpartsGameObject.push_back(o);
        }
        runner = scene.CreateObject("DialogCtrl")->AddComponent<ViewCtrl::DialogCtrl>();
        runner->dialogData = &dialogData;
        scene.EndLoad();
    }
    void TearDown() override {
        // Some tests hand over the address of a local view, so the static pointer has to be
        // dropped before a following test can reach it.
        ViewCtrl::UIParts::SetMapView(nullptr);
        GameEvents::ClearAll();
    }

    // Writes the flags directly rather than through the registry, so a test's starting point does
    // not depend on the code being tested.
    void SetAll(bool active) {
        for (auto& [name, o] : objects) o->SetActive(active);
    }
    std::set<std::string> ActiveParts() const {
        std::set<std::string> on;
        for (auto& [name, o] : objects)
            if (o->activeSelf()) on.insert(name);
        return on;
    }
    // Input advances before the scene, so components step with this frame's input.
    void Frame() {
        Engine::Input::BeginFrame();
        scene.Step(1.0f / 60);
    }
};

TEST_F(UIPartsTest, RegistersEachPartByTheNameBeforeTheUnderscore) {
    EXPECT_EQ(parts->GetUIParts("ItemUI"), objects["ItemUI"]);
    // The key ends at the underscore, so the full object name finds nothing.
    EXPECT_EQ(parts->GetUIParts("ItemUI_左下"), nullptr);
    EXPECT_EQ(parts->GetUIParts("NoSuchPart"), nullptr);
    parts->SetUIPartsActive("ItemUI", false);
    EXPECT_FALSE(objects["ItemUI"]->activeSelf());
}

TEST_F(UIPartsTest, UnknownPartIsLoggedAndIgnored) {
    parts->SetUIPartsActive("NoSuchPart", true);
    EXPECT_TRUE(log.Contains("UIpart not found"));
    parts->SetChildUIActive("NoSuchPart", "x", false);  // nothing, not even a log line
    // The one line comes from SetUIPartsActive. The capture is already running during SetUp, so a
    // message from loading would raise the count too.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(UIPartsTest, StateChangeSwitchesTheLargePanels) {
    struct Case {
        GameStates state;
        std::set<std::string> on, off;  // every other part keeps its flag
    } cases[] = {
        {GameStates::Main, {"MainUI"}, {"ExploreUI", "DialogUI"}},
        {GameStates::Explore, {"ExploreUI", "ItemUI"}, {"DialogUI", "MainUI", "TaskView"}},
        {GameStates::Dialog, {}, {"MainUI", "ExploreUI", "ItemUI"}},
        {GameStates::Task, {}, {}},
        {GameStates::MiniGameChoice,
         {"MiniGameChoiceUI"},
         {"MainUI", "ExploreUI", "DialogUI", "ItemUI"}},
    };
    for (const Case& c : cases) {
        // Both starting points are needed: from all off, a part that is switched off looks like
        // one left alone, and from all on, the same is true of a part that is switched on.
        for (bool startOn : {false, true}) {
            SCOPED_TRACE(Engine::EnumName(c.state) + (startOn ? " from all on" : " from all off"));
            SetAll(startOn);
            // No map view is set in this test, so Explore does not count as being on the whole map
            // and ItemUI comes on.
            GameEvents::gameChangeState.Raise(c.state);
            // For Explore from all on, DialogUI, MainUI and TaskView drop out and the other five
            // names remain; from all off, just ExploreUI and ItemUI are expected.
            std::set<std::string> expected;
            for (const std::string& name : kParts)
                if (c.on.count(name) || (startOn && !c.off.count(name))) expected.insert(name);
            EXPECT_EQ(ActiveParts(), expected);
            EXPECT_EQ(manager->gameState, c.state) << "state and panels change in one raise";
        }
    }
}

TEST_F(UIPartsTest, ChildSwitchReachesInactiveDescendantsAndThePartItself) {
    Engine::SceneObject* dialog = objects["DialogUI"];
    Engine::SceneObject* panel = scene.CreateObject("Panel", dialog);
    Engine::SceneObject* deep = scene.CreateObject("Star", panel);
    Engine::SceneObject* near = scene.CreateObject("Star", dialog);
    // The deep Star is off beneath an inactive panel, so a search limited to active objects would
    // miss it. Two objects of the same name show that the switch does not stop at the first match.
    panel->SetActive(false);
    deep->SetActive(false);
    parts->SetChildUIActive("DialogUI", "Star", true);
    EXPECT_TRUE(deep->activeSelf());
    EXPECT_TRUE(near->activeSelf());
    parts->SetChildUIActive("DialogUI", "Star", false);
    EXPECT_FALSE(deep->activeSelf());
    EXPECT_FALSE(near->activeSelf());
    parts->SetChildUIActive("DialogUI", "DialogUI", false);
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(UIPartsTest, OpenTaskOrBadgePanelTellsTheRunnerEveryFrame) {
    SetAll(false);
    Frame();
    EXPECT_FALSE(RunnerProbe::PanelOpen());
    for (const char* panel : {"TaskView", "BadgeUI"}) {
        SCOPED_TRACE(panel);
        parts->SetUIPartsActive(panel, true);
        // The runner is told during the step, so its flag is read after a frame; straight after
        // the switch it could still hold the previous answer.
        Frame();
        EXPECT_TRUE(RunnerProbe::PanelOpen());
        parts->SetUIPartsActive(panel, false);
        Frame();
        EXPECT_FALSE(RunnerProbe::PanelOpen());
    }
    // Its own flag counts, whatever its parent shows.
    objects["TaskView"]->SetActive(true);
    // The parent is Canvas. TaskView becomes inactive in the hierarchy while activeSelf stays
    // true, so a check of the effective state would give the opposite answer.
    objects["TaskView"]->Parent()->SetActive(false);
    Frame();
    EXPECT_TRUE(RunnerProbe::PanelOpen());
}

TEST_F(UIPartsTest, MapHintFollowsTheWholeMap) {
    SetAll(false);
    parts->MapHintChange();  // no map switcher yet: the whole map is never shown
    EXPECT_TRUE(objects["ItemUI"]->activeSelf());
    EXPECT_TRUE(objects["GoToMap"]->activeSelf());
    EXPECT_TRUE(log.Contains("Hint"));

    WholeMapView view;
    ViewCtrl::UIParts::SetMapView(&view);
    // Both hint parts take the inverse of IsWholeMap: true turns them off, false turns them on
    // again.
    view.wholeMap = true;
    parts->MapHintChange();
    EXPECT_FALSE(objects["ItemUI"]->activeSelf());
    EXPECT_FALSE(objects["GoToMap"]->activeSelf());
    view.wholeMap = false;
    parts->MapHintChange();
    EXPECT_TRUE(objects["ItemUI"]->activeSelf());
    EXPECT_TRUE(objects["GoToMap"]->activeSelf());
}

TEST_F(UIPartsTest, ExploringOnTheWholeMapLeavesTheBackpackAway) {
    WholeMapView view;
    ViewCtrl::UIParts::SetMapView(&view);
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "the whole map" : "a place");
        view.wholeMap = whole;
        // With everything off at the start, an ItemUI that is on at the end was switched on by
        // Explore.
        SetAll(false);
        GameEvents::gameChangeState.Raise(GameStates::Dialog);
        GameEvents::gameChangeState.Raise(GameStates::Explore);  // the dialog ends
        EXPECT_EQ(objects["ItemUI"]->activeSelf(), !whole);
        EXPECT_TRUE(objects["ExploreUI"]->activeSelf());
        EXPECT_FALSE(objects["GoToMap"]->activeSelf()) << "left as the map hint set it";
    }
}

TEST_F(UIPartsTest, ChangeToExploreShowsTheLoadedMapThenEntersExplore) {
    WholeMapView view;
    ViewCtrl::UIParts::SetMapView(&view);
    int entered = 0;
    // The order can be seen only inside the handler: once ChangeToExplore has returned, the state
    // reads Explore whichever step came first.
    GameEvents::enterScene.SubscribeCallable(this, std::function<void()>([&] {
                                                 EXPECT_EQ(manager->gameState, GameStates::Explore)
                                                     << "the state changes first";
                                                 ++entered;
                                             }));
    parts->ChangeToExplore();
    EXPECT_TRUE(log.Contains("explore"));
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(objects["ExploreUI"]->activeSelf());
}

TEST_F(UIPartsTest, SubscriptionEndsWhenTheRegistryBecomesInactiveForGood) {
    // One off-and-on cycle is enough to end the subscription; becoming active again does not
    // restore it, so the Main raised below leaves MainUI off.
    parts->Object()->SetActive(false);
    parts->Object()->SetActive(true);
    SetAll(false);
    GameEvents::gameChangeState.Raise(GameStates::Main);
    EXPECT_FALSE(objects["MainUI"]->activeSelf());
}

TEST_F(UIPartsTest, DuplicateKeyKeepsTheFirstAndRegistersTheRest) {
    Engine::Scene other;
    other.BeginLoad();
    auto* registry = other.CreateObject("UIParts")->AddComponent<ViewCtrl::UIParts>();
    Engine::SceneObject* first = other.CreateObject("DialogUI_甲");
    Engine::SceneObject* second = other.CreateObject("DialogUI_乙");
    Engine::SceneObject* after = other.CreateObject("MainUI");
    // The keys come out as DialogUI, DialogUI and MainUI. The second is refused with a log line,
    // and MainUI behind it shows that filling goes on past the clash.
    registry->uIpartsGameObject = {first, second, after};
    other.EndLoad();
    // The first registry of the test stays the single instance; this one still fills its own.
    EXPECT_TRUE(log.Contains("DialogUI"));
    EXPECT_EQ(registry->GetUIParts("DialogUI"), first);
    EXPECT_EQ(registry->GetUIParts("MainUI"), after);
}

}  // namespace
