/*
 * Drives position and text tweens from scene time. Move and Reveal fetch a component through Slot,
 * fill in its target and call Play, which captures the starting state. Update then turns elapsed
 * time into a progress from 0 to 1 for Apply, and Complete applies exactly 1 and tells the
 * listeners.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Guard.h"
#include "engine/RichText.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

namespace Engine {

void Tween::Describe(TypeBuilder<Tween>& b) {
    b.Field("kind", &Tween::kind);
    b.Field("duration", &Tween::duration);
    b.Field("targetPosition", &Tween::targetPosition);
    b.Field("text", &Tween::text);
    b.Field("targetText", &Tween::targetText);
    b.Operation("Play", &Tween::Play);
    b.Operation("Complete", &Tween::Complete);
    b.Operation("Kill", &Tween::Kill);
}

namespace {
// Frame times add up in floating point; a tween due at this frame must not miss it.
constexpr double kTimeSlack = 1e-5;
}  // namespace

// Reuses the object's tween of this kind, running or not, and adds one only when there is none.
// This is why a second Move takes over the first without its listeners being told.
Tween* Tween::Slot(SceneObject* object, TweenKind kind) {
    for (auto& c : object->Components())
        if (auto* t = dynamic_cast<Tween*>(c.get()); t && t->kind == kind) return t;
    Tween* t = object->AddComponent<Tween>();
    t->kind = kind;
    return t;
}

Tween* Tween::Move(SceneObject* object, Vec3 worldTarget, float duration) {
    BB_GUARD_V(object, nullptr, "Tween::Move needs an object to move");
    Tween* t = Slot(object, TweenKind::Move);
    t->targetPosition = worldTarget;
    t->duration = duration;
    t->Play();
    return t;
}

Tween* Tween::Reveal(Text* widget, std::string target, float duration) {
    BB_GUARD_V(widget && widget->Object(), nullptr, "Tween::Reveal needs a text widget");
    Tween* t = Slot(widget->Object(), TweenKind::Reveal);
    t->text = widget;
    t->targetText = std::move(target);
    t->duration = duration;
    t->Play();
    return t;
}

void Tween::Play() {
    State& s = state_.value;
    if (kind == TweenKind::Reveal) {
        // A restart in mid-reveal takes the mixture then on show as the old text.
        Text* widget = text.Get();
        BB_GUARD(widget, "Tween on \"" + Object()->Path() + "\" has no text widget to reveal into");
        // What is left of the old text shows plainly, so no tag of it is ever cut.
        s.oldText = RichText::Strip(widget->text);
    }
    // Set before Complete can run, which does nothing while this is false.
    s.playing = true;
    s.startTime = GetScene().Time();
    s.from = Object()->WorldPosition();
    if (duration <= 0)
        Complete();
    else
        Apply(0);
}

void Tween::Apply(float progress) {
    State& s = state_.value;
    if (kind == TweenKind::Move) {
        Object()->SetWorldPosition(progress >= 1 ? targetPosition
                                                 : Lerp(s.from, targetPosition, progress));
        return;
    }
    Text* widget = text.Get();
    if (!widget) return;
    if (progress >= 1) {
        widget->text = targetText;
        return;
    }
    std::size_t total = RichText::VisibleLength(targetText);
    // With 5 visible characters and progress 0.5, floor(2.5) gives 2 new characters, followed by
    // the old text from index 2 on. The 1e-6 lets a product just under a whole number count as
    // reached.
    auto shown = std::size_t(std::floor(double(progress) * double(total) + 1e-6));
    widget->text = RichText::Reveal(targetText, shown) + Utf8::Substr(s.oldText, shown);
}

void Tween::Update() {
    State& s = state_.value;
    if (!s.playing) return;
    double elapsed = GetScene().Time() - s.startTime;
    if (elapsed + kTimeSlack >= duration)
        Complete();
    else
        Apply(float(elapsed / duration));
}

void Tween::Complete() {
    if (!state_->playing) return;
    // Cleared first, so a listener may call Play again without its new run being stopped.
    state_->playing = false;
    Apply(1);
    completed.Invoke();
}

void Tween::Kill() {
    state_->playing = false;
}

}  // namespace Engine
