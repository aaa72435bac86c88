/*
 * Asks the player for a name or another answer and stores it in the player profile held by
 * SaveLoad. Opening the box takes a hold, and an accepted answer hides the box and releases that
 * hold. Typed and ready-made names share TakeName, which trims, checks and clips them; a refused
 * name leaves the box open. Each answer first passes IsOpen, so one opening yields one answer.
 */
#include "ui/PlayerInputBox.h"

#include <string_view>

#include "core/LineWords.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Utf8.h"
#include "save/SaveLoad.h"

namespace ViewCtrl {

namespace {

// The text without blanks at either end: spaces, tabs and the wide space of Chinese input.
std::string Trimmed(std::string_view text) {
    // The wide space takes several bytes in UTF-8, so it is matched and removed as a whole, not
    // byte by byte.
    constexpr std::string_view kWideSpace = "\u3000";
    // Each pass cuts at most one blank from each end, and the loop stops after a pass that cuts
    // nothing. A space, a wide space, "Li" and a space lose both plain spaces in the first pass
    // and the wide space in the second.
    for (bool cut = true; cut && !text.empty();) {
        cut = false;
        if (text.front() == ' ' || text.front() == '\t') {
            text.remove_prefix(1);
            cut = true;
        } else if (text.starts_with(kWideSpace)) {
            text.remove_prefix(kWideSpace.size());
            cut = true;
        }
        // The front cut may have taken the last character, and back() on an empty view is
        // undefined.
        if (text.empty()) break;
        if (text.back() == ' ' || text.back() == '\t') {
            text.remove_suffix(1);
            cut = true;
        } else if (text.ends_with(kWideSpace)) {
            text.remove_suffix(kWideSpace.size());
            cut = true;
        }
    }
    return std::string(text);
}

// Points into the live SaveLoad, so callers fetch it at each use and do not keep it; null when
// there is no SaveLoad.
Utility::PlayerProfile* Profile() {
    Utility::SaveLoad* save = Utility::SaveLoad::Instance();
    return save ? &save->playerProfile : nullptr;
}

}  // namespace

void PlayerInputBox::Describe(Engine::TypeBuilder<PlayerInputBox>& b) {
    b.Field("nameField", &PlayerInputBox::nameField);
    b.Field("hint", &PlayerInputBox::hint);
    b.Field("emptyNameHint", &PlayerInputBox::emptyNameHint);
    b.Operation("ConfirmName", &PlayerInputBox::ConfirmName);
    b.Operation("ChooseName", &PlayerInputBox::ChooseName);
    b.Operation("ChooseSex", &PlayerInputBox::ChooseSex);
}

void PlayerInputBox::OnEnable() {
    // Paired with the Release in Close.
    held_->Take();
    if (Engine::Text* text = hint.Get()) text->text.clear();
    if (Engine::InputField* field = nameField.Get()) {
        const Utility::PlayerProfile* profile = Profile();
        // A name already in the profile is offered again for editing.
        field->SetText(profile ? profile->name : std::string());
        StartRoutine("FocusName", FocusName());
    }
}

Engine::Routine PlayerInputBox::FocusName() {
    co_await Engine::NextFrame{};
    // The field is looked up again after the wait, as it may have gone in the meantime.
    if (Engine::InputField* field = nameField.Get()) field->Focus();
}

void PlayerInputBox::ConfirmName() {
    if (!IsOpen()) return;
    Engine::InputField* field = nameField.Get();
    if (!field) {
        Engine::Log::Write(Name() + ": nameField is not set; no name can be taken");
        return;
    }
    if (TakeName(field->text)) return;
    // Reached only when the name was blank: the cursor goes back to the field for another try.
    field->Focus();
}

void PlayerInputBox::ChooseName(std::string name) {
    if (!IsOpen()) return;
    if (TakeName(std::move(name)) || !nameField.Get()) return;
    nameField.Get()->Focus();
}

bool PlayerInputBox::TakeName(std::string name) {
    name = Trimmed(name);
    if (name.empty()) {
        // The hint stays until the box is next opened, when OnEnable clears it.
        if (Engine::Text* text = hint.Get()) text->text = emptyNameHint;
        return false;
    }
    // The lines say the name: a very long one is clipped to what a line can hold.
    if (Engine::Utf8::Length(name) > System::kLongestName) {
        Engine::Log::Write(Name() + ": the name \"" + name + "\" is clipped to " +
                           std::to_string(System::kLongestName) + " characters");
        // Length and cut both count characters, so a Chinese character of several bytes is not
        // split.
        name = Engine::Utf8::Substr(name, 0, System::kLongestName);
    }
    // Without a SaveLoad the name is lost, but the box still closes, so the dialog is not left
    // waiting.
    if (Utility::PlayerProfile* profile = Profile())
        profile->name = std::move(name);
    else
        Engine::Log::Write(Name() + ": there is no SaveLoad to keep the name in");
    Close();
    return true;
}

void PlayerInputBox::ChooseSex(std::string sex) {
    if (!IsOpen()) return;
    if (sex.empty()) {
        Engine::Log::Write(Name() + ": ChooseSex needs the answer as its argument");
        return;
    }
    if (Utility::PlayerProfile* profile = Profile())
        profile->sex = std::move(sex);
    else
        Engine::Log::Write(Name() + ": there is no SaveLoad to keep the answer in");
    Close();
}

void PlayerInputBox::Close() {
    // Hidden before the hold is released, so whatever the release sets going finds the box closed
    // and IsOpen refuses a further answer.
    Object()->SetActive(false);
    held_->Release(Name());
}

bool PlayerInputBox::IsOpen() const {
    // A second press in the frame that closed the box (or a call on a hidden box) must not
    // let the dialog on a second time.
    if (IsActiveAndEnabled()) return true;
    Engine::Log::Write(Name() + ": the box is not open; the answer is not taken");
    return false;
}

std::string PlayerInputBox::Name() const {
    return "PlayerInputBox on \"" + Object()->Path() + "\"";
}

}  // namespace ViewCtrl
