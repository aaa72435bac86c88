// GameManager: the state follows gameChangeState, its lifecycle subscribes once,
// and its fields and QuitGame are reachable by name for the content.

#include <gtest/gtest.h>

#include <array>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "engine/Scene.h"

using System::GameEvents;
using System::GameManager;
using System::GameStates;

namespace {

// Also serves as the expected number of names of the enum, so a new state has to be added here
// too.
constexpr std::array kAllStates{GameStates::Main, GameStates::Explore, GameStates::Dialog,
                                GameStates::Task, GameStates::MiniGameChoice};

// The channels and the quit request are static, so they are reset before and after each test. The
// scene is a member and is destroyed after TearDown, when the channels are already empty.
struct GameManagerTest : ::testing::Test {
    void SetUp() override {
        // Must come before the component is added, since adding it subscribes to gameChangeState
        // and a later clearing would undo that.
        GameEvents::ClearAll();
        GameManager::ResetQuit();
        object = scene.CreateObject("GameManager");
        manager = object->AddComponent<GameManager>();
    }
    void TearDown() override {
        GameEvents::ClearAll();
        GameManager::ResetQuit();
    }
    Engine::Scene scene;
    // Both pointers refer to things the scene destroys, so they are not to be used once the object
    // is gone.
    Engine::SceneObject* object = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, StartsInMainSubscribedOnce) {
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(manager->gameState, GameStates::Main);
    EXPECT_EQ(GameEvents::gameChangeState.Count(), 1u);
}

// MiniGameChoice is raised twice in a row to show that repeating the current state keeps it. After
// each raise exactly one of the five questions may be answered with true.
TEST_F(GameManagerTest, EachRaiseSetsTheStateAndOnlyItIsCurrent) {
    for (GameStates raised : {GameStates::Task, GameStates::Explore, GameStates::MiniGameChoice,
                              GameStates::MiniGameChoice, GameStates::Dialog, GameStates::Main}) {
        GameEvents::gameChangeState.Raise(raised);
        EXPECT_EQ(manager->gameState, raised);
        for (GameStates asked : kAllStates)
            EXPECT_EQ(manager->GameCurrentState(asked), asked == raised)
                << Engine::EnumName(asked) << " asked after " << Engine::EnumName(raised);
    }
}

// The handler ignores its argument and reads the manager instead. It sees Task only if the
// manager's own handler, subscribed earlier, has already run.
TEST_F(GameManagerTest, LaterSubscribersSeeTheNewState) {
    // Handlers created after GameManager (the UI switcher) run after it.
    GameStates seen = GameStates::Main;
    GameEvents::gameChangeState.SubscribeCallable(
        &seen, [&](GameStates) { seen = GameManager::Instance()->gameState; });
    GameEvents::gameChangeState.Raise(GameStates::Task);
    EXPECT_EQ(seen, GameStates::Task);
}

// Deactivation takes the count from 1 to 0, and activation does not bring it back. The manager
// then misses both Explore and Dialog and stays in Main.
TEST_F(GameManagerTest, ReactivationDoesNotSubscribeAgain) {
    object->SetActive(false);
    EXPECT_EQ(GameEvents::gameChangeState.Count(), 0u);
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    EXPECT_EQ(manager->gameState, GameStates::Main);

    object->SetActive(true);
    EXPECT_EQ(GameEvents::gameChangeState.Count(), 0u);
    GameEvents::gameChangeState.Raise(GameStates::Dialog);
    EXPECT_EQ(manager->gameState, GameStates::Main);

    object->SetActive(false);  // a second deactivation removes nothing else
    object->SetActive(true);
    EXPECT_EQ(GameEvents::gameChangeState.Count(), 0u);
}

TEST_F(GameManagerTest, ADuplicateTakesItsSubscriptionAlongWhenDestroyed) {
    Engine::SceneObject* other = scene.CreateObject("GameManager (2)");
    GameManager* duplicate = other->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), manager);
    // Its own creation step still ran after the base step destroyed its object.
    EXPECT_EQ(GameEvents::gameChangeState.Count(), 2u);
    // The duplicate exists until the step below, so it can still hear this raise and its field can
    // be read. Its pointer is not used after that.
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    EXPECT_EQ(duplicate->gameState, GameStates::Explore);

    scene.Step(1 / 60.f);
    // It never became active, so only its destruction could undo the subscription.
    EXPECT_EQ(GameEvents::gameChangeState.Count(), 1u);
    GameEvents::gameChangeState.Raise(GameStates::Task);
    EXPECT_EQ(manager->gameState, GameStates::Task);
    EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(GameManagerTest, TheScenesEndRemovesTheSubscription) {
    {
        Engine::Scene other;  // a scene of its own, torn down here
        // The fixture's manager has to go first, or the new one would count as a duplicate.
        // Flushing completes the destruction at once, without running a frame.
        GameEvents::ClearAll();
        scene.Destroy(object);
        scene.FlushDestroyed();
        other.CreateObject("GameManager")->AddComponent<GameManager>();
        EXPECT_EQ(GameEvents::gameChangeState.Count(), 1u);
    }
    // The inner scene has just ended, and nothing else cleared the channel after the new manager
    // subscribed.
    EXPECT_EQ(GameEvents::gameChangeState.Count(), 0u);
}

// Calls the operation through its description with an empty argument list, not directly, so a
// renamed or undescribed QuitGame fails here.
TEST_F(GameManagerTest, QuitGameIsBindableAndRunsTheHook) {
    int hookRuns = 0;
    GameManager::SetQuitHook([&] { ++hookRuns; });
    EXPECT_FALSE(GameManager::QuitRequested());
    const Engine::OperationInfo* quit = Engine::TypeOf<GameManager>().FindOperation("QuitGame");
    ASSERT_NE(quit, nullptr);
    quit->call(manager, {});
    EXPECT_TRUE(GameManager::QuitRequested());
    EXPECT_EQ(hookRuns, 1);
}

TEST_F(GameManagerTest, QuitGameWithoutAHookOnlyMarksTheRequest) {
    manager->QuitGame();
    EXPECT_TRUE(GameManager::QuitRequested());
    // The request stays set until it is reset, which is why the fixture does so around each test.
    GameManager::ResetQuit();
    EXPECT_FALSE(GameManager::QuitRequested());
}

TEST_F(GameManagerTest, SceneDataReachesTheFieldsByName) {
    const Engine::TypeInfo& type = Engine::TypeOf<GameManager>();
    for (const char* name : {"isDebuging", "showComment", "needInteractSound"}) {
        const Engine::FieldInfo* field = type.FindField(name);
        ASSERT_NE(field, nullptr) << name;
        Engine::FieldRef ref = field->access(manager);
        // get_if returns a pointer to the stored bool*, hence the two stars: the first reaches the
        // slot and the second the manager's field.
        bool** flag = std::get_if<bool*>(&ref);
        ASSERT_NE(flag, nullptr) << name;
        **flag = true;
    }
    EXPECT_TRUE(manager->isDebuging && manager->showComment && manager->needInteractSound);

    const Engine::FieldInfo* state = type.FindField("gameState");
    ASSERT_NE(state, nullptr);
    Engine::FieldRef ref = state->access(manager);
    auto* slot = std::get_if<Engine::EnumSlot>(&ref);
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->names.size(), kAllStates.size());
    EXPECT_EQ(slot->names[4], "MiniGameChoice");
    // The slot sets the field by number, and 3 is Task when counting from Main as 0. The field's
    // address is handed back to the setter because the slot keeps the two apart.
    slot->set(slot->field, 3);
    EXPECT_EQ(manager->gameState, GameStates::Task);
}

}  // namespace
