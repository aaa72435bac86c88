/*
 * Turns a click on a menu slot into a running game by handing the slot's template to the menu.
 */
#include "minigames/MiniGameInf.h"

#include "engine/Log.h"
#include "minigames/MiniGameChoiceCtrl.h"

namespace ViewCtrl::MiniGames {

void MiniGameInf::Describe(Engine::TypeBuilder<MiniGameInf>& b) {
    b.Field("thePrefab", &MiniGameInf::thePrefab);
    b.Operation("StartGame", &MiniGameInf::StartGame);
}

void MiniGameInf::StartGame() {
    MiniGameChoiceCtrl* menu = MiniGameChoiceCtrl::Instance();
    if (!menu) {
        Engine::Log::Write("MiniGameInf: there is no MiniGameChoiceCtrl to start the game");
        return;
    }
    // An unset template is not tested here; SoloMiniGame has the guard for it.
    menu->SoloMiniGame(thePrefab.Get());
}

// Must agree with OnPointer below: a notification handled there has to be accepted here as well.
bool MiniGameInf::HandlesPointer(Engine::PointerNotification notification) const {
    return notification == Engine::PointerNotification::Click;
}

void MiniGameInf::OnPointer(const Engine::PointerEvent& event) {
    if (event.notification == Engine::PointerNotification::Click) StartGame();
}

}  // namespace ViewCtrl::MiniGames
