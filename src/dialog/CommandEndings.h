#pragma once
// Shared pieces of the commands that hold a line on a box or branch to a section: a line
// may only hold when something the player can answer is shown, so a missing box moves
// the dialog on instead of leaving the child in front of a line that never ends.

#include <string>

#include "dialog/LineFields.h"

namespace ViewCtrl {

class DialogCtrl;

// The current event object's name, for log lines.
std::string CurrentEventName(const DialogCtrl& runner);
// Writes "<event>: <message>: <line>" to the debug log.
void LogLine(const DialogCtrl& runner, const LineFields& line, const std::string& message);
// Shows the UI part `partName` (a box that releases the line) and holds the line; when
// the part is missing or stays hidden, logs it and moves on one line instead. True when
// the line holds.
bool HoldOnBox(DialogCtrl& runner, const LineFields& line, const std::string& partName);
// Throws BadLine unless the runner has a current event whose script has section `index`.
void RequireSection(const DialogCtrl& runner, int index);

}  // namespace ViewCtrl
