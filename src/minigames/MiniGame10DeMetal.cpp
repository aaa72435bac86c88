/*
 * Splits the game between taps and a check in every frame. ChooseTool only answers a tap with
 * praise from kTools and hides nothing itself; Update looks at allItems and wins once none is
 * active, however they came to be hidden. The solver taps what is still active, so it can also
 * start part way through.
 */
#include "minigames/MiniGame10DeMetal.h"

#include "minigames/MiniGameSolver.h"

#include "engine/SceneObject.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = true,
                       .removalDelay = 2,
                       .eventID = "s05_e01",
                       .section = 2,
                       .form = ReturnForm::当前事件};

// Every metal object is a right one: there is nothing wrong to tap.
constexpr ToolReply kTools[] = {
    {"手表", "赞！手表的指针和搭扣都是金属的哦！", Sound::正确, true},
    {"皮带", "赞！皮带的搭扣是金属的哦！", Sound::正确, true},
    {"眼镜", "赞！眼睛的镜框是金属的哦！", Sound::正确, true},
    {"鞋子", "赞！鞋子的鞋带扣是金属的哦！", Sound::正确, true},
    {"钥匙", "赞！钥匙整个都是金属的哦！", Sound::正确, true},
};
constexpr ToolReplies kReplies{
    .rows = kTools, .way = ToolReplies::Hint::AtOnce, .otherSound = Sound::正确};
}  // namespace

void MiniGame10DeMetal::Describe(Engine::TypeBuilder<MiniGame10DeMetal>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("allItems", &MiniGame10DeMetal::allItems);
    b.Operation("ChooseTool", &MiniGame10DeMetal::ChooseTool);
}

GameEnd MiniGame10DeMetal::EndRule() const {
    return kEnd;
}

const ToolReplies& MiniGame10DeMetal::Replies() {
    return kReplies;
}

void MiniGame10DeMetal::ChooseTool(std::string toolName) {
    if (HasEnded()) return;
    AnswerTool(kReplies, toolName);
}

bool MiniGame10DeMetal::AllRemoved(const std::vector<Engine::ObjectRef>& items) {
    // An empty reference counts as removed, so an unset entry in the list does not hold up the
    // win.
    for (const Engine::ObjectRef& item : items)
        if (item && item->activeSelf()) return false;
    return true;
}

void MiniGame10DeMetal::Update() {
    if (HasEnded() || (winSign && winSign->activeSelf())) return;
    if (!AllRemoved(allItems)) return;
    BeginEnd();
    // kEnd has leaveShowsWinSign false, so the sign is activated here, before the leave.
    Activate(winSign);
    // This replaces the praise for the last object, which was set by the tap that came before this
    // frame's check.
    SetHint("好棒啊！把所有的金属物品都去掉啦！");
    GameLeave();
}

// ---- the solver: every metal object still on the bear, one tap each

namespace {
GameMoves SolveMiniGame10DeMetal(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame10DeMetal&>(base);
    GameMoves moves;
    // With five objects listed and two of them already hidden, three taps come out, in list order.
    for (const Engine::ObjectRef& item : game.allItems)
        if (item && item->activeSelf())
            moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *item.Get())});
    // With nothing left on the bear the game wins by itself in its next frame.
    if (moves.empty()) moves.push_back({GameMove::Kind::Wait, "", 0});
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame10DeMetal", &SolveMiniGame10DeMetal);
}  // namespace

}  // namespace ViewCtrl::MiniGames
