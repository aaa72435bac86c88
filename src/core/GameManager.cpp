/*
 * Follows the state channel to keep the current game state, and records the request to quit. A
 * raise reaches ChangeState, and GameCurrentState answers from the stored value. The quit flag and
 * hook belong to the file, not to an instance, so they outlast any one manager.
 */
#include "core/GameManager.h"

#include <utility>

#include "core/GameEvents.h"

namespace System {

namespace {
bool quitRequested = false;
std::function<void()> quitHook;
}  // namespace

void GameManager::Describe(Engine::TypeBuilder<GameManager>& b) {
    b.Field("gameState", &GameManager::gameState);
    b.Field("isDebuging", &GameManager::isDebuging);
    b.Field("showComment", &GameManager::showComment);
    b.Field("needInteractSound", &GameManager::needInteractSound);
    b.Operation("QuitGame", &GameManager::QuitGame);
}

void GameManager::Awake() {
    SingleTon::Awake();
    // Runs for a duplicate too; its OnDisable at destruction takes the subscription back.
    GameEvents::gameChangeState.Subscribe(this, &GameManager::ChangeState);
    subscribed_ = true;
}

void GameManager::OnDisable() {
    Unsubscribe();
}

void GameManager::OnDestroy() {
    Unsubscribe();
}

void GameManager::Unsubscribe() {
    // OnDisable and OnDestroy can both get here; the flag lets only the first one unsubscribe.
    if (!subscribed_) return;
    GameEvents::gameChangeState.Unsubscribe(this, &GameManager::ChangeState);
    subscribed_ = false;
}

void GameManager::ChangeState(GameStates obj) {
    gameState = obj;
}

bool GameManager::GameCurrentState(GameStates state) const {
    return gameState == state;
}

void GameManager::QuitGame() {
    // Set before the hook runs, so a hook that asks QuitRequested already gets true.
    quitRequested = true;
    if (quitHook) quitHook();
}

bool GameManager::QuitRequested() {
    return quitRequested;
}

void GameManager::SetQuitHook(std::function<void()> hook) {
    quitHook = std::move(hook);
}

void GameManager::ResetQuit() {
    quitRequested = false;
    quitHook = nullptr;
}

}  // namespace System
