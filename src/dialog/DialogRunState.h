#pragma once
// DialogRunState: everything the dialog runner knows while it runs, as one plain value.
// It can be copied, compared and restored; a fresh one is a runner that reads nothing.
// Only the runner and its commands (src/dialog) change it; the rest of the game goes
// through System::IDialog.

#include <cstdint>
#include <string>

#include "core/GameStates.h"
#include "engine/Handle.h"
#include "model/EventData.h"

namespace ViewCtrl {

struct DialogRunState {
    Engine::ObjectRef currentEvent;                 // under the pointer / being played
    Engine::ObjectRef currentMap;                   // the map shown; changed by the scene command
    Model::EventDataSo* currentTeamData = nullptr;  // "DH" target while isTeamDialog
    float clickInternalCd = 0;        // seconds left of the tap cool-down; may go below 0
    std::string currentEventContent;  // section text handed over by the event object
    std::string currentLine;          // text of the line read last
    int currentI = 0;                 // index of the current line in the loaded lines
    bool isPopOutComplete = false;    // the dialog box shows the whole sentence
    bool isWaitingForInput = false;   // a box or mini-game holds the line
    bool isTeamDialog = false;        // redirects "DH" to currentTeamData
    bool skipping = false;            // every frame after the cool-down is a tap
    bool isUsingItem = false;         // the pointer is on the shown backpack's slot
    bool isOpeningPanel = false;      // the task or badge panel is open
    bool needSave = false;            // the to-do text changed: save at the end
    std::uint64_t holdId = 0;         // token of the hold in place while isWaitingForInput
    int readIndex = -1;  // index of the loaded line read last; -1 after the lines were reloaded
    System::GameStates stateSeen = System::GameStates::Main;  // the game state at the last step

    bool operator==(const DialogRunState&) const = default;
};

}  // namespace ViewCtrl
