#include "minigames/DialogReturn.h"

#include "dialog/Commands.h"
#include "dialog/DialogCtrl.h"
#include "dialog/ScriptSyntax.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "world/DialogSet.h"
#include "world/MapViewCtrl.h"

namespace ViewCtrl::MiniGames {

Engine::SceneObject* FindEventOnMaps(std::string_view eventID) {
    MapViewCtrl* maps = MapViewCtrl::Instance();
    if (!maps) return nullptr;
    for (const Engine::ObjectRef& map : maps->maps) {
        if (!map) continue;
        for (const auto& child : map->Children())
            if (child->name == eventID) return child.get();
    }
    return nullptr;
}

void ContinueAtNamedEvent(const std::string& eventID, int eventIndex) {
    DialogCtrl* runner = DialogCtrl::Instance();
    if (!runner) {
        Engine::Log::Write("MiniGame: there is no DialogCtrl to continue at " + eventID);
        return;
    }
    Engine::SceneObject* event = FindEventOnMaps(eventID);
    if (!event) {
        ReleaseDialogHold("no map holds the event " + eventID + " (section " +
                          std::to_string(eventIndex) + ")");
        return;
    }
    runner->currentEvent = event;
    ContinueAtCurrentEvent(eventIndex);
}

namespace {
// The event's script has section `index`: moving there will not replay the section
// that started the game (a missing section would keep the old content).
bool HasSection(Engine::SceneObject* event, int index) {
    auto* set = event ? event->GetComponent<DialogSet>() : nullptr;
    if (!set || !set->eventData || !set->eventData->eventDefaultSet.dialog) return false;
    return ScriptSyntax::SectionAt(set->eventData->eventDefaultSet.dialog->text, index,
                                   set->splitChar)
        .has_value();
}
}  // namespace

void ContinueAtCurrentEvent(int eventIndex) {
    DialogCtrl* runner = DialogCtrl::Instance();
    if (!runner) {
        Engine::Log::Write("MiniGame: there is no DialogCtrl to continue at section " +
                           std::to_string(eventIndex));
        return;
    }
    Engine::SceneObject* event = runner->currentEvent.Get();
    if (!HasSection(event, eventIndex)) {
        ReleaseDialogHold((event ? event->name : std::string("the current event (none)")) +
                          " has no section " + std::to_string(eventIndex));
        return;
    }
    System::Commands{}.ForceChangeEventIndexCommand(event, eventIndex);
    runner->ForcedContinueDialog();
    runner->isWaitingForInput = false;
}

void ReleaseDialogHold(std::string_view why) {
    DialogCtrl* runner = DialogCtrl::Instance();
    if (!runner) return;
    Engine::Log::Write("MiniGame: " + std::string(why) +
                       "; the dialog goes on after the line that started the game");
    runner->isWaitingForInput = false;
    runner->JumpLine();
}

}  // namespace ViewCtrl::MiniGames
