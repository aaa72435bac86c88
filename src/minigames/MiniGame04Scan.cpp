/*
 * Lets a dragged scanning point search for a hidden bug, driven by scanState. Update counts out a
 * pause, has RandomCancerPos hide the bug, then calls MoveScanPoint every frame until the bug is
 * near, and ends the game on a following frame. The game and HoldStill share oriPos: the game
 * writes the hiding place there, and HoldStill puts the bug back on it every frame.
 */
#include "minigames/MiniGame04Scan.h"

#include <cmath>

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
                       .eventID = "s03_e01",
                       .section = 9,
                       .form = ReturnForm::当前事件};

constexpr const char* kPatrol = "啄木鸟医生开始巡逻！";
constexpr const char* kHeart = "这是小熊的心脏。";
constexpr const char* kFound = "找到痛痛虫啦！";

Engine::Vec2 Flat(Engine::Vec3 p) {
    return {p.x, p.y};
}
}  // namespace

// ---- HoldStill

void HoldStill::Describe(Engine::TypeBuilder<HoldStill>& b) {
    b.Field("oriPos", &HoldStill::oriPos);
    b.Field("startHold", &HoldStill::startHold);
}

// If this runs after the bug was hidden it reads back the same place, because RandomCancerPos
// moves the object as well as setting oriPos.
void HoldStill::Start() {
    oriPos = Flat(Object()->WorldPosition());
}

void HoldStill::Update() {
    if (startHold) startHold = false;
    Object()->SetWorldPosition({oriPos.x, oriPos.y, 0});
}

// ---- the game

void MiniGame04Scan::Describe(Engine::TypeBuilder<MiniGame04Scan>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("scanState", &MiniGame04Scan::scanState);
    b.Field("timeCount", &MiniGame04Scan::timeCount);
    b.Field("doctorOrigin", &MiniGame04Scan::doctorOrigin);
    b.Field("scanOrigin", &MiniGame04Scan::scanOrigin);
    b.Field("cancerOrigin", &MiniGame04Scan::cancerOrigin);
    b.Field("cancerPicture", &MiniGame04Scan::cancerPicture);
    b.Field("heartOrigin", &MiniGame04Scan::heartOrigin);
    b.Field("allCancerPos", &MiniGame04Scan::allCancerPos);
    b.Field("gap", &MiniGame04Scan::gap);
    b.Operation("RandomCancerPos", &MiniGame04Scan::RandomCancerPos);
    b.Operation("MoveScanPoint", &MiniGame04Scan::MoveScanPoint);
}

GameEnd MiniGame04Scan::EndRule() const {
    return kEnd;
}

void MiniGame04Scan::Update() {
    if (scanState == "开始") {
        if (timeCount <= kPauseSeconds) {
            timeCount += Engine::Clock::deltaTime;
            return;
        }
        timeCount = 0;
        RandomCancerPos();
        SetHint(kPatrol);
        scanState = "扫描";
    } else if (scanState == "扫描") {
        MoveScanPoint();
    } else if (scanState == "结束") {
        // BeginEnd lets only the first pass through, so the sign and the exit come once though the
        // state stays.
        if (!BeginEnd()) return;
        Activate(winSign);
        GameLeave();
    }
}

void MiniGame04Scan::RandomCancerPos() {
    // An empty list would make the upper bound below -1, so the bug stays where it is and only a
    // log line is written.
    if (allCancerPos.empty()) {
        Engine::Log::Write(Object()->name + ": no place for the pain bug to hide");
        return;
    }
    const int i = Engine::Random::Range(0, static_cast<int>(allCancerPos.size()) - 1);
    Engine::Log::Write(std::to_string(i));
    const Engine::SceneObject* place = allCancerPos[i].Get();
    HoldStill* hold = cancerOrigin ? cancerOrigin->GetComponent<HoldStill>() : nullptr;
    if (!place || !hold) return;
    hold->startHold = true;
    hold->oriPos = Flat(place->WorldPosition());
    // Seen at once where it hides, before its own frame comes.
    cancerOrigin->SetWorldPosition({hold->oriPos.x, hold->oriPos.y, 0});
    if (cancerPicture) cancerPicture->SetActive(false);
}

bool MiniGame04Scan::Near(const Engine::ObjectRef& other) const {
    if (!scanOrigin || !other) return false;
    const Engine::Vec3 a = scanOrigin->WorldPosition(), b = other->WorldPosition();
    // A square with its edges included, not a circle: with a gap of 20, differences of 20 and 20
    // count as near, while 21 and 0 do not.
    return std::fabs(a.x - b.x) <= gap && std::fabs(a.y - b.y) <= gap;
}

bool MiniGame04Scan::FindHeart() const {
    return Near(heartOrigin);
}

bool MiniGame04Scan::FindCancer() const {
    return Near(cancerOrigin);
}

void MiniGame04Scan::MoveScanPoint() {
    // The doctor takes the pointer's exact position, and moves before the search so that the
    // scanning point is tested where it now is. The search also runs with no pointer held, so a
    // doctor left on the bug still finds it.
    if (Engine::Input::PointerHeld() && doctorOrigin) {
        const Engine::Vec2 at = Engine::Input::PointerPosition();
        doctorOrigin->SetWorldPosition({at.x, at.y, 0});
    }
    // With the heart tested first, a bug within reach at the same time is not found until the
    // point leaves the heart.
    if (FindHeart()) {
        SetHint(kHeart);
    } else if (FindCancer()) {
        SetHint(kFound);
        PlaySound(MusicCtrl::SoundType::成功);
        Activate(cancerPicture);
        scanState = "结束";
    } else {
        SetHint(kPatrol);
    }
}

// ---- the solver: wait out the pause, then drag the doctor so that its scanning point
// lies on the bug

namespace {
constexpr float kSettle = 0.2f;  // a little past the frame that hides the bug
constexpr float kDragSeconds = 1.0f;

GameMoves SolveMiniGame04Scan(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame04Scan&>(base);
    if (!game.doctorOrigin || !game.scanOrigin || !game.cancerOrigin ||
        !game.doctorOrigin->activeInHierarchy())
        return {};
    const Engine::SceneObject& root = *game.Object();
    GameMoves moves;
    if (game.scanState == "开始")
        moves.push_back(
            {GameMove::Kind::Wait, "", MiniGame04Scan::kPauseSeconds - game.timeCount + kSettle});
    const Engine::Vec3 doctor = game.doctorOrigin->WorldPosition();
    const Engine::Vec3 scan = game.scanOrigin->WorldPosition();
    // The pointer holds the doctor at its position; the bug's widget centre is its place.
    const Engine::Vec2 bugCentre = Engine::WidgetBoxOf(*game.cancerOrigin).Centre();
    const Engine::Vec3 bug = game.cancerOrigin->WorldPosition();
    // Aims the pointer so that the scanning point, not the doctor, lands on the bug. With x values
    // of doctor 300, scan 340, bug 500 and widget centre 510 the offset is -50: the pointer goes
    // to 460 and the scanning point, 40 further, to 500. Only differences enter, so the offset
    // still holds after the bug has moved to its hiding place.
    const Engine::Vec2 offset{doctor.x - scan.x + bug.x - bugCentre.x,
                              doctor.y - scan.y + bug.y - bugCentre.y};
    const std::string doctorPath = PathUnder(root, *game.doctorOrigin);
    moves.push_back({GameMove::Kind::Press, doctorPath});
    moves.push_back(GameMove::DragTo(PathUnder(root, *game.cancerOrigin), kDragSeconds, offset));
    // The pointer stays down a little longer at the end, since the doctor follows only a held
    // pointer.
    moves.push_back({GameMove::Kind::Wait, "", kSettle});
    moves.push_back({GameMove::Kind::Release, ""});
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame04Scan", &SolveMiniGame04Scan);
}  // namespace

}  // namespace ViewCtrl::MiniGames
