/*
 * Asks a question and ends on the first right answer. Each activation types the question; a tool
 * button then goes through the reply table. The gel's row alone leads on to the exit, while other
 * names leave the game open for another try.
 */
#include "minigames/MiniGame03Fluid.h"

#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = false,
                       .removalDelay = 2,
                       .eventID = "s03_e01",
                       .section = 8,
                       .form = ReturnForm::当前事件};

// The gel's row plays 成功 rather than 正确 because choosing it is already the win, and kEnd has
// leavePlaysSuccess off.
constexpr ToolReply kTools[] = {
    {"睡眠药", "这个是睡眠药，是给小熊吃的。", Sound::错误},
    {"耦合剂", "就是这个，给小熊涂上吧！", Sound::成功, true},
    {"水", "冰淇淋滑滑的，但是不能让画面更清晰哦！", Sound::错误},
    {"颜料", "这个是颜料啦，等休息的时候玩吧！", Sound::错误},
};
constexpr ToolReplies kReplies{
    .rows = kTools, .way = ToolReplies::Hint::Typed, .otherSound = std::nullopt};

constexpr float kQuestionSeconds = 1.0f;
}  // namespace

void MiniGame03Fluid::Describe(Engine::TypeBuilder<MiniGame03Fluid>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("fluidDetail", &MiniGame03Fluid::fluidDetail);
    b.Operation("ChooseTool", &MiniGame03Fluid::ChooseTool);
}

GameEnd MiniGame03Fluid::EndRule() const {
    return kEnd;
}

const ToolReplies& MiniGame03Fluid::Replies() {
    return kReplies;
}

void MiniGame03Fluid::OnEnable() {
    MiniGameBase::OnEnable();
    TypeHint("我们来选择让超声效果更清晰的药剂吧！", kQuestionSeconds);
}

void MiniGame03Fluid::ChooseTool(std::string toolName) {
    if (HasEnded()) return;
    const ToolReply* reply = AnswerTool(kReplies, toolName);
    if (!reply || !reply->right) return;
    // HasEnded was checked above, so the result of BeginEnd needs no test here.
    BeginEnd();
    Activate(fluidDetail);
    Activate(winSign);
    GameLeave();
}

// ---- the solver: the gel

namespace {
// One tap wins, so the plan is a single move, or empty if the gel's button is not found.
GameMoves SolveMiniGame03Fluid(const MiniGameBase& game) {
    const Engine::SceneObject* gel = FindClickTarget(game, "ChooseTool", kReplies.Right()->tool);
    if (!gel) return {};
    return {{GameMove::Kind::Tap, PathUnder(*game.Object(), *gel)}};
}
const bool kSolver = RegisterSolver("MiniGame03Fluid", &SolveMiniGame03Fluid);
}  // namespace

}  // namespace ViewCtrl::MiniGames
