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
// "道具" (F1 更新/消耗/出示/包含, F2 item key, F4 and F5 sections): gives, uses up, asks
// for or branches on an item; hold on the item box, advance, hold, or continue.
void ItemCommand(DialogCtrl& runner, const LineFields& line);
// "角色" (F1 移动, F2 role, F3_F4 place or Hide_Hide): moves a role; advance, or stay.
void RoleCommand(DialogCtrl& runner, const LineFields& line);
// "任务" (F1 开始, F2 text): sets the to-do text, saved at the dialog's end; stay.
void TaskCommand(DialogCtrl& runner, const LineFields& line);
// "成就" (F1 id): completes an achievement once; hold on its box, or advance.
void AchievementCommand(DialogCtrl& runner, const LineFields& line);
// "徽章" (F1 id): awards a badge and saves the badges; hold on the badge box.
void BadgeCommand(DialogCtrl& runner, const LineFields& line);
// "小游戏" (F1 name fragment): starts a mini-game under "MiniGameUI"; hold.
void MiniGameCommand(DialogCtrl& runner, const LineFields& line);

}  // namespace ViewCtrl
