#include "world/FreeJuicy.h"

#include "engine/SceneObject.h"

void FreeJuicy::Describe(Engine::TypeBuilder<FreeJuicy>& b) {
    b.Field("juicyTarget", &FreeJuicy::juicyTarget);
    b.Field("juicySound", &FreeJuicy::juicySound);
    b.Field("dontTrigger", &FreeJuicy::dontTrigger);
    b.Operation("JuicyFul", &FreeJuicy::JuicyFul);
}

void FreeJuicy::Start() {
    TakeRestingScale();
}

void FreeJuicy::TakeRestingScale() {
    if (measured_) return;
    measured_ = true;
    punchTime = 0.1f;
    juicyTarget = GetComponent<Engine::SpriteDisplay>();
    oriX = Object()->localScale.x;
    oriY = Object()->localScale.y;
    punchX = oriX * (1 + punchTime);
    punchY = oriY * (1 + punchTime);
}

void FreeJuicy::JuicyFul() {
    if (dontTrigger) return;
    // A tap can come before the first frame update, when Start has not run yet.
    TakeRestingScale();
    // A tap during a punch starts it over: two punches stepping the same scale would
    // push each other past their turning points and never end.
    StopPunch();
    StartRoutine("PunchImg", PunchImg());
}

void FreeJuicy::OnDisable() {
    // The engine stops the routines of an object going inactive before this hook; the
    // object must not come back squashed.
    StopPunch();
}

void FreeJuicy::StopPunch() {
    if (!punching_) return;
    punching_ = false;
    StopRoutine("PunchImg");
    Object()->localScale.x = oriX;
    Object()->localScale.y = oriY;
}

// Wider, then taller, then back: one step a frame, each test on the scale of that moment.
Engine::Routine FreeJuicy::PunchImg() {
    const float d = punchTime / 6 * oriX;
    Engine::Vec3& scale = Object()->localScale;
    punching_ = true;
    while (scale.x <= punchX) {
        scale.x += d;
        scale.y -= d;
        co_await Engine::NextFrame{};
    }
    while (scale.y <= punchY) {
        scale.x -= d;
        scale.y += d;
        co_await Engine::NextFrame{};
    }
    while (scale.x <= oriX) {
        scale.x += d;
        scale.y -= d;
        co_await Engine::NextFrame{};
    }
    // The steps overshoot the rest by a fraction of one; end exactly on it.
    scale.x = oriX;
    scale.y = oriY;
    punching_ = false;
}
