/*
 * Gives a bug its size at the start and passes its taps on to the surgery game. Start stores the
 * size in cancerType and scales the object to match; DestroySelf hands the whole component to the
 * game's TapBug, which answers the tap.
 */
#include "minigames/SelfDestroy.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGame16Surgery.h"

namespace ViewCtrl::MiniGames {

void SelfDestroy::Describe(Engine::TypeBuilder<SelfDestroy>& b) {
    b.Field("cancerType", &SelfDestroy::cancerType);
    b.Operation("DestroySelf", &SelfDestroy::DestroySelf);
}

void SelfDestroy::Start() {
    const MiniGame16Surgery* game = MiniGame16Surgery::Instance();
    if (!game) {
        Engine::Log::Write(Object()->name + ": a pain bug outside the surgery game");
        return;
    }
    float scale = 1;
    if (game->methodType == "放疗") {
        // Both draws count on Range including its upper end: here 0, 1 and 2 give the three sizes,
        // below 0 and 1 give two.
        switch (Engine::Random::Range(0, 2)) {
            case 0:
                cancerType = "大";
                break;
            case 1:
                cancerType = "中", scale = 0.6f;
                break;
            default:
                cancerType = "小", scale = 0.3f;
                break;
        }
    } else if (Engine::Random::Range(0, 1) == 1) {
        cancerType = "大";
    } else {
        cancerType = "中", scale = 0.6f;
    }
    Object()->localScale = {scale, scale, 0};
}

void SelfDestroy::DestroySelf() {
    MiniGame16Surgery* game = MiniGame16Surgery::Instance();
    if (!game || game->HasEnded() || Object()->IsDestroying()) return;
    game->TapBug(*this);
}

}  // namespace ViewCtrl::MiniGames
