#pragma once
// DialogBoxShow: the dialog box of "DialogUI" (speaker's posture, name, and the
// sentence typed out in one second in all).
//
// The runner puts a text line into dialogData.dialogBoxData and raises
// updateDialogBox; the box types it out and copies its completion flag into the
// runner every frame. A tap while typing reaches ForceClickText through
// forceClickDialog, and currentLineOver then writes the whole sentence. A line
// without a speaker (narration) is shown whole at once.
//
// Each line is also read aloud (ReadAloud), from the moment it starts typing; the speaker
// button ("朗读", bound to ReadAgain) reads the current line again, and a box switched off
// stops the voice. The last lines shown are kept with their speakers (History).
//
// Fixed children: "头像" (Image), "姓名" (Text), "对话内容" (Text), "框" (the frame).

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "model/DialogData.h"
#include "ui/InformationBoxSetParent.h"

namespace ViewCtrl {

class DialogBoxShow : public Utility::InformationBoxSetParent {
    BB_COMPONENT(DialogBoxShow)
  public:
    Model::DialogDataSo* dialogData = nullptr;  // the shared record (scene data)
    Engine::Ref<Engine::Image> dialogPosture;   // child "头像"
    Engine::Ref<Engine::Text> dialogName;       // child "姓名"
    Engine::Ref<Engine::Text> dialogContent;    // child "对话内容"
    Engine::ObjectRef dialogBox;                // child "框"
    Model::DialogBoxData dialogBoxShow;         // the line being shown, taken at each update
    float sentenceSeconds = 1.0f;  // a spoken line types out in this long (the text speed)

    // One line of the conversation as it was shown.
    struct Said {
        std::string speaker;   // empty for narration
        std::string sentence;  // rich text, as the box showed it
    };
    static constexpr std::size_t kHistoryLines = 40;
    // The last lines shown, oldest first, at most kHistoryLines; kept across dialogs.
    const std::vector<Said>& History() const { return history_; }
    // Bound to the speaker button: reads the current line aloud again.
    void ReadAgain();

    // The history panel (child "历史记录", its text "历史记录/内容"): the last lines with
    // their speakers, kHistoryPage at a time, the newest at the bottom. Bound to the
    // history button; a tap on the panel closes it (HideHistory); its arrows scroll
    // (ScrollHistory(-1) to older lines, +1 to newer).
    static constexpr int kHistoryPage = 6;
    void ShowHistory();
    void HideHistory();
    void ScrollHistory(int pages);
    // The history as the panel writes it, the page `back` pages from the newest.
    std::string HistoryPage(int back) const;

    // updateDialogBox, updateDialogItem, updateDialogRoleData, currentLineOver,
    // forceClickDialog, in this order.
    void RegisterAction() override;
    // The same channels, in the same order.
    void UnRegisterAction() override;
    void ChildTransformGet() override;
    // Shows the line of dialogData: posture at its own size (or hidden), name, and the
    // sentence typed out over one second; narration is completed at once.
    void UpdateContent() override;
    // Handler of updateDialogItem: shows the UI part "DialogItemBox".
    void ShowItemBox();
    // Handler of updateDialogRoleData: shows the UI part "DialogRoleDataBox".
    void ShowRoleDataBox();
    // Handler of currentLineOver: the whole sentence with its colour tags (the flag is ignored).
    void SetTheText(bool over);
    // Tells the runner whether the whole sentence is shown (its isPopOutComplete).
    void CheckReadyToNext();
    // Shows the frame "框" once the record holds a sentence; never hides it.
    void NotShowUntilHaveContent();

  protected:
    void Update() override;
    // Unsubscribes, hides the frame and empties the sentence of the record and the widget,
    // so the next activation shows no frame until a new sentence arrives.
    void OnDisable() override;

  private:
    std::vector<Said> history_;
    int historyBack_ = 0;  // pages back from the newest
};

}  // namespace ViewCtrl
