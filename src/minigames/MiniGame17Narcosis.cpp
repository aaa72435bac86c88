/*
 * Explains the anaesthesia equipment part by part and lets the child win through the drug point.
 * CheckPart looks a tapped name up in kReplies and, for kDrugPoint alone, also shows the drugPoint
 * button, whose tap is the one that leaves the game. No progress is stored here: parts can be
 * tapped in any order and more than once. For the end, EndRule reads the to-do text from the task
 * board and SectionForTask turns it into the story section.
 */
#include "minigames/MiniGame17Narcosis.h"

#include "core/ITaskBoard.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

// The section is chosen when the game ends (EndRule).
constexpr GameEnd kEnd{.leaveShowsWinSign = true,
                       .leavePlaysSuccess = true,
                       .removalDelay = 2,
                       .eventID = "s09_e01",
                       .section = std::nullopt,
                       .form = ReturnForm::指定事件};

// The last row is built from kDrugPoint, the same constant CheckPart compares with and the solver
// searches for, so the three stay in step.
constexpr ToolReply kParts[] = {
    {"导尿管", "麻醉之后小熊就不会自己小便啦，得用导尿管帮小熊，要不然膀胱要爆炸啦！", Sound::正确},
    {"心电监护仪",
     "心电监护仪，可以持续监测小熊的心率、心律、血压、呼吸，让医生在手术过程中监控熊熊的身体情况。",
     Sound::正确},
    {"血氧监测仪", "测量小熊体内氧气含量的仪器。手术过程中我们要给小熊输氧，但不能过高或者过低。",
     Sound::正确},
    {"小熊", "小熊在等着你给他麻醉，这样他就可以安心手术啦！", Sound::正确},
    {"体温计", "手术中要时常观测体温计来保证小熊的体温正常。", Sound::正确},
    {"血压监测仪", "测量小熊的血压的仪器，如果手术过程中小熊的血压下降了，要及时输血稳定血压。",
     Sound::正确},
    {"药液包", "手术中，药液包里的营养会通过输液管送到小熊体内，麻药就是从输液管中注射进去的。",
     Sound::正确},
    {MiniGame17Narcosis::kDrugPoint, "你找到给药点啦，麻药就是从输液管导向小熊身体里！快点给药吧！",
     Sound::正确, true},
};
constexpr ToolReplies kReplies{
    .rows = kParts, .way = ToolReplies::Hint::AtOnce, .otherSound = Sound::正确};

// The two to-dos that lead to the operating room, and where each takes the story.
struct TaskSection {
    std::string_view task;
    int section;
};
constexpr TaskSection kTaskSections[] = {
    {"带着小熊去手术室", 24},
    {"去手术室直面痛痛虫", 51},
};
}  // namespace

void MiniGame17Narcosis::Describe(Engine::TypeBuilder<MiniGame17Narcosis>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("drugPoint", &MiniGame17Narcosis::drugPoint);
    b.Operation("CheckPart", &MiniGame17Narcosis::CheckPart);
}

const ToolReplies& MiniGame17Narcosis::Replies() {
    return kReplies;
}

std::optional<int> MiniGame17Narcosis::SectionForTask(std::string_view task) {
    // Matches a part of the text, so words around the phrase do no harm, and the first row found
    // wins: a to-do holding both phrases gives 24.
    for (const TaskSection& row : kTaskSections)
        if (task.find(row.task) != std::string_view::npos) return row.section;
    return std::nullopt;
}

GameEnd MiniGame17Narcosis::EndRule() const {
    // Works on a copy because kEnd is constant; without a board or a task text the section stays
    // empty.
    GameEnd end = kEnd;
    const System::ITaskBoard* board = System::TaskBoard();
    const Engine::Text* task = board ? board->TaskText() : nullptr;
    if (task) end.section = SectionForTask(task->text);
    return end;
}

void MiniGame17Narcosis::CheckPart(std::string partName) {
    if (HasEnded()) return;
    // A name of no part leaves the hint as it is; the sound plays for every name.
    if (const ToolReply* part = kReplies.Find(partName)) SetHint(std::string(part->hint));
    PlaySound(Sound::正确);
    if (partName == kDrugPoint) Activate(drugPoint);
}

// ---- the solver: the drug point, then its button

namespace {
GameMoves SolveMiniGame17Narcosis(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame17Narcosis&>(base);
    const Engine::SceneObject* button = game.drugPoint.Get();
    if (!button) return {};
    GameMoves moves;
    // Once the button is showing, its tap alone is enough; before that, CheckPart has to bring it
    // out, which makes two moves.
    if (!button->activeInHierarchy()) {
        const Engine::SceneObject* point =
            FindClickTarget(game, "CheckPart", MiniGame17Narcosis::kDrugPoint);
        if (!point) return {};
        moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *point)});
    }
    moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *button)});
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame17Narcosis", &SolveMiniGame17Narcosis);
}  // namespace

}  // namespace ViewCtrl::MiniGames
