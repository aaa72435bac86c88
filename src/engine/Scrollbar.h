#pragma once
// A scrollbar: a handle that slides along the bar's box. `value` 0..1 places it
// (0 at the start of `direction`), `size` 0..1 is its length as a part of the bar's.
// Pressing the bar moves the handle's centre under the pointer; dragging slides it.
// Every frame the handle object (a child with an Image, usually) is placed and sized.

#include <vector>

#include "engine/Binding.h"
#include "engine/Fresh.h"
#include "engine/Listeners.h"
#include "engine/PointerEvent.h"

namespace Engine {

enum class ScrollDirection { BottomToTop, TopToBottom, LeftToRight, RightToLeft };

}  // namespace Engine

BB_ENUM_NAMES(Engine::ScrollDirection, "BottomToTop", "TopToBottom", "LeftToRight", "RightToLeft");

namespace Engine {

class Scrollbar : public Component, public PointerHandler {
    BB_COMPONENT(Scrollbar)
  public:
    float value = 0;
    float size = 0.2f;
    ScrollDirection direction = ScrollDirection::BottomToTop;
    ObjectRef handle;
    bool interactable = true;
    std::vector<Binding> onValueChanged;  // a binding with `passValue` receives the value
    Listeners<float> valueChanged;

    // Sets the value (clamped to 0..1) and tells the bindings and listeners if it changed.
    void SetValue(float newValue);
    // Places and sizes the handle for the current value and size.
    void UpdateHandle();

    bool HandlesPointer(PointerNotification n) const override;
    void OnPointer(const PointerEvent& event) override;

  protected:
    void OnEnable() override { UpdateHandle(); }
    void Update() override { UpdateHandle(); }

  private:
    float ValueAt(Vec2 canvasPoint, float grabOffset) const;
    Fresh<float> grabOffset_;  // pointer to handle centre along the bar, at the press
};

}  // namespace Engine
