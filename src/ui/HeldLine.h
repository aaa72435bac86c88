#pragma once
// HeldLine: the dialog line that a box (or the screen cover) holds the runner on. The
// box takes it when the hold begins and lets it go once, when it is done, as the item
// box's confirmation does: isWaitingForInput false, currentI + 1.
//
// A runner that has moved on meanwhile (the dialog ended, or it holds another line) is
// left alone, so a late confirmation never skips a line of another dialog.

#include <string>

namespace ViewCtrl {

class HeldLine {
  public:
    // Remembers the line the runner is on now (nothing without a runner).
    void Take();
    // Lets the runner go on past the line taken, when it still holds that line; otherwise
    // logs why not, naming `holder`. Either way nothing is held any more.
    bool Release(const std::string& holder);
    bool Taken() const { return line_ >= 0; }

  private:
    int line_ = -1;
};

}  // namespace ViewCtrl
