#pragma once
// The special characters and keywords of the dialog scripts. The runner holds one
// (set in the scene); the defaults below are the words the scripts are written in.
//
// Sections: characters - words the interpreter reads - words kept but read by nothing.

#include <string>

#include "engine/Component.h"

namespace ViewCtrl {

class DialogSpecialSigns {
    BB_RECORD(DialogSpecialSigns)
  public:
    // ---- characters
    char32_t splitChar = U'|';      // sections are cut at the event object's own character instead
    char32_t actionChar = U'>';     // command lines; first character of every command word
    char32_t selectionChar = U'#';  // choice lines
    char32_t nameChar = U'&';       // kept, has no effect in a script
    char32_t commentChar = U'[';    // comment lines

    // ---- words the interpreter reads (F1 of the command unless noted)
    std::string paraWord = "DH";                 // set the event's section, then go on
    std::string paraContinueWord = "继续";       // F2 of DH: continue in the new section now
    std::string toExploreWord = "结束";          // F2 of DH: end the dialog
    std::string toMainWord = "首页";             // F2 of DH: go to the main menu
    std::string idWord = "姓名";                 // set the speaker's name
    std::string playerWord = "玩家";             // ask the player for input
    std::string toInputName = "取名";            // of 玩家: the name input box
    std::string toInputSex = "性别";             // of 玩家: the sex input box
    std::string sceneChangeWord = "场景";        // change the map
    std::string eventWord = "事件";              // change an event object
    std::string toEnableWord = "显示";           // of 事件 and 动画: show
    std::string toDisableWord = "隐藏";          // of 事件 and 动画: hide
    std::string toEventIndex = "跳转";           // of 事件: set its section
    std::string toEventImage = "切图";           // of 事件: set its picture
    std::string toAutoTrigger = "自动";          // of 事件: play on entering its map
    std::string toManualTrigger = "手动";        // of 事件: play only when tapped
    std::string triggerWord = "触发";            // set a trigger's step
    std::string conditionWord = "判断";          // branch on a trigger's step
    std::string animeWord = "动画";              // show or hide an animation object
    std::string illustrationWord = "插画";       // show or clear an illustration
    std::string startIllustrationWord = "开始";  // of 插画: show
    std::string endIllustrationWord = "清除";    // of 插画: clear
    std::string itemWord = "道具";               // item operations
    std::string toItemShowWord = "更新";         // of 道具: the player receives the item
    std::string toItemUseWord = "消耗";          // of 道具: the item is used up
    std::string toItemDataWord = "出示";         // of 道具: ask the player to present an item
    std::string toItemContainWord = "包含";      // of 道具: branch on whether it was received
    std::string roleWord = "角色";               // role operations
    std::string toRoleMoveWord = "移动";         // of 角色: move a role to another event place
    std::string taskWord = "任务";               // to-do operations
    std::string toGoingOnTask = "开始";          // of 任务: set the current to-do text
    std::string achievementWord = "成就";        // complete an achievement
    std::string badgeWord = "徽章";              // award a badge
    std::string miniGameWord = "小游戏";         // start a mini-game
    std::string switchScreenWord = "切屏";       // screen cover
    std::string toBlackScreen = "黑";            // of 切屏: dark cover
    std::string toBackScreen = "关";             // of 切屏: remove the cover
    std::string UIWord = "UI";                   // open a panel
    std::string toOpen = "打开";                 // of UI: open
    std::string toEnd = "结局";                  // the story's end

    // ---- words kept for the authors' tables; no command reads them
    std::string emoWord = "情绪";
    std::string timeWord = "时间";
    std::string rollPointWord = "掷点";
    std::string toRoleDataWord = "出示";
    std::string toRoleDataShowWord = "更新";
    std::string toRoleDataAddPointWord = "加点";
    std::string toShowPoint = "属性";
    std::string teamWord = "队伍";
    std::string toTeamContainMember = "包含";
    std::string toJoinTeam = "入队";
    std::string toLeaveTeam = "离队";
    std::string toFinishTask = "完成";
    std::string toTaskTeamDialog = "队伍对话";
    std::string inputWord = "输入";
    std::string theName = "姓名";
    std::string theSex = "性别";
    std::string gameWord = "游戏";
    std::string toGameState = "状态";
};

}  // namespace ViewCtrl
