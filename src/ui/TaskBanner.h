#pragma once
// TaskBanner: the moment a new to-do arrives. The script line that sets a to-do leaves
// the sentence before it on screen, so the tap after it would change nothing the child
// can see; the banner shows the new to-do at once instead, and that tap puts it away
// (the same tap moves the dialog on, as the banner takes no taps itself). Without a tap
// it goes after `showSeconds`.
//
// It follows `updateTask` from the first time its object is active until it is
// destroyed, like the task panel, so it sits on an object that stays active and shows
// and hides `banner`, a child drawn without raycast targets.

#include <string>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/Handle.h"
#include "engine/Text.h"

namespace ViewCtrl {

class TaskBanner : public Engine::Component {
    BB_COMPONENT(TaskBanner)
  public:
    Engine::ObjectRef banner;                // the panel shown and hidden
    Engine::Ref<Engine::Text> text;          // takes the to-do's words
    Engine::Ref<Engine::AudioSource> sound;  // played as the banner comes; optional
    float showSeconds = 2.5f;                // how long it stays without a tap

    // Shows `words` on the banner: the handler of updateTask. Empty words (a to-do
    // cleared) show nothing.
    void Show(std::string words);
    // Puts the banner away.
    void Hide();
    bool Showing() const;

  protected:
    void OnEnable() override;
    void OnDestroy() override;
    // Counts the time shown and takes the next press; grows the banner in as it comes.
    void Update() override;

  private:
    struct State {
        bool subscribed = false;
        float shownFor = 0;
        // The press of the frame the banner came in, if any, led to it: it is not the
        // tap that acknowledges it.
        bool pressLedHere = false;
    };
    Engine::Fresh<State> state_;
};

}  // namespace ViewCtrl
