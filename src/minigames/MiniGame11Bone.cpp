/*
 * Opens a close-up on one tap, then fills a bottle while a press area is held. The filling belongs
 * to HoldToCollectGame: StartCollectBone and Encourage only begin and end the hold, and
 * CollectBone, run by Update in every frame, carries it on. The solver plays the same order: a
 * tap, a press, a wait and a release.
 */
#include "minigames/MiniGame11Bone.h"

#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr GameEnd kEnd{.leaveShowsWinSign = true,
                       .leavePlaysSuccess = false,
                       .removalDelay = 2,
                       .eventID = "s09_e01",
                       .section = 45,
                       .form = ReturnForm::指定事件};

// The button passes no name: its one row has none.
constexpr ToolReply kTools[] = {
    {"", "谢谢，开始长按采集骨髓吧！", MusicCtrl::SoundType::正确, true},
};
constexpr ToolReplies kReplies{
    .rows = kTools, .way = ToolReplies::Hint::Typed, .otherSound = std::nullopt};
}  // namespace

void MiniGame11Bone::Describe(Engine::TypeBuilder<MiniGame11Bone>& b) {
    b.Inherit<HoldToCollectGame>();
    b.Field("waistDetail", &MiniGame11Bone::waistDetail);
    b.Operation("ChooseTool", &MiniGame11Bone::ChooseTool);
    b.Operation("StartCollectBone", &MiniGame11Bone::StartCollectBone);
    b.Operation("Encourage", &MiniGame11Bone::Encourage);
    b.Operation("CollectBone", &MiniGame11Bone::CollectBone);
}

GameEnd MiniGame11Bone::EndRule() const {
    return kEnd;
}

const ToolReplies& MiniGame11Bone::Replies() {
    return kReplies;
}

void MiniGame11Bone::ChooseTool() {
    if (HasEnded()) return;
    Activate(waistDetail);
    AnswerTool(kReplies, "");
}

// This method and Encourage give the inherited hold the names registered in Describe, by which the
// press area's press and release reach it.
void MiniGame11Bone::StartCollectBone() {
    BeginHold();
}

void MiniGame11Bone::Encourage() {
    EndHold();
}

void MiniGame11Bone::CollectBone() {
    CollectStep("采骨髓成功啦！你真棒！");
}

// ---- the solver: the tool, then one hold until the bottle is full

namespace {
GameMoves SolveMiniGame11Bone(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame11Bone&>(base);
    const Engine::SceneObject* tool = FindClickTarget(game, "ChooseTool");
    const Engine::SceneObject* press = FindPressTarget(game, "StartCollectBone");
    // Both targets are looked up before the tap that opens the close-up. With either one missing
    // no moves are given at all, as neither half can win alone.
    if (!tool || !press) return {};
    // Press and release share this path, so the finger lifts from the object it went down on.
    const std::string pressPath = PathUnder(*game.Object(), *press);
    return {{GameMove::Kind::Tap, PathUnder(*game.Object(), *tool)},
            {GameMove::Kind::Press, pressPath},
            // A frame more than the fill needs, for the sums of frame times.
            {GameMove::Kind::Wait, "", HoldToCollectGame::SecondsToFill(game.bloodAmount) + 0.05f},
            {GameMove::Kind::Release, pressPath}};
}
const bool kSolver = RegisterSolver("MiniGame11Bone", &SolveMiniGame11Bone);
}  // namespace

}  // namespace ViewCtrl::MiniGames
