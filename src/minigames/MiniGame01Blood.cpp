/*
 * Runs the blood sample in two stages: a table answers the tool buttons, and its one right row
 * opens the finger close-up, where a held press fills the bottle. The press and release handlers
 * only start and stop the hold; the filling is advanced by CollectBlood, which Update calls every
 * frame. The buttons and the solver read the same reply table, so both agree on the winning tool.
 */
#include "minigames/MiniGame01Blood.h"

#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

constexpr GameEnd kEnd{.leaveShowsWinSign = true,
                       .leavePlaysSuccess = false,
                       .removalDelay = 2,
                       .eventID = "s02_e01",
                       .section = 4,
                       .form = ReturnForm::指定事件};

constexpr ToolReply kTools[] = {
    {"锤子", "哎呀，手要被砸肿啦，不能用这个。", Sound::错误},
    {"采血管", "谢谢，开始长按采血吧！", Sound::正确, true},
    {"镊子", "小熊不需要拔毛啦，不是这个。", Sound::错误},
    {"消防栓", "医院没有着火啦，不是这个。", Sound::错误},
};
constexpr ToolReplies kReplies{
    .rows = kTools, .way = ToolReplies::Hint::Typed, .otherSound = std::nullopt};
}  // namespace

void MiniGame01Blood::Describe(Engine::TypeBuilder<MiniGame01Blood>& b) {
    b.Inherit<HoldToCollectGame>();
    b.Field("fingerDetail", &MiniGame01Blood::fingerDetail);
    b.Operation("ChooseTool", &MiniGame01Blood::ChooseTool);
    b.Operation("StartCollectBlood", &MiniGame01Blood::StartCollectBlood);
    b.Operation("Encourage", &MiniGame01Blood::Encourage);
    b.Operation("CollectBlood", &MiniGame01Blood::CollectBlood);
}

GameEnd MiniGame01Blood::EndRule() const {
    return kEnd;
}

const ToolReplies& MiniGame01Blood::Replies() {
    return kReplies;
}

void MiniGame01Blood::ChooseTool(std::string toolName) {
    if (HasEnded()) return;
    const ToolReply* reply = AnswerTool(kReplies, toolName);
    // A name with no row gives a null reply, and a wrong tool has already had its answer by now.
    if (reply && reply->right) Activate(fingerDetail);
}

void MiniGame01Blood::StartCollectBlood() {
    BeginHold();
}

void MiniGame01Blood::Encourage() {
    EndHold();
}

void MiniGame01Blood::CollectBlood() {
    CollectStep("采血成功啦！你真棒！");
}

// ---- the solver: the tool, then one hold until the bottle is full

namespace {
// Plans every move up front from the scene. `base` must be a MiniGame01Blood, and an empty list
// means the tool button or the press area was not found. Right() is dereferenced unchecked, which
// relies on kTools keeping a row marked right.
GameMoves SolveMiniGame01Blood(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame01Blood&>(base);
    const Engine::SceneObject* tool = FindClickTarget(game, "ChooseTool", kReplies.Right()->tool);
    const Engine::SceneObject* press = FindPressTarget(game, "StartCollectBlood");
    if (!tool || !press) return {};
    const std::string pressPath = PathUnder(*game.Object(), *press);
    return {{GameMove::Kind::Tap, PathUnder(*game.Object(), *tool)},
            {GameMove::Kind::Press, pressPath},
            // A frame more than the fill needs, for the sums of frame times.
            {GameMove::Kind::Wait, "", HoldToCollectGame::SecondsToFill(game.bloodAmount) + 0.05f},
            {GameMove::Kind::Release, pressPath}};
}
const bool kSolver = RegisterSolver("MiniGame01Blood", &SolveMiniGame01Blood);
}  // namespace

}  // namespace ViewCtrl::MiniGames
