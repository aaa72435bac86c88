#include "dialog/CommandTable.h"

#include <array>

namespace ViewCtrl {

namespace {
// Indexed by CommandWord, which lists the words in dispatch order.
constexpr std::array<CommandHandler, 18> kHandlers{
    SectionCommand,  // DH
    SpeakerCommand,  // 姓名
    nullptr,         // 插画
    nullptr,         // 玩家
    nullptr,         // 场景
    nullptr,         // 事件
    nullptr,         // 触发
    nullptr,         // 判断
    nullptr,         // 动画
    ItemCommand,         // 道具
    RoleCommand,         // 角色
    nullptr,         // UI
    TaskCommand,         // 任务
    AchievementCommand,  // 成就
    BadgeCommand,        // 徽章
    MiniGameCommand,     // 小游戏
    nullptr,         // 切屏
    nullptr,         // 结局
};
static_assert(static_cast<std::size_t>(CommandWord::结局) + 1 == kHandlers.size());
}  // namespace

CommandHandler HandlerOf(CommandWord command) {
    return kHandlers[static_cast<std::size_t>(command)];
}

}  // namespace ViewCtrl
