#pragma once
// A button: a click calls its onClick bindings and listeners. While pressed it tints
// its target graphic (the Image or Text on its own object unless one is set);
// when not interactable it is tinted grey and swallows the pointer without acting.

#include <vector>

#include "engine/Binding.h"
#include "engine/Fresh.h"
#include "engine/Graphic.h"
#include "engine/Listeners.h"
#include "engine/PointerEvent.h"

namespace Engine {

class Button : public Component, public PointerHandler {
    BB_COMPONENT(Button)
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the graphic on the button's own object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<Binding> onClick;  // `notification` is not read here
    Listeners<> clicked;           // code's listeners, after the bindings

    // What a click does: the bindings in order, then the listeners (only when interactable).
    void Click();
    bool IsPressed() const { return pressed_.value; }

    bool HandlesPointer(PointerNotification n) const override;
    void OnPointer(const PointerEvent& event) override;

  protected:
    void Update() override { ApplyTint(); }
    void OnDisable() override;

  private:
    Graphic* Target() const;
    void ApplyTint();
    Fresh<bool> pressed_;
};

}  // namespace Engine
