#include "dialog/CommandTable.h"

#include <array>

namespace ViewCtrl {

namespace {
// Indexed by CommandWord, which lists the words in dispatch order.
constexpr std::array<CommandHandler, 18> kHandlers{
    SectionCommand,       // DH
    SpeakerCommand,       // 姓名
    IllustrationCommand,  // 插画
    PlayerCommand,        // 玩家
    SceneCommand,         // 场景
    EventCommand,         // 事件
    TriggerCommand,       // 触发
    ConditionCommand,     // 判断
    AnimeCommand,         // 动画
    ItemCommand,          // 道具
    RoleCommand,          // 角色
    UICommand,            // UI
    TaskCommand,          // 任务
    AchievementCommand,   // 成就
    BadgeCommand,         // 徽章
    MiniGameCommand,      // 小游戏
    SwitchScreenCommand,  // 切屏
    EndingCommand,        // 结局
};
static_assert(static_cast<std::size_t>(CommandWord::结局) + 1 == kHandlers.size());
}  // namespace

CommandHandler HandlerOf(CommandWord command) {
    return kHandlers[static_cast<std::size_t>(command)];
}

}  // namespace ViewCtrl
