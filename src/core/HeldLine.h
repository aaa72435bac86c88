#pragma once
// HeldLine: the dialog line that a box (or the screen cover) holds the runner on. The
// box takes the hold's token when it is shown and lets go with it once, when it is done.
//
// A runner that has moved on meanwhile (the dialog ended, or it holds another line) is
// left alone and the late answer is logged, so it never skips a line of another dialog.

#include <string_view>

#include "core/IDialog.h"

namespace ViewCtrl {

class HeldLine {
  public:
    // Remembers the hold the dialog is in now (none without a runner or a hold).
    void Take();
    // Lets the runner go on past the line taken, when it still holds it; otherwise logs
    // why not, naming `holder`. Either way nothing is held any more.
    bool Release(std::string_view holder);
    // Goes on in `section` of `event` instead, as the runner's ContinueAt.
    bool ContinueAt(Engine::SceneObject* event, int section, std::string_view holder,
                    System::DialogRestart restart);
    bool Taken() const { return static_cast<bool>(hold_); }
    System::DialogHold Token() const { return hold_; }

  private:
    System::DialogHold hold_;
};

}  // namespace ViewCtrl
