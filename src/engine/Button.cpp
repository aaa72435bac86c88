/*
 * Tracks whether a button is held and turns clicks into calls. OnPointer updates the pressed state
 * and then repaints, while Click tests interactable itself, so a pointer click, a bound operation
 * and a direct call all obey the same switch.
 */
#include "engine/Button.h"

#include "engine/SceneObject.h"

namespace Engine {

void Button::Describe(TypeBuilder<Button>& b) {
    b.Field("interactable", &Button::interactable);
    b.Field("targetGraphic", &Button::targetGraphic);
    b.Field("normalColor", &Button::normalColor);
    b.Field("pressedColor", &Button::pressedColor);
    b.Field("disabledColor", &Button::disabledColor);
    b.Field("onClick", &Button::onClick);
    b.Operation("Click", &Button::Click);
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return Object() ? Object()->GetComponent<Graphic>() : nullptr;
}

void Button::ApplyTint() {
    // Disabled is tested before pressed, so a button switched off while held shows disabledColor.
    if (Graphic* g = Target())
        g->tint = !interactable ? disabledColor : pressed_.value ? pressedColor : normalColor;
}

bool Button::HandlesPointer(PointerNotification n) const {
    return n == PointerNotification::Press || n == PointerNotification::Release ||
           n == PointerNotification::Click;
}

void Button::OnPointer(const PointerEvent& event) {
    switch (event.notification) {
        case PointerNotification::Press:
            // A press on a button that is not interactable leaves it unpressed.
            pressed_.value = interactable;
            break;
        case PointerNotification::Release:
            pressed_.value = false;
            break;
        case PointerNotification::Click:
            Click();
            break;
        default:
            break;
    }
    ApplyTint();
}

void Button::Click() {
    if (!interactable) return;
    InvokeAll(onClick, "Button on \"" + Object()->Path() + "\"");
    clicked.Invoke();
}

void Button::OnDisable() {
    // Drops a press still held, so the button does not look pressed when it comes back.
    pressed_.value = false;
    ApplyTint();
}

}  // namespace Engine
