/*
 * Shows one dialog line at a time from the shared record and keeps a scrollable history of the
 * lines shown. UpdateContent copies the record's line into dialogBoxShow, starts the typing and
 * the voice, and appends to history_; SetTheText and ReadAgain then work from that copy, not from
 * the record. Update runs apart from these events: it reports the typing's completion to the
 * runner and turns the frame on. ChildTransformGet has to succeed before a line can be shown,
 * since childrenFound_ gates UpdateContent and SetTheText.
 */
#include "ui/DialogBoxShow.h"

#include <algorithm>

#include "audio/ReadAloud.h"
#include "core/GameEvents.h"
#include "core/IDialog.h"
#include "core/UIParts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace ViewCtrl {

using System::GameEvents;

namespace {

// Shared by the item and role data handlers; without a UIParts instance the request is logged and
// dropped, not kept for later.
void ShowPart(const char* partName) {
    UIParts* parts = UIParts::Instance();
    if (!parts) {
        Engine::Log::Write(std::string("DialogBoxShow: no UIParts to show \"") + partName + "\"");
        return;
    }
    parts->SetUIPartsActive(partName, true);
}
}  // namespace

void DialogBoxShow::Describe(Engine::TypeBuilder<DialogBoxShow>& b) {
    b.Inherit<Utility::InformationBoxSetParent>();
    b.Field("dialogData", &DialogBoxShow::dialogData);
    b.Field("dialogPosture", &DialogBoxShow::dialogPosture);
    b.Field("dialogName", &DialogBoxShow::dialogName);
    b.Field("dialogContent", &DialogBoxShow::dialogContent);
    b.Field("dialogBox", &DialogBoxShow::dialogBox);
    b.Field("dialogBoxShow", &DialogBoxShow::dialogBoxShow);
    b.Field("sentenceSeconds", &DialogBoxShow::sentenceSeconds);
    b.Operation("ReadAgain", &DialogBoxShow::ReadAgain);
    b.Operation("ShowHistory", &DialogBoxShow::ShowHistory);
    b.Operation("HideHistory", &DialogBoxShow::HideHistory);
    b.Operation("ScrollHistory", &DialogBoxShow::ScrollHistory);
    b.Operation("ShowItemBox", &DialogBoxShow::ShowItemBox);
    b.Operation("ShowRoleDataBox", &DialogBoxShow::ShowRoleDataBox);
    b.Operation("SetTheText", &DialogBoxShow::SetTheText);
}

// Each subscription has its match in UnRegisterAction, so a channel added here must be added there
// too, with the same handler.
void DialogBoxShow::RegisterAction() {
    GameEvents::updateDialogBox.Subscribe(this, &DialogBoxShow::UpdateContent);
    GameEvents::updateDialogItem.Subscribe(this, &DialogBoxShow::ShowItemBox);
    GameEvents::updateDialogRoleData.Subscribe(this, &DialogBoxShow::ShowRoleDataBox);
    GameEvents::currentLineOver.Subscribe(this, &DialogBoxShow::SetTheText);
    GameEvents::forceClickDialog.Subscribe(this, &DialogBoxShow::ForceClickText);
}

void DialogBoxShow::UnRegisterAction() {
    GameEvents::updateDialogBox.Unsubscribe(this, &DialogBoxShow::UpdateContent);
    GameEvents::updateDialogItem.Unsubscribe(this, &DialogBoxShow::ShowItemBox);
    GameEvents::updateDialogRoleData.Unsubscribe(this, &DialogBoxShow::ShowRoleDataBox);
    GameEvents::currentLineOver.Unsubscribe(this, &DialogBoxShow::SetTheText);
    GameEvents::forceClickDialog.Unsubscribe(this, &DialogBoxShow::ForceClickText);
}

void DialogBoxShow::ChildTransformGet() {
    // The first missing child ends the lookup, and the box stays inert.
    childrenFound_ = false;
    dialogPosture = GetImg("头像");
    if (!dialogPosture) return;
    dialogName = GetText("姓名");
    if (!dialogName) return;
    dialogContent = GetText("对话内容");
    if (!dialogContent) return;
    dialogBox = GetObj("框");
    if (!dialogBox) return;
    // Set last, so true means that all four references were found; UpdateContent relies on this
    // and does not check them one by one.
    childrenFound_ = true;
}

void DialogBoxShow::UpdateContent() {
    if (!childrenFound_) return;
    if (!dialogData) {
        Engine::Log::Write(BoxName() + ": dialogData is not set; the line is not shown");
        return;
    }
    // A copy, so OnDisable can empty the record's sentence while ReadAgain still has words to
    // read.
    dialogBoxShow = dialogData->dialogBoxData;
    if (dialogBoxShow.dialogPosture) {
        dialogPosture->Object()->SetActive(true);
        SetImg(dialogPosture.Get(), dialogBoxShow.dialogPosture);
        dialogPosture->SetNativeSize();
    } else {
        dialogPosture->Object()->SetActive(false);
    }
    SetText(dialogName.Get(), dialogBoxShow.talkRoleName);
    // The whole sentence takes this long to type, whatever its length.
    SetTextCoroutine(dialogContent.Get(), dialogBoxShow.dialogSentence,
                     std::max(sentenceSeconds, 0.1f), true);
    history_.push_back({dialogBoxShow.talkRoleName, dialogBoxShow.dialogSentence});
    // The check follows the push, so the 41st line drops the oldest one at the front.
    if (history_.size() > kHistoryLines) history_.erase(history_.begin());
    if (ReadAloud* voice = ReadAloud::Instance()) voice->Speak(dialogBoxShow.dialogSentence);
    // Narration is not typed: it is shown whole and counts as complete at once.
    if (dialogBoxShow.talkRoleName.empty()) ForceClickText();
}

void DialogBoxShow::ReadAgain() {
    if (dialogBoxShow.dialogSentence.empty()) return;
    if (ReadAloud* voice = ReadAloud::Instance()) voice->Speak(dialogBoxShow.dialogSentence);
}

// Pages are counted back from the newest line, so the oldest page is the one that may be short.
// With 14 lines and 6 to a page, back 0 gives indexes 8 to 13, back 1 gives 2 to 7, and back 2
// gives 0 and 1. back must not be negative, or end would pass the last line.
std::string DialogBoxShow::HistoryPage(int back) const {
    const int count = static_cast<int>(history_.size());
    // Beyond the oldest page both bounds become 0: 14 lines with back 3 give 14 - 18 = -4, so the
    // loop adds nothing and the placeholder is returned.
    const int end = std::max(0, count - back * kHistoryPage);
    const int start = std::max(0, end - kHistoryPage);
    std::string page;
    for (int i = start; i < end; ++i) {
        const Said& said = history_[static_cast<std::size_t>(i)];
        if (!page.empty()) page += "\n";
        page += said.speaker.empty() ? said.sentence : said.speaker + "：" + said.sentence;
    }
    return page.empty() ? std::string("（还没有说过的话）") : page;
}

void DialogBoxShow::ShowHistory() {
    historyBack_ = 0;
    // Zero pages moves nothing, but the call still opens the panel and writes its text.
    ScrollHistory(0);
}

void DialogBoxShow::ScrollHistory(int pages) {
    Engine::SceneObject* panel = Object()->Find("历史记录");
    if (!panel) {
        Engine::Log::Write(BoxName() + " has no history panel (child \"历史记录\")");
        return;
    }
    const int count = static_cast<int>(history_.size());
    const int oldest = count == 0 ? 0 : (count - 1) / kHistoryPage;
    // A negative pages value goes back to older lines. With 14 lines oldest is 13 / 6 = 2, so
    // ScrollHistory(-1) on page 2 asks for 3 and stays on 2; 12 lines give 11 / 6 = 1, which
    // avoids an empty third page.
    historyBack_ = std::clamp(historyBack_ - pages, 0, oldest);
    panel->SetActive(true);
    if (Engine::SceneObject* words = panel->FindInSubtree("内容"))
        if (auto* text = words->GetComponent<Engine::Text>())
            text->text = HistoryPage(historyBack_);
}

void DialogBoxShow::HideHistory() {
    if (Engine::SceneObject* panel = Object()->Find("历史记录")) panel->SetActive(false);
}

void DialogBoxShow::ShowItemBox() {
    ShowPart("DialogItemBox");
}

void DialogBoxShow::ShowRoleDataBox() {
    ShowPart("DialogRoleDataBox");
}

void DialogBoxShow::SetTheText(bool) {
    if (!childrenFound_) return;
    SetText(dialogContent.Get(), dialogBoxShow.dialogSentence);
}

void DialogBoxShow::CheckReadyToNext() {
    if (System::IDialog* dialog = System::Dialog()) dialog->SetSentenceShown(isPopComplete);
}

void DialogBoxShow::NotShowUntilHaveContent() {
    if (!dialogData || !dialogBox) return;
    // Tests the record and not dialogBoxShow, whose sentence outlives OnDisable and would bring
    // the frame back with old words.
    if (!dialogData->dialogBoxData.dialogSentence.empty()) dialogBox->SetActive(true);
}

void DialogBoxShow::Update() {
    CheckReadyToNext();
    NotShowUntilHaveContent();
}

void DialogBoxShow::OnDisable() {
    InformationBoxSetParent::OnDisable();
    HideHistory();
    // The dialog is over: the voice goes with the box.
    if (ReadAloud* voice = ReadAloud::Instance()) voice->Stop();
    if (dialogBox) dialogBox->SetActive(false);
    if (dialogData) dialogData->dialogBoxData.dialogSentence.clear();
    if (dialogContent) dialogContent->text.clear();
}

}  // namespace ViewCtrl
