/*
 * Runs a drag puzzle in which the game and its pieces share one list of flags, matchBools.
 * Activation clears the flags and scatters the pieces; a carried piece then polls the pointer each
 * frame and, once dropped, compares its position with its place. CheckIfRight reports the outcome
 * through SetMatch and only then calls CheckAllMatch, which ends the game when no flag is false.
 * The solver at the end reads the same flags to list the drags still to be made.
 */
#include "minigames/MiniGame21Map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = false,
                       .removalDelay = 2,
                       .eventID = "s01_e02",
                       .section = 8,
                       .form = ReturnForm::当前事件};

// Uniform in [a, b] (either order), both bounds included.
float Between(float a, float b) {
    const float low = std::min(a, b), high = std::max(a, b);
    if (low == high) return low;
    // nextafter lifts the upper bound by one float step, so that `high` itself can come up from a
    // range that stops short of its end.
    return Engine::Random::Range(low, std::nextafter(high, std::numeric_limits<float>::max()));
}
}  // namespace

// ---- the game

void MiniGame21Map::Describe(Engine::TypeBuilder<MiniGame21Map>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("rightPoses", &MiniGame21Map::rightPoses);
    b.Field("maps", &MiniGame21Map::maps);
    b.Field("randomPoses", &MiniGame21Map::randomPoses);
    b.Operation("CheckAllMatch", &MiniGame21Map::CheckAllMatch);
}

GameEnd MiniGame21Map::EndRule() const {
    return kEnd;
}

Engine::Vec2 MiniGame21Map::ScatterPoint() const {
    // A short list or a missing corner gives the canvas centre. OnEnable does not get here with a
    // short list, but PushOutLoosePieces can.
    if (randomPoses.size() < 4 || !randomPoses[0] || !randomPoses[1] || !randomPoses[2] ||
        !randomPoses[3])
        return {Engine::kCanvasWidth / 2.0f, Engine::kCanvasHeight / 2.0f};
    // x is drawn before y, in statements of their own: from a seeded source, the other order would
    // give other places for the same seed.
    const float x = Between(randomPoses[0]->WorldPosition().x, randomPoses[1]->WorldPosition().x);
    const float y = Between(randomPoses[2]->WorldPosition().y, randomPoses[3]->WorldPosition().y);
    return {x, y};
}

void MiniGame21Map::OnEnable() {
    MiniGameBase::OnEnable();
    // Sized here from the pieces, so a list of another length cannot leave a piece out.
    matchBools.assign(maps.size(), false);
    // Too few corners leave the pieces where they lie. The flags are already cleared by then, so
    // the puzzle can still be played.
    if (randomPoses.size() < 4) {
        Engine::Log::Write(Object()->name + ": the scatter area needs four corners");
        return;
    }
    for (const Engine::ObjectRef& piece : maps) {
        if (!piece) continue;
        const Engine::Vec2 at = ScatterPoint();
        piece->SetWorldPosition({at.x, at.y, 0});
        // Where each piece lies, so that a replay author can pick them up.
        Engine::Log::Write(Object()->name + ": " + piece->name + " at " +
                           std::to_string(std::lround(at.x)) + " " +
                           std::to_string(std::lround(at.y)));
    }
}

void MiniGame21Map::SetMatch(int index, bool matched) {
    if (index < 0 || static_cast<std::size_t>(index) >= matchBools.size()) {
        Engine::Log::Write(Object()->name + ": no piece " + std::to_string(index));
        return;
    }
    // Written for false as well: a placed piece that is picked up and dropped elsewhere loses its
    // flag again.
    matchBools[index] = matched;
}

void MiniGame21Map::CheckAllMatch() {
    if (HasEnded()) return;
    if (std::find(matchBools.begin(), matchBools.end(), false) != matchBools.end()) return;
    BeginEnd();
    Activate(winSign);
    PlaySound(MusicCtrl::SoundType::成功);
    GameLeave();
}

// ---- a piece

void DragMapFragment::Describe(Engine::TypeBuilder<DragMapFragment>& b) {
    b.Field("isDrag", &DragMapFragment::isDrag);
    b.Field("theMatchPos", &DragMapFragment::theMatchPos);
    b.Field("gap", &DragMapFragment::gap);
    b.Field("matchIndex", &DragMapFragment::matchIndex);
    b.Operation("FollowMouse", &DragMapFragment::FollowMouse);
    b.Operation("DropMouse", &DragMapFragment::DropMouse);
    b.Operation("CheckIfRight", &DragMapFragment::CheckIfRight);
}

bool DragMapFragment::HandlesPointer(Engine::PointerNotification notification) const {
    return notification == Engine::PointerNotification::Press ||
           notification == Engine::PointerNotification::Release;
}

void DragMapFragment::OnPointer(const Engine::PointerEvent& event) {
    if (event.notification == Engine::PointerNotification::Press)
        FollowMouse();
    else if (event.notification == Engine::PointerNotification::Release)
        DropMouse();
}

void DragMapFragment::FollowMouse() {
    MiniGame21Map* game = MiniGame21Map::Instance();
    if (game && game->HasEnded()) return;
    isDrag = true;
    // Above the other pieces while it is carried and where it is put down.
    Object()->SetAsLastSibling();
}

void DragMapFragment::DropMouse() {
    // A drop can come from the release event or from Update. Whichever is first clears isDrag, so
    // the other does nothing and the piece is checked once per carry.
    if (!isDrag) return;
    isDrag = false;
    const Engine::Vec2 at = Engine::Input::PointerPosition();
    Object()->SetWorldPosition({at.x, at.y, 0});
    CheckIfRight();
}

void DragMapFragment::Update() {
    if (!isDrag) return;
    // The pointer went up where this piece did not hear it: it is put down all the same.
    if (!Engine::Input::PointerHeld()) {
        DropMouse();
        return;
    }
    const Engine::Vec2 at = Engine::Input::PointerPosition();
    Object()->SetWorldPosition({at.x, at.y, 0});
}

void DragMapFragment::OnDisable() {
    // A piece hidden while carried lets go without a check: it keeps its last position and flag,
    // and does not jump to the pointer when shown again.
    isDrag = false;
}

void DragMapFragment::KeepOnScreen() {
    const Engine::Rect box = Engine::WidgetBoxOf(*Object()).rect;
    // The overshoot is measured on the box but added to the position, so it does not matter where
    // in the box the position lies. With box.x = -30, dx is 30; a right edge 12 pixels past the
    // canvas gives -12. If both edges stick out, the later test decides.
    float dx = 0, dy = 0;
    if (box.x < 0) dx = -box.x;
    if (box.x + box.w > Engine::kCanvasWidth) dx = Engine::kCanvasWidth - (box.x + box.w);
    if (box.y < 0) dy = -box.y;
    if (box.y + box.h > Engine::kCanvasHeight) dy = Engine::kCanvasHeight - (box.y + box.h);
    if (dx == 0 && dy == 0) return;
    Engine::Vec3 at = Object()->WorldPosition();
    Object()->SetWorldPosition({at.x + dx, at.y + dy, 0});
}

void DragMapFragment::PushOutLoosePieces() {
    MiniGame21Map* game = MiniGame21Map::Instance();
    if (!game) return;
    const Engine::WidgetBox mine = Engine::WidgetBoxOf(*Object());
    for (const Engine::ObjectRef& other : game->maps) {
        if (!other || other.Get() == Object()) continue;
        auto* piece = other->GetComponent<DragMapFragment>();
        if (!piece || piece->isDrag) continue;
        // A negative matchIndex becomes a huge value here, fails the size test below and leaves
        // the piece counted as loose.
        const std::size_t index = static_cast<std::size_t>(piece->matchIndex);
        if (index < game->matchBools.size() && game->matchBools[index]) continue;
        // Only a piece whose centre is covered moves; one that merely reaches under the edge
        // stays.
        if (!mine.Contains(Engine::WidgetBoxOf(*other).Centre())) continue;
        const Engine::Vec2 to = game->ScatterPoint();
        other->SetWorldPosition({to.x, to.y, 0});
    }
}

void DragMapFragment::CheckIfRight() {
    bool matched = false;
    if (theMatchPos) {
        const Engine::Vec3 at = Object()->WorldPosition(), place = theMatchPos->WorldPosition();
        // Each axis counts on its own, so the capture area is a square. With gap 20, an offset of
        // (15, -20) snaps and (21, 0) does not.
        matched = std::fabs(at.x - place.x) <= gap && std::fabs(at.y - place.y) <= gap;
        if (matched) Object()->SetWorldPosition({place.x, place.y, 0});
    }
    // The snap comes first, so the loose pieces are tested against the box on its final place. A
    // placed piece is not shifted back onto the screen, as that could move it off its place.
    if (matched)
        PushOutLoosePieces();
    else
        KeepOnScreen();
    MiniGame21Map* game = MiniGame21Map::Instance();
    if (!game) return;
    // The flag goes first: CheckAllMatch reads it, and the last piece would otherwise not win.
    game->SetMatch(matchIndex, matched);
    game->CheckAllMatch();
}

// ---- the solver: each loose piece, the topmost first, dragged onto its place

namespace {
constexpr float kDragSeconds = 0.4f;

GameMoves SolveMiniGame21Map(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame21Map&>(base);
    const Engine::SceneObject& root = *game.Object();
    std::vector<const DragMapFragment*> loose;
    for (const Engine::ObjectRef& piece : game.maps) {
        const auto* fragment = piece ? piece->GetComponent<DragMapFragment>() : nullptr;
        if (!fragment || !fragment->theMatchPos || !piece->activeInHierarchy()) continue;
        const auto index = static_cast<std::size_t>(fragment->matchIndex);
        if (index < game.matchBools.size() && game.matchBools[index]) continue;
        loose.push_back(fragment);
    }
    // The one drawn last lies on top: its centre is its own to press.
    std::sort(loose.begin(), loose.end(), [](const DragMapFragment* a, const DragMapFragment* b) {
        return a->Object()->SiblingIndex() > b->Object()->SiblingIndex();
    });
    GameMoves moves;
    for (const DragMapFragment* piece : loose) {
        moves.push_back({GameMove::Kind::Press, PathUnder(root, *piece->Object())});
        // The piece's centre follows the finger; its place is its position.
        const Engine::Vec3 place = piece->theMatchPos->WorldPosition();
        const Engine::Vec2 placeCentre = Engine::WidgetBoxOf(*piece->theMatchPos).Centre();
        // DropMouse writes the pointer into the piece's position, so the drag must end on the
        // place's position and not on its box centre. With position x 400 and centre x 410, the
        // offset is -10.
        moves.push_back(GameMove::DragTo(PathUnder(root, *piece->theMatchPos), kDragSeconds,
                                         {place.x - placeCentre.x, place.y - placeCentre.y}));
        moves.push_back({GameMove::Kind::Release, ""});
    }
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame21Map", &SolveMiniGame21Map);
}  // namespace

}  // namespace ViewCtrl::MiniGames
