/*
 * Redirects a running dialog in two steps: one stores a section in the event's save data and hands
 * its content to the runner, the other replays whatever the runner holds, so the section change
 * must come first.
 */
#include "dialog/Commands.h"

#include <string>

#include "core/GameEvents.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/Guard.h"
#include "engine/SceneObject.h"
#include "world/DialogSet.h"

namespace System {

void Commands::ForceChangeEventIndexCommand(Engine::SceneObject* currentEvent, int value) {
    BB_GUARD(currentEvent, "ForceChangeEventIndexCommand needs an event object");
    auto* set = currentEvent->GetComponent<ViewCtrl::DialogSet>();
    BB_GUARD(set && set->eventData,
             currentEvent->name + " has no DialogSet with an event; its section stays");
    // A negative number is no section; stored, it would be saved with the event.
    BB_GUARD(value >= 0, currentEvent->name + ": section " + std::to_string(value) +
                             " does not exist (sections count from 0)");
    set->eventData->eventSaveData.eventIndex = value;
    set->PreLoadCurrentContent();
    set->SendCurrentContentToDialogCtrl(currentEvent);
}

void Commands::ForceContinueDialogCommand() {
    ViewCtrl::DialogCtrl* runner = ViewCtrl::DialogCtrl::Instance();
    BB_GUARD(runner, "ForceContinueDialogCommand needs the DialogCtrl of the scene");
    GameEvents::updateEvents.Raise();
    runner->LetGoOfTheHold();
    // UpdateDialogBoxData appends to the line list, so without this reset index 0 would still read
    // the old section's first line; skip mode ends here too.
    runner->ResetDialogData();
    runner->UpdateDialogBoxData();
    GameEvents::updateDialogBox.Raise();
    // The runner's Update reads lines only in the Dialog state; restarted from Explore, the lines
    // would otherwise stay unread.
    GameEvents::gameChangeState.Raise(GameStates::Dialog);
    if (ViewCtrl::UIParts* parts = ViewCtrl::UIParts::Instance()) {
        parts->SetUIPartsActive("DialogUI", true);
        parts->SetUIPartsActive("DialogBox", true);
    }
}

}  // namespace System
