#pragma once
// DialogSelectionBoxShow: the choice box of "DialogSelectionBox", up to four answers.
//
// Option k (1 to 4) is the box's child named by the digit k; its child "选项内容"
// holds the option's text, and the option object carries the button bound to
// EnsureSelection(k). The runner fills dialogData.dialogSelectionData and raises
// updateDialogSelection; the player's pick sends the event to the section of the
// option's jump index and restarts the runner there.
//
// An answer written with a picture ({图=NAME}, core/LineWords.h) shows that sprite of
// `pictures` in the option's child "图" beside its words; an option without one hides it.
// When the box opens, its answers are read aloud one after the other (ReadAloud).

#include <string>
#include <vector>

#include "core/HeldLine.h"
#include "engine/Fresh.h"
#include "model/DialogData.h"
#include "ui/InformationBoxSetParent.h"

namespace ViewCtrl {

class DialogSelectionBoxShow : public Utility::InformationBoxSetParent {
    BB_COMPONENT(DialogSelectionBoxShow)
  public:
    Model::DialogDataSo* dialogData = nullptr;                // the shared record (scene data)
    std::vector<Engine::Ref<Engine::Text>> dialogSelections;  // "1/选项内容" .. "4/选项内容"
    std::vector<Engine::Sprite*> pictures;  // the answers' pictures, by name (scene data)

    // The sprite of `pictures` named `name`; none when it is not listed.
    Engine::Sprite* Picture(const std::string& name) const;
    // Bound to the box's speaker button: reads the answers aloud again.
    void ReadAnswers();

    // updateDialogSelection.
    void RegisterAction() override;
    void UnRegisterAction() override;
    void ChildTransformGet() override;
    // Shows option i + 1 with the i-th answer when there is one and it is not empty;
    // hides the option otherwise.
    void UpdateContent() override;
    // Bound to option k's button with k (1 to 4): releases the runner, moves the current
    // event to the section dialogJumpIndex[k - 1], restarts the runner there, and hides
    // the box. An index without a jump value is logged and changes nothing.
    void EnsureSelection(int selectedIndex);

  protected:
    // Takes the hold the runner made for the choice.
    void OnEnable() override;

  private:
    Engine::Fresh<HeldLine> held_;
};

}  // namespace ViewCtrl
