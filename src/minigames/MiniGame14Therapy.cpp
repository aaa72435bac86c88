#include "minigames/MiniGame14Therapy.h"

#include <string>
#include <vector>

#include "core/ITaskBoard.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "minigames/MiniGameSolver.h"
#include "minigames/Reproduce.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr GameEnd kEnd{.leaveShowsWinSign = true,
                       .leavePlaysSuccess = true,
                       .removalDelay = 2,
                       .eventID = "s12_e03",
                       .section = std::nullopt,  // by the to-do text, see EndRule
                       .form = ReturnForm::指定事件};

constexpr float kLaserSeconds = 0.1f;
const Engine::Vec3 kLaserOffset{50, 50, 0};

bool Going(const Engine::SceneObject& cell) {
    return cell.IsDestroying();
}
}  // namespace

void MiniGame14Therapy::Describe(Engine::TypeBuilder<MiniGame14Therapy>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("mask", &MiniGame14Therapy::mask);
    b.Field("backPoint", &MiniGame14Therapy::backPoint);
    b.Field("laser", &MiniGame14Therapy::laser);
    b.Field("upPoint", &MiniGame14Therapy::upPoint);
    b.Field("downPoint", &MiniGame14Therapy::downPoint);
}

std::optional<int> MiniGame14Therapy::SectionForTask(const std::string& task) {
    if (task.find("去试炼房间进行决战前的试炼！") != std::string::npos) return 4;
    if (task.find("去试炼小屋击败最后的痛痛虫余党") != std::string::npos) return 6;
    return std::nullopt;
}

GameEnd MiniGame14Therapy::EndRule() const {
    GameEnd end = kEnd;
    const System::ITaskBoard* board = System::TaskBoard();
    const Engine::Text* task = board ? board->TaskText() : nullptr;
    end.section = SectionForTask(task ? task->text : std::string());
    return end;
}

int MiniGame14Therapy::CellsLeft() const {
    int n = 0;
    if (mask)
        for (const auto& cell : mask->Children()) n += !Going(*cell);
    return n;
}

void MiniGame14Therapy::Update() {
    if (CellsLeft() == 0 && BeginEnd()) GameLeave();
    if (Engine::Input::PointerDown() && laser) {
        const Engine::Vec2 at = Engine::Input::PointerPosition();
        Engine::SceneObject* flash = GetScene().Instantiate(*laser.Get(), Object());
        flash->SetWorldPosition(Engine::Vec3{at.x, at.y, 0} + kLaserOffset);
        flash->SetActive(true);
        GetScene().Destroy(flash, kLaserSeconds);
    }
}

// ---- the solver: every cell and all it splits into, newest first
//
// A split puts the two copies last in the frame, so the newest cell is drawn above all
// the others: tapping the newest first, the tap always lands on the cell it names, even
// where cells lie on top of each other.

namespace {
void SplitMoves(const std::string& path, int level, GameMoves& moves) {
    moves.push_back({GameMove::Kind::Tap, path});
    if (level >= Reproduce::kLastLevel) return;  // its copies vanish by themselves
    SplitMoves(path + "-2", level + 1, moves);
    SplitMoves(path + "-1", level + 1, moves);
}

GameMoves SolveMiniGame14Therapy(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame14Therapy&>(base);
    if (!game.mask) return {};
    GameMoves moves;
    const auto& cells = game.mask->Children();
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        const Engine::SceneObject& cell = **it;
        const auto* reproduce = cell.GetComponent<Reproduce>();
        if (Going(cell) || !reproduce || reproduce->reproduceLevel > Reproduce::kLastLevel)
            continue;
        SplitMoves(PathUnder(*game.Object(), cell), reproduce->reproduceLevel, moves);
    }
    // An empty frame: the game wins by itself in its next frame.
    if (moves.empty()) moves.push_back({GameMove::Kind::Wait, "", 0});
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame14Therapy", &SolveMiniGame14Therapy);
}  // namespace

}  // namespace ViewCtrl::MiniGames
