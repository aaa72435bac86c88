/*
 * Edits text for the one field that the shared `focused_` handle names. Update feeds typed
 * characters through SetText, which applies the limit, and Show copies the result to the text
 * widgets. Focus and EndEdit move the handle, while OnDisable only clears it.
 */
#include "engine/InputField.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Utf8.h"

namespace Engine {

void InputField::Describe(TypeBuilder<InputField>& b) {
    b.Field("text", &InputField::text);
    b.Field("textComponent", &InputField::textComponent);
    b.Field("placeholder", &InputField::placeholder);
    b.Field("characterLimit", &InputField::characterLimit);
    b.Field("interactable", &InputField::interactable);
    b.Field("onEndEdit", &InputField::onEndEdit);
    b.Operation("SetText", &InputField::SetText);
    b.Operation("Focus", &InputField::Focus);
    b.Operation("EndEdit", &InputField::EndEdit);
}

void InputField::SetText(std::string value) {
    // Both calls count code points, not bytes, so a limit of 3 cuts "abcd" to "abc".
    if (characterLimit > 0 && Utf8::Length(value) > std::size_t(characterLimit))
        value = Utf8::Substr(value, 0, std::size_t(characterLimit));
    text = std::move(value);
    Show();
}

void InputField::Focus() {
    if (!interactable || !IsActiveAndEnabled() || IsFocused()) return;
    // The other field's callbacks run here, before this one has the keyboard.
    if (InputField* other = Focused()) other->EndEdit();
    focused_ = this;
}

void InputField::EndEdit() {
    if (!IsFocused()) return;
    // Cleared before the callbacks, so one that calls EndEdit again returns at once. The copy
    // below gives bindings and listeners the same value even if a binding changes `text`.
    focused_ = nullptr;
    std::string value = text;
    InvokeAll(onEndEdit, "InputField on \"" + Object()->Path() + "\"", value);
    endEdited.Invoke(value);
}

bool InputField::HandlesPointer(PointerNotification n) const {
    return n == PointerNotification::Click;
}

void InputField::OnPointer(const PointerEvent&) {
    Focus();
}

void InputField::Update() {
    if (IsFocused()) {
        std::string typed;
        // Control characters are dropped, so a typed line feed never enters the text.
        for (char32_t c : Utf8::Decode(Input::TypedText()))
            if (c >= 0x20 && c != 0x7F) typed += Utf8::Encode(c);
        if (!typed.empty()) SetText(text + typed);
        // Runs after typing, so in a shared frame Backspace removes the character just added.
        if (Input::KeyDown("Backspace") && !text.empty())
            SetText(Utf8::Substr(text, 0, Utf8::Length(text) - 1));
        if (Input::KeyDown("Return")) EndEdit();
    }
    // Shown every frame, focused or not, so a direct change to `text` appears too.
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) t->text = text;
    if (Text* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::OnDisable() {
    // A field that disappears stops listening to the keyboard without confirming.
    if (IsFocused()) focused_ = nullptr;
}

void InputField::DrawCaret(RenderBackend& renderer) const {
    Text* t = textComponent.Get();
    if (!IsFocused() || !t || !t->IsActiveAndEnabled()) return;
    if (std::fmod(Clock::time, 1.0) >= 0.5) return;
    const TextLayout& layout = t->Layout();
    std::size_t last = layout.lines.empty() ? 0 : layout.lines.size() - 1;
    Vec2 start = t->LineStart(layout, last);
    float sx = std::fabs(t->Object()->LossyScale().x), sy = std::fabs(t->Object()->LossyScale().y);
    float width = layout.lines.empty() ? 0 : layout.lines[last].width;
    // With line height 40, ascent 30 and scale 2, the caret starts 20 below `start.y` and is 80
    // high.
    float below = (layout.lineHeight - layout.ascent) * sy;
    renderer.FillRect(
        {start.x + width * sx + 1, start.y - below, std::max(2.0f, 2 * sx), layout.lineHeight * sy},
        t->DrawColor());
}

}  // namespace Engine
