/*
 * Plays the operation on the bear: a tool is picked, bugs are tapped away, and the win is found by
 * looking at what is left. OnEnable draws methodType, ChooseTool sets knifeOn, and from then on
 * TapBug removes bugs that are not small. No tap ends the game itself; Update asks
 * OnlySmallBugsLeft and does the ending. EndRule picks the story section from methodType, so that
 * has to keep its value until the end.
 */
#include "minigames/MiniGame16Surgery.h"

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"
#include "minigames/SelfDestroy.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

// The two ends differ only in the section, 52 or 53; their flags are off because Update shows
// winSign and plays 成功 itself.
constexpr GameEnd kSurgeryEnd{.leaveShowsWinSign = false,
                              .leavePlaysSuccess = false,
                              .removalDelay = 2,
                              .eventID = "s09_e01",
                              .section = 52,
                              .form = ReturnForm::当前事件};
constexpr GameEnd kRadiotherapyEnd{.leaveShowsWinSign = false,
                                   .leavePlaysSuccess = false,
                                   .removalDelay = 2,
                                   .eventID = "s09_e01",
                                   .section = 53,
                                   .form = ReturnForm::当前事件};

// The solver dereferences Right() without a null test, so the table has to keep a row marked
// right.
constexpr ToolReply kTools[] = {
    {"耦合剂", "这个是超声科医生检查用的凝胶啦！", Sound::错误},
    {"钥匙", "小熊的肚子上没有门啦！", Sound::错误},
    {"锤子", "这一锤子下去，连小熊也一起消灭啦！", Sound::错误},
    {"皮带", "痛痛虫太小啦，没法用皮带绑住！", Sound::错误},
    {"手术电刀", "就是它！手术电刀是我们击败痛痛虫的好武器！", Sound::成功, true},
};
constexpr ToolReplies kReplies{
    .rows = kTools, .way = ToolReplies::Hint::Typed, .otherSound = std::nullopt};

constexpr float kHintSeconds = 1;

const SelfDestroy* BugOf(const Engine::SceneObject& child) {
    return child.GetComponent<SelfDestroy>();
}
}  // namespace

void MiniGame16Surgery::Describe(Engine::TypeBuilder<MiniGame16Surgery>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("knife", &MiniGame16Surgery::knife);
    b.Field("knifeOn", &MiniGame16Surgery::knifeOn);
    b.Field("bear", &MiniGame16Surgery::bear);
    b.Field("knifeMove", &MiniGame16Surgery::knifeMove);
    b.Field("liquid", &MiniGame16Surgery::liquid);
    b.Field("hammer", &MiniGame16Surgery::hammer);
    b.Field("key", &MiniGame16Surgery::key);
    b.Field("belt", &MiniGame16Surgery::belt);
    b.Field("methodType", &MiniGame16Surgery::methodType);
    b.Operation("ChooseTool", &MiniGame16Surgery::ChooseTool);
    b.Operation("BearTouch", &MiniGame16Surgery::BearTouch);
}

GameEnd MiniGame16Surgery::EndRule() const {
    // Every value but 放疗, the empty string of a fresh object included, gives the surgery end.
    return methodType == "放疗" ? kRadiotherapyEnd : kSurgeryEnd;
}

const ToolReplies& MiniGame16Surgery::Replies() {
    return kReplies;
}

void MiniGame16Surgery::OnEnable() {
    MiniGameBase::OnEnable();
    // Drawn before the bugs' first frame, where each draws its size from it.
    methodType = Engine::Random::Range(0, 1) == 1 ? "放疗" : "手术";
    TypeHint("选择合适的工具帮小熊消灭痛痛虫吧！", kHintSeconds);
}

void MiniGame16Surgery::ChooseTool(std::string toolName) {
    if (knifeOn || HasEnded()) return;
    const ToolReply* reply = AnswerTool(kReplies, toolName);
    // A wrong tool stops here with knifeOn still false and the buttons in place, so the child can
    // try another.
    if (!reply || !reply->right) return;
    knifeOn = true;
    for (const Engine::ObjectRef* tool : {&liquid, &belt, &key, &hammer, &knife})
        if (*tool) (*tool)->SetActive(false);
}

void MiniGame16Surgery::BearTouch() {
    if (HasEnded()) return;
    SetHint(knifeOn ? "做手术的时候要注意，别戳错地方啦！"
                    : "熊熊已经麻醉啦，这样做手术就不会痛啦！");
    PlaySound(Sound::错误);
}

void MiniGame16Surgery::TapBug(SelfDestroy& bug) {
    if (HasEnded()) return;
    if (!knifeOn) {
        SetHint("痛痛虫已经暴露啦，快用合适的工具清除它！");
    } else if (bug.cancerType == "小") {
        SetHint("坏了，小的痛痛虫太多了，得用其他方法。");
        PlaySound(Sound::错误);
    } else {
        SetHint("一个痛痛虫已经被清除啦！");
        PlaySound(Sound::正确);
        // Hidden at once, so no later tap of this frame finds it; gone at the frame's end.
        bug.Object()->SetActive(false);
        GetScene().Destroy(bug.Object());
    }
}

bool MiniGame16Surgery::OnlySmallBugsLeft() const {
    if (!bear) return true;
    for (const auto& child : bear->Children()) {
        // A bug tapped away may still be listed until the frame ends; skipping it lets the win
        // come without waiting for that.
        if (child->IsDestroying()) continue;
        const SelfDestroy* bug = BugOf(*child);
        // A child without a SelfDestroy blocks the win just as a large bug does, so bear can have
        // no other direct children.
        if (!bug || bug->cancerType != "小") return false;
    }
    return true;
}

void MiniGame16Surgery::Update() {
    if (knifeOn && knifeMove) {
        knifeMove->SetActive(true);
        const Engine::Vec2 at = Engine::Input::PointerPosition();
        // Only x and y follow the pointer; z stays, so the picture keeps its depth.
        knifeMove->SetWorldPosition({at.x, at.y, knifeMove->WorldPosition().z});
    }
    // The order matters: BeginEnd is reached only once the bugs are down, and its result keeps the
    // sign, the sound and the leaving from running again in later frames.
    if (!OnlySmallBugsLeft() || !BeginEnd()) return;
    Activate(winSign);
    PlaySound(Sound::成功);
    GameLeave();
}

// ---- the solver: the knife, then every bug it can take away

namespace {
GameMoves SolveMiniGame16Surgery(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame16Surgery&>(base);
    GameMoves moves;
    if (!game.knifeOn) {
        const Engine::SceneObject* knife =
            FindClickTarget(game, "ChooseTool", kReplies.Right()->tool);
        if (!knife) return {};
        moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *knife)});
    }
    // The knife's tap has to come before these, as bugs tapped without it only give a hint. A
    // fresh game with two large bugs and one small one gives three moves.
    if (game.bear)
        for (const auto& child : game.bear->Children()) {
            const SelfDestroy* bug = BugOf(*child);
            if (bug && bug->cancerType != "小" && !child->IsDestroying() &&
                child->activeInHierarchy())
                moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *child)});
        }
    // With only small bugs left the game wins by itself in its next frame.
    if (moves.empty()) moves.push_back({GameMove::Kind::Wait, "", 0});
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame16Surgery", &SolveMiniGame16Surgery);
}  // namespace

}  // namespace ViewCtrl::MiniGames
