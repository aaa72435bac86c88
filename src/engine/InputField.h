#pragma once
// An input field: a click gives it the keyboard; typed text (Input::TypedText) is
// appended up to `characterLimit` characters, Backspace removes the last character
// and Return ends editing, as does a press anywhere else. Ending calls onEndEdit
// (a binding with `passValue` receives the text) and the listeners.
// The field shows its text through `textComponent` and shows `placeholder` only
// while the text is empty; DrawScene draws a blinking caret while it has the keyboard.

#include <string>
#include <vector>

#include "engine/Binding.h"
#include "engine/Listeners.h"
#include "engine/PointerEvent.h"
#include "engine/Text.h"

namespace Engine {

class InputField : public Component, public PointerHandler {
    BB_COMPONENT(InputField)
  public:
    std::string text;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;  // code points; 0 for no limit
    bool interactable = true;
    std::vector<Binding> onEndEdit;
    Listeners<const std::string&> endEdited;

    // Sets the text, cut to `characterLimit` characters (never inside a character).
    void SetText(std::string value);
    // Takes the keyboard (from any other field, which ends its editing).
    void Focus();
    // Gives the keyboard back and calls onEndEdit; nothing when not focused.
    void EndEdit();
    bool IsFocused() const { return Focused() == this; }
    // The field that has the keyboard; none when no field has it.
    static InputField* Focused() { return focused_.Get(); }

    bool HandlesPointer(PointerNotification n) const override;
    void OnPointer(const PointerEvent& event) override;
    // Draws the caret at the end of the text while focused (every other half second).
    void DrawCaret(RenderBackend& renderer) const;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Show();
    static inline Ref<InputField> focused_;
};

}  // namespace Engine
