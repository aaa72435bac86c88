#pragma once
// MapTagUpdate: a text label on a map that follows the visibility of the event object it
// belongs to. Every frame the label is opaque black while the sprite display of the
// label's parent object is drawn, and fully transparent otherwise; a hidden event stops
// drawing its sprite display, so its label disappears with it.

#include <string>

#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/Handle.h"
#include "engine/TextLabel.h"

class MapTagUpdate : public Engine::Component {
    BB_COMPONENT(MapTagUpdate)
  public:
    Engine::Ref<Engine::TextLabel> text;  // the label; its parent object carries the sprite

  protected:
    void Update() override;

  private:
    // The last problem logged, so a label set up wrongly is reported once, not every frame.
    Engine::Fresh<std::string> reported_;
    void Report(const std::string& problem);
};
