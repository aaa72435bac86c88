/*
 * Quits the game through GameManager; the control's method only passes its own name to the free
 * function, which logs it when there is no manager and returns normally.
 */
#include "ui/ExitUICtrl.h"

#include <string>

#include "core/GameManager.h"
#include "engine/Log.h"

void ExitUICtrl::Describe(Engine::TypeBuilder<ExitUICtrl>& b) {
    b.Operation("QuitGame", &ExitUICtrl::QuitGame);
}

void ExitUICtrl::QuitGame() {
    QuitThroughGameManager("ExitUICtrl.QuitGame");
}

void QuitThroughGameManager(std::string_view caller) {
    if (System::GameManager* manager = System::GameManager::Instance()) {
        manager->QuitGame();
        return;
    }
    Engine::Log::Write(std::string(caller) + ": there is no GameManager; the game keeps running");
}
