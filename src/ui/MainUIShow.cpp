/*
 * Starts a new game, returns to the story or quits, mostly by raising the state change and then
 * the scene entry. Only ChangeToExplore touches data and the shown map before those two events.
 */
#include "ui/MainUIShow.h"

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "save/SaveLoad.h"
#include "ui/ExitUICtrl.h"
#include "world/MapViewCtrl.h"

namespace ViewCtrl {

using System::GameEvents;
using System::GameStates;

void MainUIShow::Describe(Engine::TypeBuilder<MainUIShow>& b) {
    b.Operation("ChangeToExplore", &MainUIShow::ChangeToExplore);
    b.Operation("Continue", &MainUIShow::Continue);
    b.Operation("QuitGame", &MainUIShow::QuitGame);
}

void MainUIShow::ChangeToExplore() {
    Engine::Log::Write("explore");
    // The reset must come before the map is shown: ShowTheLoadedMap follows the current-map
    // trigger, and only the reset puts that back at the first map. In the other order the map of
    // the old game would come up.
    if (Utility::SaveLoad* save = Utility::SaveLoad::Instance())
        save->ResetSoData();
    else
        Engine::Log::Write("MainUIShow.ChangeToExplore: there is no SaveLoad; nothing is reset");
    if (MapViewCtrl* maps = MapViewCtrl::Instance())
        maps->ShowTheLoadedMap();
    else
        Engine::Log::Write(
            "MainUIShow.ChangeToExplore: there is no MapViewCtrl; the shown map stays");
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    GameEvents::enterScene.Raise();
}

void MainUIShow::Continue() {
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    GameEvents::enterScene.Raise();
}

void MainUIShow::QuitGame() {
    QuitThroughGameManager("MainUIShow.QuitGame");
}

}  // namespace ViewCtrl
