/*
 * Ties a holder to one dialog line: Take stores the runner's line number, and Release advances the
 * runner only while it still waits on that line.
 */
#include "ui/HeldLine.h"

#include "dialog/DialogCtrl.h"
#include "engine/Log.h"

namespace ViewCtrl {

void HeldLine::Take() {
    DialogCtrl* runner = DialogCtrl::Instance();
    line_ = runner ? runner->currentI : -1;
}

bool HeldLine::Release(const std::string& holder) {
    const int line = line_;
    // Cleared before the checks, so a second Release finds -1 and cannot advance the runner twice.
    line_ = -1;
    DialogCtrl* runner = DialogCtrl::Instance();
    if (!runner) {
        Engine::Log::Write(holder + ": there is no dialog runner to let go on");
        return false;
    }
    if (line < 0 || !runner->isWaitingForInput || runner->currentI != line) {
        Engine::Log::Write(holder +
                           ": the dialog is not waiting on it; the dialog is left as it is");
        return false;
    }
    runner->isWaitingForInput = false;
    runner->currentI += 1;
    return true;
}

}  // namespace ViewCtrl
