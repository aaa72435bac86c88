#pragma once
// ShowAnime: an image widget that is visible exactly while a trigger is at a given step,
// checked every frame. A trigger id that is not in the store keeps it hidden.

#include <string>

#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/Handle.h"
#include "engine/Image.h"

class ShowAnime : public Engine::Component {
    BB_COMPONENT(ShowAnime)
  public:
    std::string triggerName;  // the trigger id
    int triggerStep = 0;      // the step at which the widget is visible

  protected:
    // Takes the object's image widget, each time the object becomes active.
    void OnEnable() override;
    void Update() override;

  private:
    Engine::Ref<Engine::Image> _theRender;
    // The last problem logged, so a mistake is reported once rather than every frame.
    Engine::Fresh<std::string> reported_;
    void Report(const std::string& problem);
};
