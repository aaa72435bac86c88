/*
 * Copies a scene control's on/off value into the runner's run state, where the dialog runner reads
 * it.
 */
#include "dialog/SkipDialogue.h"

#include "dialog/DialogCtrl.h"
#include "engine/Guard.h"
#include "engine/Log.h"

namespace Utility {

void SkipDialogue::Describe(Engine::TypeBuilder<SkipDialogue>& b) {
    b.Operation("Skipping", &SkipDialogue::Skipping);
}

void SkipDialogue::Skipping(bool skip) {
    ViewCtrl::DialogCtrl* runner = ViewCtrl::DialogCtrl::Instance();
    BB_GUARD(runner, "SkipDialogue needs the DialogCtrl of the scene");
    runner->Run().skipping = skip;
    Engine::Log::Write(skip ? "true" : "false");
    // Read back from the runner, so the log shows the stored state beside the requested one.
    Engine::Log::Write(runner->State().skipping ? "true" : "false");
}

}  // namespace Utility
