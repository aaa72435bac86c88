#pragma once
// Tweens: a value moved over time by a component on the object it moves.
//
//     Tween::Move(cell, target, 1.0f);               // world position, linear
//     Tween::Reveal(hintText, "你好呀", 1.0f);        // text typed in letter by letter
//
// A tween measures scene time from the frame it starts, so one of d seconds started
// in frame F lands exactly on its target in the first frame at least d seconds later
// (frame F + 60 for d = 1 at 1/60 s). A reveal shows the first part of the new text
// with its colour tags closed (never half a tag) followed by what is left of the old
// text beyond it, so the new text replaces the old one character by character.
// One object keeps one tween of each kind: a new Move replaces a running Move.

#include <string>

#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/Listeners.h"

namespace Engine {

class Text;

enum class TweenKind { Move, Reveal };

}  // namespace Engine

BB_ENUM_NAMES(Engine::TweenKind, "Move", "Reveal");

namespace Engine {

class Tween : public Component {
    BB_COMPONENT(Tween)
  public:
    TweenKind kind = TweenKind::Move;
    float duration = 1;      // seconds
    Vec3 targetPosition;     // Move: world position
    Ref<Text> text;          // Reveal: the widget
    std::string targetText;  // Reveal: the new text
    Listeners<> completed;   // when it lands (also through Complete)

    // Moves `object` to `worldTarget` over `duration` seconds.
    static Tween* Move(SceneObject* object, Vec3 worldTarget, float duration);
    // Replaces `widget`'s text by `target` over `duration` seconds.
    static Tween* Reveal(Text* widget, std::string target, float duration);

    // Starts (or restarts) from the current state towards the target.
    void Play();
    // Jumps to the target now and tells the listeners; nothing when not playing.
    void Complete();
    // Stops where it is; the listeners are not told.
    void Kill();
    bool IsPlaying() const { return state_->playing; }

  protected:
    void Update() override;

  private:
    static Tween* Slot(SceneObject* object, TweenKind kind);
    void Apply(float progress);
    struct State {
        bool playing = false;
        double startTime = 0;
        Vec3 from;
        std::string oldText;  // the old text's visible characters
    };
    Fresh<State> state_;
};

}  // namespace Engine
