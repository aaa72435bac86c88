#pragma once
// How a won mini-game hands the story back to the dialog runner, which has held the
// line that started the game (the hold the game was given) ever since.
//
// Both ways move a story event to a section of its script and restart the dialog at
// the first line of that section, in the frame they are called. When that cannot be
// done (no map holds the event, no such section), the hold is released instead and the
// dialog goes on with the line after the one that started the game, so a mistake in
// the content never leaves the story stuck behind a finished game. A hold the dialog
// no longer has (the child went home meanwhile) is logged and changes nothing.

#include <string>
#include <string_view>

#include "core/IDialog.h"

namespace Engine {
class SceneObject;
}

namespace ViewCtrl::MiniGames {

// The first direct child named `eventID` of the maps of MapViewCtrl, in their order;
// none without a MapViewCtrl or when no map holds it.
Engine::SceneObject* FindEventOnMaps(std::string_view eventID);

// Continues at section `eventIndex` of the event object named `eventID` on the maps.
// No map holding it: logged, and the hold is released.
void ContinueAtNamedEvent(System::DialogHold hold, const std::string& eventID, int eventIndex);

// Continues at section `eventIndex` of the runner's current event. An event without a
// script or without that section: logged, and the hold is released.
void ContinueAtCurrentEvent(System::DialogHold hold, int eventIndex);

// Ends a mini-game's hold without a new section: the dialog moves on to the next line.
// `why` goes to the debug log. Nothing happens without a dialog runner.
void ReleaseDialogHold(System::DialogHold hold, std::string_view why);

}  // namespace ViewCtrl::MiniGames
