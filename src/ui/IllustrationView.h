#pragma once
// IllustrationView: the picture of the "插画" command, on the part "DialogIllustration".
// showIllustration(name, true) shows the sprite of `illustrations` whose name is `name`,
// fitted inside the picture widget's authored box without stretching it; a name that
// is not in the list is logged and nothing is shown. showIllustration(name, false)
// clears the picture, as hiding its part does. It listens while its part is shown.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace ViewCtrl {

class IllustrationView : public Engine::Component {
    BB_COMPONENT(IllustrationView)
  public:
    std::vector<Engine::Sprite*> illustrations;  // the pictures, found by their names
    Engine::Ref<Engine::Image> picture;          // none: the Image on this object

    // The handler of showIllustration.
    void ShowIllustration(std::string name, bool show);
    // The illustration on screen; none when nothing is shown or the part is hidden.
    Engine::Sprite* Shown() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Engine::Image* Picture() const;
    void Show(Engine::Sprite* sprite);
    // The picture widget's authored box, taken the first time it is needed.
    struct Frame {
        bool taken = false;
        float width = 0, height = 0;
    };
    Engine::Fresh<Frame> frame_;
};

}  // namespace ViewCtrl
