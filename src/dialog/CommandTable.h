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

#include "core/ScriptSyntax.h"
#include "dialog/LineFields.h"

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
// "插画" (F1 开始/清除, F2 name): shows or clears the illustration part; advance.
void IllustrationCommand(DialogCtrl& runner, const LineFields& line);
// "玩家" (F1 取名/性别): opens the name or the sex box; hold (stay for another F1).
void PlayerCommand(DialogCtrl& runner, const LineFields& line);
// "场景" (F1 map left, F2 map entered): changes the map and plays an automatic entry
// event at once; advance.
void SceneCommand(DialogCtrl& runner, const LineFields& line);
// "事件" (F1 显示/隐藏/跳转/切图/自动/手动, F2_F3 event, F4 section or picture): changes an
// event's saved half and refreshes the event objects; advance.
void EventCommand(DialogCtrl& runner, const LineFields& line);
// "触发" (F1 trigger, F2 n, +d or -d): sets or moves a trigger's step; advance.
void TriggerCommand(DialogCtrl& runner, const LineFields& line);
// "判断" (F1 trigger or a Global id, F2 step, F4 and F5 sections): continue in F4 when
// the trigger is at the step, else in F5 (always F5 for a Global id).
void ConditionCommand(DialogCtrl& runner, const LineFields& line);
// "动画" (F1 显示/隐藏, F2 map, F3 rest of the name): shows or hides a map's object; stay.
void AnimeCommand(DialogCtrl& runner, const LineFields& line);
// "UI" (F1 打开, F2 panel word): 地图 opens the go-to-map button; advance (stay without 打开).
void UICommand(DialogCtrl& runner, const LineFields& line);
// "切屏" (F1 黑/关, F2 tenths of a second): fades the screen cover; hold until it is done.
void SwitchScreenCommand(DialogCtrl& runner, const LineFields& line);
// "结局": the first tap after the line goes to the main menu and resets the story; stay.
void EndingCommand(DialogCtrl& runner, const LineFields& line);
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
