#pragma once
// The command lines of the dialog scripts: one handler per command word, looked up in
// dispatch order. A handler reads every field it needs first (a bad line throws
// BadLine before anything changes), then acts and ends the line its own way:
//
//   advance   currentI + 1: the next line is read in the next frame
//   stay      nothing: the next ready tap moves on
//   hold      isWaitingForInput = true: a box or a mini-game releases the line
//   continue  moves the event's section and calls ForcedContinueDialog()
//   end       ToExplore() or ToMain()
//
// A command word without a handler ends as stay. Each handler lives in its own file,
// named after what the command does.

#include "dialog/LineFields.h"
#include "dialog/ScriptSyntax.h"

namespace ViewCtrl {

class DialogCtrl;

using CommandHandler = void (*)(DialogCtrl& runner, const LineFields& line);

// The handler of `command`; none for a command that has no effect yet (the line stays).
CommandHandler HandlerOf(CommandWord command);

// ---- handlers
// "DH" (F1 section, F2 mode): sets the event's next section, then continues, ends or stays.
void SectionCommand(DialogCtrl& runner, const LineFields& line);
// "姓名" (F1 name): sets the speaker and the speaker's posture; advance.
void SpeakerCommand(DialogCtrl& runner, const LineFields& line);

}  // namespace ViewCtrl
