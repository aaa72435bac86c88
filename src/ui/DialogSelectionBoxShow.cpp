#include "ui/DialogSelectionBoxShow.h"

#include <string>

#include "core/GameEvents.h"
#include "core/IDialog.h"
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
        Engine::SceneObject* option = text->Object()->Parent();
        if (i < answers.size() && !answers[i].empty()) {
            option->SetActive(true);
            SetText(text, answers[i]);
        } else {
            option->SetActive(false);
        }
    }
}

void DialogSelectionBoxShow::EnsureSelection(int selectedIndex) {
    if (!dialogData) {
        Engine::Log::Write(BoxName() + ": dialogData is not set; the choice is ignored");
        return;
    }
    const std::vector<int>& jumps = dialogData->dialogSelectionData.dialogJumpIndex;
    if (selectedIndex < 1 || static_cast<std::size_t>(selectedIndex) > jumps.size()) {
        Engine::Log::Write(BoxName() + ": option " + std::to_string(selectedIndex) +
                           " has no jump index (the choice has " + std::to_string(jumps.size()) +
                           "); the choice is ignored");
        return;
    }
    int jump = jumps[static_cast<std::size_t>(selectedIndex - 1)];
    System::IDialog* dialog = System::Dialog();
    if (!dialog) {
        Engine::Log::Write(BoxName() + ": no dialog runner; the choice is ignored");
        return;
    }
    held_->ContinueAt(dialog->CurrentEvent(), jump, BoxName(), System::DialogRestart::Reshown);
    Object()->SetActive(false);
}

void DialogSelectionBoxShow::OnEnable() {
    InformationBoxSetParent::OnEnable();
    held_->Take();
}

}  // namespace ViewCtrl
