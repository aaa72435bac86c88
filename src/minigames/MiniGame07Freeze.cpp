/*
 * Counts down while an object flies a figure eight, and wins when the count runs out; a held
 * pointer sets the count back. Update does this in two states kept in freezeState: "Hold" counts,
 * shows the number and calls Fly, and "End" hides the flyer and begins the end. The solver reads
 * the same state and answers with a single wait.
 */
#include "minigames/MiniGame07Freeze.h"

#include <cmath>
#include <numbers>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr GameEnd kEnd{.leaveShowsWinSign = false,
                       .leavePlaysSuccess = true,
                       .removalDelay = 2,
                       .eventID = "s04_e01",
                       .section = 12,
                       .form = ReturnForm::当前事件};

constexpr const char* kMoved = "不能动哦，失败了，得重来一次啦！";
constexpr const char* kWon = "成功啦，小熊真棒。";
}  // namespace

void MiniGame07Freeze::Describe(Engine::TypeBuilder<MiniGame07Freeze>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("timeCount", &MiniGame07Freeze::timeCount);
    b.Field("freezeState", &MiniGame07Freeze::freezeState);
    b.Field("timeCountText", &MiniGame07Freeze::timeCountText);
    b.Field("flyingThing", &MiniGame07Freeze::flyingThing);
    b.Field("flightSize", &MiniGame07Freeze::flightSize);
    b.Field("flightSpeed", &MiniGame07Freeze::flightSpeed);
}

GameEnd MiniGame07Freeze::EndRule() const {
    return kEnd;
}

std::string MiniGame07Freeze::CountText(float secondsLeft) {
    // nearbyint rounds in the default mode: to the nearest, halves to the even neighbour.
    return std::to_string(static_cast<int>(std::nearbyint(secondsLeft)));
}

void MiniGame07Freeze::OnEnable() {
    MiniGameBase::OnEnable();
    if (Engine::Text* count = timeCountText.Get()) count->text = CountText(timeCount);
}

void MiniGame07Freeze::Fly() {
    if (!flyingThing) return;
    // The centre is taken once, from where the object stands when it first flies; taken again
    // later, the figure would drift along with the object.
    if (!flightStarted_.value) {
        flightStarted_.value = true;
        const Engine::Vec3 at = flyingThing->WorldPosition();
        flightCentre_.value = {at.x, at.y};
    }
    flightTime_.value += Engine::Clock::deltaTime;
    // At the default speed of 0.8 a whole figure takes 10 / 0.8 = 12.5 seconds. In that time x
    // swings once and y twice. The sign of cos(turn) is that of the sideways speed, so the flyer
    // turns round at the far right, after 3.125 seconds.
    const float turn = 2 * std::numbers::pi_v<float> * flightSpeed / 10 * flightTime_.value;
    const Engine::Vec2 c = flightCentre_.value;
    flyingThing->SetWorldPosition(
        {c.x + flightSize.x * std::sin(turn), c.y + flightSize.y * std::sin(2 * turn), 0});
    // It faces the way it flies.
    flyingThing->localScale.x = std::cos(turn) >= 0 ? 1.0f : -1.0f;
}

void MiniGame07Freeze::Update() {
    if (freezeState == "Hold") {
        // Tested as held, not just pressed: every frame of a touch sets the count back, then takes
        // that frame's time off, so it stays just under 30 until the finger lifts.
        if (Engine::Input::PointerHeld()) {
            SetHint(kMoved);
            timeCount = kStillSeconds;
            PlaySound(MusicCtrl::SoundType::错误);
        }
        timeCount -= Engine::Clock::deltaTime;
        if (Engine::Text* count = timeCountText.Get()) count->text = CountText(timeCount);
        Fly();
        if (timeCount <= 0) freezeState = "End";
    } else if (freezeState == "End") {
        if (HasEnded()) return;
        SetHint(kWon);
        if (flyingThing) flyingThing->SetActive(false);
        if (winSign && winSign->activeSelf()) return;
        BeginEnd();
        Activate(winSign);
        GameLeave();
    }
}

// ---- the solver: keep still until the count runs out

namespace {
constexpr float kSettle = 0.2f;

GameMoves SolveMiniGame07Freeze(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame07Freeze&>(base);
    if (game.freezeState != "Hold") return {};
    // The added 0.2 seconds leave room for one more frame after the count reaches zero, since
    // "End" is acted on only in the next Update.
    return {{GameMove::Kind::Wait, "", game.timeCount + kSettle}};
}
const bool kSolver = RegisterSolver("MiniGame07Freeze", &SolveMiniGame07Freeze);
}  // namespace

}  // namespace ViewCtrl::MiniGames
