/*
 * Turns the cover events into one fade at a time. DarkCover and NoCover both go through FadeTo,
 * which starts the Fade routine; Fade calls Apply frame by frame and ends in Finish, which sets
 * the exact target and releases the held line. OnDisable and a routine that could not start end in
 * Finish too, whereas GameStateChanged drops the line without a release.
 */
#include "ui/ScreenCover.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace ViewCtrl {

using System::GameEvents;

namespace {
constexpr const char* kFade = "Fade";
}

void ScreenCover::Describe(Engine::TypeBuilder<ScreenCover>& b) {
    b.Field("cover", &ScreenCover::cover);
    b.Field("coverColor", &ScreenCover::coverColor);
    b.Operation("DarkCover", &ScreenCover::DarkCover);
    b.Operation("NoCover", &ScreenCover::NoCover);
}

void ScreenCover::Awake() {
    if (!Picture()) Engine::Log::Write(Name() + ": there is no Image to cover the screen with");
    Apply(0);
}

void ScreenCover::OnEnable() {
    GameEvents::darkCover.Subscribe(this, &ScreenCover::DarkCover);
    GameEvents::noCover.Subscribe(this, &ScreenCover::NoCover);
    GameEvents::gameChangeState.Subscribe(this, &ScreenCover::GameStateChanged);
    state_->subscribed = true;
}

void ScreenCover::OnDisable() {
    if (state_->subscribed) {
        GameEvents::darkCover.Unsubscribe(this, &ScreenCover::DarkCover);
        GameEvents::noCover.Unsubscribe(this, &ScreenCover::NoCover);
        GameEvents::gameChangeState.Unsubscribe(this, &ScreenCover::GameStateChanged);
        state_->subscribed = false;
    }
    // The engine stops the fade with the object; a held line must not wait for it.
    if (state_->fading) Finish();
}

void ScreenCover::DarkCover(int tenths) {
    FadeTo(1, tenths);
}

void ScreenCover::NoCover(int tenths) {
    FadeTo(0, tenths);
}

void ScreenCover::GameStateChanged(System::GameStates state) {
    if (state != System::GameStates::Explore && state != System::GameStates::Main) return;
    // A fade that has just begun still has coverage 0, so fading is tested as well; otherwise it
    // would go on darkening after the dialog ended.
    if (state_->coverage == 0 && !state_->fading) return;
    // The dialog is over: there is no line left to let go, only the screen to clear.
    StopRoutine(kFade);
    state_->fading = false;
    state_->held = HeldLine{};
    state_->target = 0;
    Apply(0);
}

void ScreenCover::FadeTo(float target, int tenths) {
    StopRoutine(kFade);
    state_->target = target;
    // Set before the routine starts because Finish clears it; the test below then does not finish
    // a second time a fade that is already done.
    state_->fading = true;
    state_->held.Take();
    // The fade starts from the present coverage, so reversing it halfway makes no jump. 15 tenths
    // give 1.5 seconds, -3 gives 0.
    StartRoutine(kFade, Fade(state_->coverage, std::max(tenths, 0) / 10.0f));
    // A routine cannot start on an inactive object; the change is then made at once.
    if (state_->fading && !IsRoutineRunning(kFade)) Finish();
}

Engine::Routine ScreenCover::Fade(float from, float seconds) {
    const float to = state_->target;
    for (float elapsed = 0; elapsed < seconds; elapsed += Engine::Clock::deltaTime) {
        // From 0 to 1 over 2 seconds, 0.5 seconds in gives 0.25. A length of 0 skips the loop, so
        // nothing is divided by zero.
        Apply(from + (to - from) * (elapsed / seconds));
        co_await Engine::NextFrame{};
    }
    Finish();
}

void ScreenCover::Finish() {
    state_->fading = false;
    Apply(state_->target);
    if (state_->held.Taken()) state_->held.Release(Name());
}

void ScreenCover::Apply(float coverage) {
    state_->coverage = std::clamp(coverage, 0.0f, 1.0f);
    Engine::Image* image = Picture();
    if (!image) return;
    Engine::Color color = coverColor;
    // Scales the colour's own alpha: 0.8 at coverage 0.5 is drawn with 0.4.
    color.a *= state_->coverage;
    image->color = color;
    const bool covering = state_->coverage > 0;
    image->raycastTarget = covering;
    image->SetEnabled(covering);
}

Engine::Image* ScreenCover::Picture() const {
    if (Engine::Image* image = cover.Get()) return image;
    return GetComponent<Engine::Image>();
}

std::string ScreenCover::Name() const {
    return "ScreenCover on \"" + Object()->Path() + "\"";
}

}  // namespace ViewCtrl
