#pragma once
// ScreenCover: the full-screen cover of the "切屏" command. darkCover(n) fades the
// cover's image from what it shows now to `coverColor` over n tenths of a second,
// noCover(n) fades it back to clear; when the fade is done the dialog line that asked
// for it is let go (isWaitingForInput false, currentI + 1). n = 0 changes at once.
//
// It listens while active, so its object stays active for the whole game; while the
// screen is clear its image is switched off. A dialog that ends (back to exploring or to
// the main menu) takes the cover away at once: no dark screen outlives the story line
// that asked for it. While covered it catches the pointer, so
// nothing hidden beneath can be pressed: the scene places it above the map and the
// exploring panels and beneath the dialog box and the dialog's boxes, which stay
// readable and answerable on a dark screen.

#include "core/GameStates.h"
#include "core/HeldLine.h"
#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/Image.h"

namespace ViewCtrl {

class ScreenCover : public Engine::Component {
    BB_COMPONENT(ScreenCover)
  public:
    Engine::Ref<Engine::Image> cover;                   // none: the Image on this object
    Engine::Color coverColor = Engine::Color::Black();  // the dark screen

    // darkCover: fades to coverColor over `tenths` tenths of a second (less than 0: at once).
    void DarkCover(int tenths);
    // noCover: fades to clear over `tenths` tenths of a second (less than 0: at once).
    void NoCover(int tenths);
    // How far the screen is covered: 0 clear, 1 dark.
    float Coverage() const { return state_->coverage; }
    bool IsFading() const { return state_->fading; }
    // gameChangeState: clears the screen at once on Explore and Main.
    void GameStateChanged(System::GameStates state);

  protected:
    // Starts clear.
    void Awake() override;
    void OnEnable() override;
    // A fade cut short by deactivation ends at once, so the line it holds is let go.
    void OnDisable() override;

  private:
    struct State {
        float coverage = 0;
        float target = 0;
        bool fading = false;
        bool subscribed = false;
        HeldLine held;
    };
    void FadeTo(float target, int tenths);
    Engine::Routine Fade(float from, float seconds);
    void Finish();
    void Apply(float coverage);
    Engine::Image* Picture() const;
    std::string Name() const;

    Engine::Fresh<State> state_;
};

}  // namespace ViewCtrl
