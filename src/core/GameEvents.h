#pragma once
// The game's broadcast bus: 22 static channels through which components talk
// without holding references to each other. A raise runs every subscriber at once,
// on the calling thread, in subscription order (see Channel.h for the exact rules
// and the lifetime contract: components unsubscribe in OnDisable).
//
//     GameEvents::gameChangeState.Subscribe(this, &GameManager::ChangeState);
//     GameEvents::gameChangeState.Raise(GameStates::Dialog);
//
// A box must be active before its channel is raised, so a sender makes the UI part
// active first and raises second.

#include <string>

#include "core/Channel.h"
#include "core/GameStates.h"

namespace Engine {
class SceneObject;
}
namespace Model {
class BadgeDataSo;
}

namespace System {

class GameEvents {
  public:
    GameEvents() = delete;

    // Channels in declaration order; the comment names who raises them.
    static Channel<> enterScene;                        // main menu start / continue, scene command
    static Channel<GameStates> gameChangeState;         // every change of state
    static Channel<> updateItemInterface;               // item commands, item reset and load
    static Channel<> updateRoleDataInterface;           // kept for the content; nothing raises it
    static Channel<> updateDialogBox;                   // a text line reaches the dialog box
    static Channel<> updateDialogItem;                  // item commands "更新" and "消耗"
    static Channel<> updateDialogRoleData;              // kept for the content; nothing raises it
    static Channel<Engine::SceneObject*> findTheEvent;  // the runner found the tapped event
    static Channel<> updateEvents;                      // anything that changes events' state
    static Channel<> updateDialogSelection;             // a choice section is read
    static Channel<std::string, int, float, std::string, std::string, std::string, std::string>
        rollPointStart;          // kept for the content; nothing raises it
    static Channel<> gameReset;  // event reset for a new game
    static Channel<std::string, std::string> roleUniqueMap;  // kept; nothing raises it
    static Channel<int> darkCover;                           // switch-screen command "黑"
    static Channel<int> noCover;                             // switch-screen command "关"
    static Channel<> forceClickDialog;                       // a tap while the line is being typed
    static Channel<std::string> updateTask;                  // task command "开始"
    static Channel<std::string, bool> showIllustration;      // illustration command
    static Channel<bool> currentLineOver;             // the typewriter finished or was forced
    static Channel<> triggerFunc;                     // trigger command
    static Channel<> unlockMap;                       // a map change
    static Channel<Model::BadgeDataSo*> updateBadge;  // badge command

    // Drops every handler of every channel. For tests and tools only: the bus is
    // static, so a test starts from a clean bus; the game never calls it.
    static void ClearAll();
};

}  // namespace System
