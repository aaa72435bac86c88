/*
 * Fills a bottle while the press area is held. BeginHold and EndHold switch the flag that
 * CollectStep checks before it adds a frame's share; the fill outlasts each hold, and the marker's
 * height is worked out from it. Once HasEnded is true, all three return at once.
 */
#include "minigames/HoldToCollectGame.h"

#include <algorithm>
#include <string>

#include "engine/Clock.h"
#include "engine/SceneObject.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr float kEncourageSeconds = 0.1f;  // the cheer on release comes almost at once
constexpr std::string_view kEncourage = "小熊最勇敢啦！坚持！加油!";
}  // namespace

void HoldToCollectGame::Describe(Engine::TypeBuilder<HoldToCollectGame>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("bloodAmount", &HoldToCollectGame::bloodAmount);
    b.Field("amount0Pos", &HoldToCollectGame::amount0Pos);
    b.Field("amount100Pos", &HoldToCollectGame::amount100Pos);
    b.Field("amountBottle", &HoldToCollectGame::amountBottle);
    b.Field("isCollecting", &HoldToCollectGame::isCollecting);
}

std::string_view HoldToCollectGame::ProgressHint(float amount) {
    // Highest threshold first, since the first match returns: tested the other way round, 0.9
    // would stop at the 0.3 row.
    if (amount >= 0.8f) return "马上就好了！";
    if (amount >= 0.5f) return "坚持一下，已经过了一半啦！";
    if (amount >= 0.3f) return "勇敢的小熊！";
    return "别怕,很快就好！";
}

float HoldToCollectGame::MarkerHeight(float amount0Pos, float amount) {
    // With amount0Pos at -565, half full gives -565 + 0.5 x 400 = -365.
    return amount0Pos + amount * kMarkerTravel;
}

float HoldToCollectGame::SecondsToFill(float amount) {
    // From 0.25 this gives 0.75 / 0.1 = 7.5 s; an overfull amount gives 0, not a negative time.
    return std::max(0.0f, 1.0f - amount) / kFillPerSecond;
}

void HoldToCollectGame::BeginHold() {
    if (HasEnded()) return;
    isCollecting = true;
}

void HoldToCollectGame::EndHold() {
    if (HasEnded()) return;
    isCollecting = false;
    TypeHint(std::string(kEncourage), kEncourageSeconds);
}

void HoldToCollectGame::CollectStep(std::string_view successHint) {
    if (HasEnded() || !isCollecting) return;
    bloodAmount += Engine::Clock::deltaTime * kFillPerSecond;
    if (bloodAmount >= 1) {
        BeginEnd();
        SetHint(std::string(successHint));
        PlaySound(MusicCtrl::SoundType::成功);
        // The last frame can overshoot 1, so the fill is cut back before MoveMarker reads it.
        bloodAmount = 1;
        isCollecting = false;
        GameLeave();
    } else {
        SetHint(std::string(ProgressHint(bloodAmount)));
    }
    MoveMarker();
}

void HoldToCollectGame::MoveMarker() {
    if (amountBottle) amountBottle->localPosition.y = MarkerHeight(amount0Pos, bloodAmount);
}

}  // namespace ViewCtrl::MiniGames
