#include "minigames/RandomMove.h"

#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "minigames/MiniGame14Therapy.h"

namespace ViewCtrl::MiniGames {

namespace {
constexpr float kEvery = 2;   // seconds between moves
constexpr float kWander = 2;  // seconds of a move inside the frame
constexpr float kGoBack = 3;  // seconds of the way back into the frame
constexpr int kStep = 100;    // px, the farthest a move goes in x and in y
}  // namespace

void RandomMove::Describe(Engine::TypeBuilder<RandomMove>& b) {
    b.Field("timeCount", &RandomMove::timeCount);
    b.Field("backPoint", &RandomMove::backPoint);
    b.Field("upPoint", &RandomMove::upPoint);
    b.Field("downPoint", &RandomMove::downPoint);
}

void RandomMove::Start() {
    if (const MiniGame14Therapy* game = MiniGame14Therapy::Instance()) {
        backPoint = game->backPoint;
        upPoint = game->upPoint;
        downPoint = game->downPoint;
    }
    timeCount = kEvery;  // moves in its first frame
}

bool RandomMove::Flying() const {
    for (const auto& c : Object()->Components())
        if (const auto* tween = dynamic_cast<const Engine::Tween*>(c.get());
            tween && tween->kind == Engine::TweenKind::Move && tween->IsPlaying())
            return true;
    return false;
}

bool RandomMove::OutsideFrame() const {
    if (!upPoint || !downPoint) return false;
    const Engine::Vec3 at = Object()->WorldPosition();
    const Engine::Vec3 up = upPoint->WorldPosition(), down = downPoint->WorldPosition();
    return at.x < up.x || at.x > down.x || at.y > up.y || at.y < down.y;
}

void RandomMove::Update() {
    timeCount += Engine::Clock::deltaTime;
    // A split flight or the way back is not cut short: the cell wanders once it has landed.
    if (!wandering_.value && Flying()) return;
    if (timeCount < kEvery) return;
    if (OutsideFrame()) {
        if (backPoint) Engine::Tween::Move(Object(), backPoint->WorldPosition(), kGoBack);
        wandering_.value = false;
    } else {
        const Engine::Vec3 at = Object()->WorldPosition();
        const float u = static_cast<float>(Engine::Random::Range(-kStep, kStep));
        const float v = static_cast<float>(Engine::Random::Range(-kStep, kStep));
        Engine::Tween::Move(Object(), {at.x + u, at.y + v, 0}, kWander);
        wandering_.value = true;
    }
    timeCount = 0;
}

}  // namespace ViewCtrl::MiniGames
