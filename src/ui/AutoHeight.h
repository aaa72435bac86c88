#pragma once
// AutoHeight: fits a scrolled text's cell to the text's height. For its first second
// of frame time (from waitCD's starting value) it sets the grid cell's height and the
// text's own height to the text's preferred height and scrolls to the top; then it
// does nothing more, also when shown again.

#include "engine/Component.h"
#include "engine/GridLayout.h"
#include "engine/Scrollbar.h"
#include "engine/Text.h"

class AutoHeight : public Engine::Component {
    BB_COMPONENT(AutoHeight)
  public:
    Engine::Ref<Engine::Text> contentText;   // the text to fit (scene data)
    Engine::Ref<Engine::GridLayout> layout;  // the grid whose cell holds the text (scene data)
    Engine::Ref<Engine::Scrollbar> slider;   // the scrollbar of the view (scene data)
    float waitCD = 0;                        // seconds already spent fitting

  protected:
    void Update() override;

  private:
    bool warned_ = false;  // the missing text was logged
};
