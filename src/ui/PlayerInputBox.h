#pragma once
// PlayerInputBox: the boxes of the "玩家" command that ask who is playing.
//
// The name box ("DialogNameInputBox") holds an input field and a confirm button bound to
// ConfirmName; the sex box ("DialogSexInputBox") holds two buttons bound to ChooseSex
// with "男孩" and "女孩". An answer is kept in SaveLoad's playerProfile (saved with the
// game), hides the box and lets the dialog go on one line, as the item box's
// confirmation does. An empty name is not taken: the box stays and shows `emptyNameHint`.
//
// Each time the box opens, its hint is cleared and the name field shows the name given
// before (empty the first time) and takes the keyboard.

#include <string>

#include "core/HeldLine.h"
#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/InputField.h"
#include "engine/Text.h"

namespace ViewCtrl {

class PlayerInputBox : public Engine::Component {
    BB_COMPONENT(PlayerInputBox)
  public:
    Engine::Ref<Engine::InputField> nameField;  // the name box's field; none on the sex box
    Engine::Ref<Engine::Text> hint;             // where the hint shows; may be none
    std::string emptyNameHint = "先给自己起个名字吧！";

    // Bound to the name box's confirm button: takes the field's text without blanks at
    // either end; an empty name only shows the hint.
    void ConfirmName();
    // Bound to a button that offers a ready name (a child who cannot type yet taps
    // "就叫我小朋友"): takes `name` as the field's text would be taken.
    void ChooseName(std::string name);
    // Bound to the sex box's buttons with "男孩" or "女孩": takes the answer.
    void ChooseSex(std::string sex);

  protected:
    void OnEnable() override;

  private:
    // Keeps the name, or shows the hint when it is empty; true when it was taken.
    bool TakeName(std::string name);
    // Hides the box and lets the dialog go on.
    void Close();
    // The name field takes the keyboard once the box is up (its widgets wake after it).
    Engine::Routine FocusName();
    bool IsOpen() const;
    std::string Name() const;

    Engine::Fresh<HeldLine> held_;
};

}  // namespace ViewCtrl
