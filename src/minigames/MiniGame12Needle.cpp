/*
 * Drags a needle through three states kept in needleStates: in 移动 it follows the pointer, in 插入 it
 * is held to the port's column, and in 完成 it waits to be finished. Each drag event calls
 * NeedleMove, which advances by at most one state. Finish, reached by one more drag event or by
 * NeedleLetGo, puts the needle exactly in place and leaves.
 */
#include "minigames/MiniGame12Needle.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr GameEnd kEnd{.leaveShowsWinSign = true,
                       .leavePlaysSuccess = true,
                       .removalDelay = 2,
                       .eventID = "s12_e01",
                       .section = 6,
                       .form = ReturnForm::指定事件};

constexpr const char* kGuide = "请将港针插到港口里面吧！";
constexpr const char* kThatsThePort = "这个是港口，右上面那个是港针。";
constexpr float kPushBack = 10;  // how far above the lowest height a lowered needle goes
}  // namespace

void MiniGame12Needle::Describe(Engine::TypeBuilder<MiniGame12Needle>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("xBoundary", &MiniGame12Needle::xBoundary);
    b.Field("yBoundary", &MiniGame12Needle::yBoundary);
    b.Field("yInsert", &MiniGame12Needle::yInsert);
    b.Field("needle", &MiniGame12Needle::needle);
    b.Field("needleStates", &MiniGame12Needle::needleStates);
    b.Operation("NeedleMove", &MiniGame12Needle::NeedleMove);
    b.Operation("NeedleLetGo", &MiniGame12Needle::NeedleLetGo);
    b.Operation("WrongClick", &MiniGame12Needle::WrongClick);
}

GameEnd MiniGame12Needle::EndRule() const {
    return kEnd;
}

void MiniGame12Needle::PutNeedle(float x, float y) {
    needle->SetWorldPosition({x, y, 0});
}

// The caller must have checked needle, xBoundary and yBoundary, which are used here untested. When
// BeginEnd returns false, there is no leave.
void MiniGame12Needle::Finish() {
    PutNeedle(xBoundary->WorldPosition().x, yBoundary->WorldPosition().y);
    if (!BeginEnd()) return;
    GameLeave();
}

void MiniGame12Needle::NeedleMove() {
    if (HasEnded() || !needle || !xBoundary || !yBoundary || !yInsert) return;
    SetHint(kGuide);
    const Engine::Vec2 pointer = Engine::Input::PointerPosition();
    const Engine::Vec3 at = needle->WorldPosition();
    if (needleStates == "移动") {
        const float lowest = yInsert->WorldPosition().y;
        // This tests the position left by the last event, and comes before the column test, so a
        // needle too low at the port is pushed back as well. With the limit at 100, a needle
        // dragged to 95 is put at 110 by the next event; the 10 above the limit let it pass this
        // test afterwards.
        if (at.y <= lowest) {
            // Not lowered outside the port.
            PutNeedle(pointer.x, lowest + kPushBack);
            PlaySound(MusicCtrl::SoundType::错误);
        } else if (at.x <= xBoundary->WorldPosition().x) {
            // Any x at or left of the column will do, as the needle comes from the right. It does
            // not move in this event; the next one sets it on the column.
            needleStates = "插入";
            PlaySound(MusicCtrl::SoundType::正确);
        } else {
            PutNeedle(pointer.x, pointer.y);
        }
    } else if (needleStates == "插入") {
        PutNeedle(xBoundary->WorldPosition().x, pointer.y);
        if (needle->WorldPosition().y <= yBoundary->WorldPosition().y) needleStates = "完成";
    } else if (needleStates == "完成") {
        Finish();
    }
}

void MiniGame12Needle::NeedleLetGo() {
    if (HasEnded() || !needle || !xBoundary || !yBoundary) return;
    // Let go in another state, the needle stays where it is, and the next drag goes on from there.
    if (needleStates == "完成") Finish();
}

void MiniGame12Needle::WrongClick() {
    if (HasEnded()) return;
    PlaySound(MusicCtrl::SoundType::错误);
    SetHint(kThatsThePort);
}

// ---- the solver: over to the port above the skin, then down into it

namespace {
constexpr float kDragSeconds = 0.5f;
constexpr float kAbove = 60;  // carried this far above the lowest height
constexpr float kBeyond =
    40;  // pushed this far past the depth, so it is in before the finger stops

GameMoves SolveMiniGame12Needle(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame12Needle&>(base);
    if (!game.needle || !game.xBoundary || !game.yBoundary || !game.yInsert) return {};
    const std::string needle = PathUnder(*game.Object(), *game.needle);
    const float column = game.xBoundary->WorldPosition().x;
    const float depth = game.yBoundary->WorldPosition().y;
    const Engine::Vec3 tip = game.needle->WorldPosition();
    // The finger holds the needle at its picture's centre; the needle's tip goes to the finger.
    GameMoves moves{{GameMove::Kind::Press, needle}};
    if (game.needleStates == "移动") {
        // Keeps the needle clear of the push back. With the limit at 100, a tip at 120 is carried
        // at 160, and a tip at 300 stays at 300.
        const float carry = std::max(tip.y, game.yInsert->WorldPosition().y + kAbove);
        moves.push_back(GameMove::DragToPoint({tip.x, carry}, kDragSeconds));
        moves.push_back(GameMove::DragToPoint({column - 20, carry}, kDragSeconds));
    }
    moves.push_back(GameMove::DragToPoint({column, depth - kBeyond}, kDragSeconds));
    // Another 20 pixels keep drag events coming after 完成 is set, since the event that sets it does
    // not finish the game.
    moves.push_back(GameMove::DragToPoint({column, depth - kBeyond - 20}, kDragSeconds));
    moves.push_back({GameMove::Kind::Release, ""});
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame12Needle", &SolveMiniGame12Needle);
}  // namespace

}  // namespace ViewCtrl::MiniGames
