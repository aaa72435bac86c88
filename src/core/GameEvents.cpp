/*
 * Gives the static channels of the bus their storage and can empty them all together. Senders and
 * receivers meet only through these shared objects, since the class itself cannot be instantiated.
 */
#include "core/GameEvents.h"

namespace System {

// Constant-initialised, so a component created during static start-up (tests,
// tools) already finds working channels.
constinit Channel<> GameEvents::enterScene;
constinit Channel<GameStates> GameEvents::gameChangeState;
constinit Channel<> GameEvents::updateItemInterface;
constinit Channel<> GameEvents::updateRoleDataInterface;
constinit Channel<> GameEvents::updateDialogBox;
constinit Channel<> GameEvents::updateDialogItem;
constinit Channel<> GameEvents::updateDialogRoleData;
constinit Channel<Engine::SceneObject*> GameEvents::findTheEvent;
constinit Channel<> GameEvents::updateEvents;
constinit Channel<> GameEvents::updateDialogSelection;
// A handler here receives seven values, four of them strings in a row, so the compiler does not
// notice if two of those are swapped in a raise.
constinit Channel<std::string, int, float, std::string, std::string, std::string, std::string>
    GameEvents::rollPointStart;
constinit Channel<> GameEvents::gameReset;
constinit Channel<std::string, std::string> GameEvents::roleUniqueMap;
constinit Channel<int> GameEvents::darkCover;
constinit Channel<int> GameEvents::noCover;
constinit Channel<> GameEvents::forceClickDialog;
constinit Channel<std::string> GameEvents::updateTask;
constinit Channel<std::string, bool> GameEvents::showIllustration;
constinit Channel<bool> GameEvents::currentLineOver;
constinit Channel<> GameEvents::triggerFunc;
constinit Channel<> GameEvents::unlockMap;
constinit Channel<Model::BadgeDataSo*> GameEvents::updateBadge;

// The list is kept by hand: a new channel needs a line here besides its declaration and
// definition, or its handlers outlive the clearing. A GameManager already awake stops following
// state changes afterwards, because it subscribes only in Awake.
void GameEvents::ClearAll() {
    enterScene.Clear();
    gameChangeState.Clear();
    updateItemInterface.Clear();
    updateRoleDataInterface.Clear();
    updateDialogBox.Clear();
    updateDialogItem.Clear();
    updateDialogRoleData.Clear();
    findTheEvent.Clear();
    updateEvents.Clear();
    updateDialogSelection.Clear();
    rollPointStart.Clear();
    gameReset.Clear();
    roleUniqueMap.Clear();
    darkCover.Clear();
    noCover.Clear();
    forceClickDialog.Clear();
    updateTask.Clear();
    showIllustration.Clear();
    currentLineOver.Clear();
    triggerFunc.Clear();
    unlockMap.Clear();
    updateBadge.Clear();
}

}  // namespace System
