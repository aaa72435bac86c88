/*
 * Gives a mini-game's hold back to the dialog runner, either with an event and a section to
 * continue at or as a plain release. The named way searches the maps first and falls back to the
 * release when nothing matches; the current-event way passes on whatever event the runner itself
 * reports.
 */
#include "minigames/DialogReturn.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "world/MapViewCtrl.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr std::string_view kHolder = "MiniGame";
}

Engine::SceneObject* FindEventOnMaps(std::string_view eventID) {
    MapViewCtrl* maps = MapViewCtrl::Instance();
    if (!maps) return nullptr;
    for (const Engine::ObjectRef& map : maps->maps) {
        // An empty map reference is skipped, so the maps after it are still searched.
        if (!map) continue;
        for (const auto& child : map->Children())
            if (child->name == eventID) return child.get();
    }
    return nullptr;
}

void ContinueAtNamedEvent(System::DialogHold hold, const std::string& eventID, int eventIndex) {
    if (!System::Dialog()) {
        Engine::Log::Write("MiniGame: there is no dialog runner to continue at " + eventID);
        return;
    }
    Engine::SceneObject* event = FindEventOnMaps(eventID);
    if (!event) {
        ReleaseDialogHold(hold, "no map holds the event " + eventID + " (section " +
                                    std::to_string(eventIndex) + ")");
        return;
    }
    System::Dialog()->ContinueAt(hold, event, eventIndex, kHolder, System::DialogRestart::InPlace);
}

void ContinueAtCurrentEvent(System::DialogHold hold, int eventIndex) {
    System::IDialog* dialog = System::Dialog();
    if (!dialog) {
        Engine::Log::Write("MiniGame: there is no dialog runner to continue at section " +
                           std::to_string(eventIndex));
        return;
    }
    dialog->ContinueAt(hold, dialog->CurrentEvent(), eventIndex, kHolder,
                       System::DialogRestart::InPlace);
}

// `why` is logged in front of a fixed ending, so it should read as a clause without a full stop,
// as in "no map holds the event X (section 2)".
void ReleaseDialogHold(System::DialogHold hold, std::string_view why) {
    System::IDialog* dialog = System::Dialog();
    if (!dialog) return;
    Engine::Log::Write("MiniGame: " + std::string(why) +
                       "; the dialog goes on after the line that started the game");
    dialog->Release(hold, kHolder);
}

}  // namespace ViewCtrl::MiniGames
