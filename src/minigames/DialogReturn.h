#pragma once
// How a won mini-game hands the story back to the dialog runner, which has been held
// (isWaitingForInput) since the script line that started the game.
//
// Both ways move a story event to a section of its script and restart the dialog at
// the first line of that section, in the frame they are called. When that cannot be
// done (no map holds the event, no such section), the hold is released instead and the
// dialog goes on with the line after the one that started the game, so a mistake in
// the content never leaves the story stuck behind a finished game.

#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace ViewCtrl::MiniGames {

// The first direct child named `eventID` of the maps of MapViewCtrl, in their order;
// none without a MapViewCtrl or when no map holds it.
Engine::SceneObject* FindEventOnMaps(std::string_view eventID);

// DialogCtrl.currentEvent = the event object named `eventID` on the maps, then as
// ContinueAtCurrentEvent. No map holding it: logged, and the hold is released.
void ContinueAtNamedEvent(const std::string& eventID, int eventIndex);

// Moves DialogCtrl.currentEvent to section `eventIndex`, restarts the dialog there and
// releases the hold. An event without a script or without that section: logged, and
// the hold is released.
void ContinueAtCurrentEvent(int eventIndex);

// Ends a mini-game's hold without a new section: the dialog moves on to the next line.
// `why` goes to the debug log. Nothing happens without a DialogCtrl.
void ReleaseDialogHold(std::string_view why);

}  // namespace ViewCtrl::MiniGames
