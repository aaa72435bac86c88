/*
 * Offers the record's answers as up to four options and sends the dialog to the jump index of the
 * one picked. UpdateContent fills or hides each option and then has the answers read aloud;
 * EnsureSelection checks the pick against the record before it touches the runner. Answers and
 * jump indexes are matched by position, so both lists in the record must keep the same order.
 */
#include "ui/DialogSelectionBoxShow.h"

#include <string>

#include "audio/ReadAloud.h"
#include "core/GameEvents.h"
#include "core/IDialog.h"
#include "core/LineWords.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace ViewCtrl {

using System::GameEvents;

namespace {
constexpr int kOptionCount = 4;
}

void DialogSelectionBoxShow::Describe(Engine::TypeBuilder<DialogSelectionBoxShow>& b) {
    b.Inherit<Utility::InformationBoxSetParent>();
    b.Field("dialogData", &DialogSelectionBoxShow::dialogData);
    b.Field("dialogSelections", &DialogSelectionBoxShow::dialogSelections);
    b.Field("pictures", &DialogSelectionBoxShow::pictures);
    b.Operation("ReadAnswers", &DialogSelectionBoxShow::ReadAnswers);
    b.Operation("EnsureSelection", &DialogSelectionBoxShow::EnsureSelection);
}

void DialogSelectionBoxShow::RegisterAction() {
    GameEvents::updateDialogSelection.Subscribe(this, &DialogSelectionBoxShow::UpdateContent);
}

void DialogSelectionBoxShow::UnRegisterAction() {
    GameEvents::updateDialogSelection.Unsubscribe(this, &DialogSelectionBoxShow::UpdateContent);
}

void DialogSelectionBoxShow::ChildTransformGet() {
    childrenFound_ = false;
    // Emptied first, because a repeated lookup would otherwise append the same options again.
    dialogSelections.clear();
    for (int k = 1; k <= kOptionCount; ++k) {
        Engine::Text* option = GetText(std::to_string(k) + "/选项内容");
        if (!option) return;
        dialogSelections.emplace_back(option);
    }
    childrenFound_ = true;
}

void DialogSelectionBoxShow::UpdateContent() {
    if (!childrenFound_) return;
    if (!dialogData) {
        Engine::Log::Write(BoxName() + ": dialogData is not set; no answers are shown");
        return;
    }
    const std::vector<std::string>& answers = dialogData->dialogSelectionData.dialogSelections;
    for (std::size_t i = 0; i < dialogSelections.size(); ++i) {
        Engine::Text* text = dialogSelections[i].Get();
        if (!text) continue;
        // The text was found at a path such as "1/选项内容", so its parent is the whole option, and
        // hiding that hides the button with the words.
        Engine::SceneObject* option = text->Object()->Parent();
        // An empty answer leaves a gap instead of moving the later ones up: with "A", "" and "C",
        // options 1 and 3 show, and option 3 still matches the third jump index.
        if (i < answers.size() && !answers[i].empty()) {
            option->SetActive(true);
            const System::AnswerWords words = System::SplitAnswer(answers[i]);
            SetText(text, words.text);
            if (Engine::SceneObject* holder = option->Find("图"))
                if (auto* image = holder->GetComponent<Engine::Image>()) {
                    Engine::Sprite* sprite = Picture(words.picture);
                    // Picture gives null both for an answer without a picture and for an unknown
                    // name; only the second is logged. Either way the holder is hidden, so an
                    // earlier choice's picture does not stay.
                    if (!words.picture.empty() && !sprite)
                        Engine::Log::Write(BoxName() + ": no picture \"" + words.picture +
                                           "\" among the answers' pictures");
                    image->sprite = sprite;
                    holder->SetActive(sprite != nullptr);
                }
        } else {
            option->SetActive(false);
        }
    }
    ReadAnswers();
}

Engine::Sprite* DialogSelectionBoxShow::Picture(const std::string& name) const {
    if (name.empty()) return nullptr;
    // Empty slots are skipped, and the first of two sprites with the same name wins.
    for (Engine::Sprite* sprite : pictures)
        if (sprite && sprite->name == name) return sprite;
    return nullptr;
}

void DialogSelectionBoxShow::ReadAnswers() {
    if (!dialogData) return;
    std::string said;
    for (const std::string& answer : dialogData->dialogSelectionData.dialogSelections) {
        const std::string words = System::SplitAnswer(answer).text;
        if (words.empty()) continue;
        // The full stop goes between answers only: "是" and "否" are read as "是。否".
        said += (said.empty() ? "" : "。") + words;
    }
    if (ReadAloud* voice = ReadAloud::Instance(); voice && !said.empty()) voice->Speak(said);
}

void DialogSelectionBoxShow::EnsureSelection(int selectedIndex) {
    if (!dialogData) {
        Engine::Log::Write(BoxName() + ": dialogData is not set; the choice is ignored");
        return;
    }
    const std::vector<int>& jumps = dialogData->dialogSelectionData.dialogJumpIndex;
    // Options count from 1. The lower bound matters for 0, which would pass the size check and
    // then read before the first element; with two jump indexes, 1 and 2 are accepted and 3 is
    // refused.
    if (selectedIndex < 1 || static_cast<std::size_t>(selectedIndex) > jumps.size()) {
        Engine::Log::Write(BoxName() + ": option " + std::to_string(selectedIndex) +
                           " has no jump index (the choice has " + std::to_string(jumps.size()) +
                           "); the choice is ignored");
        return;
    }
    // Copied out because jumps refers to the shared record, which the runner fills again for later
    // choices.
    int jump = jumps[static_cast<std::size_t>(selectedIndex - 1)];
    System::IDialog* dialog = System::Dialog();
    if (!dialog) {
        Engine::Log::Write(BoxName() + ": no dialog runner; the choice is ignored");
        return;
    }
    held_->ContinueAt(dialog->CurrentEvent(), jump, BoxName(), System::DialogRestart::Reshown);
    // Reached only when the choice was accepted; each refusal above returns with the box still
    // open for another pick.
    Object()->SetActive(false);
}

void DialogSelectionBoxShow::OnEnable() {
    InformationBoxSetParent::OnEnable();
    held_->Take();
}

}  // namespace ViewCtrl
