/*
 * Helpers for script commands that hold the dialog on a box or branch to another section.
 * HoldOnBox finds its box through UIParts and gives the hold back if the box does not become
 * visible. RequireSection changes nothing: it throws BadLine when the target section cannot be
 * reached.
 */
#include "dialog/CommandEndings.h"

#include "core/ScriptSyntax.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "world/DialogSet.h"

namespace ViewCtrl {

std::string CurrentEventName(const DialogCtrl& runner) {
    return runner.State().currentEvent ? runner.State().currentEvent->name
                                       : std::string("(no event)");
}

void LogLine(const DialogCtrl& runner, const LineFields& line, const std::string& message) {
    Engine::Log::Write(CurrentEventName(runner) + ": " + message + ": " +
                       std::string(line.Whole()));
}

bool HoldOnBox(DialogCtrl& runner, const LineFields& line, const std::string& partName) {
    UIParts* parts = UIParts::Instance();
    // A null registry gives a null box, so testing `box` alone is enough before `parts` is used
    // below.
    Engine::SceneObject* box = parts ? parts->GetUIParts(partName) : nullptr;
    // Held before the box is shown, so the box takes this hold as it opens.
    const System::DialogHold hold = runner.Hold(partName);
    if (box) parts->SetUIPartsActive(partName, true);
    // A box can have its own flag set and still be hidden by an inactive parent, so the whole
    // chain of parents is asked.
    if (box && box->activeInHierarchy()) return true;
    LogLine(runner, line, "the box \"" + partName + "\" cannot be shown; the dialog moves on");
    runner.Release(hold, partName);
    return false;
}

void RequireSection(const DialogCtrl& runner, int index) {
    // Each test guards the next step: event, then its DialogSet, event data and dialog text, and
    // last the section number.
    Engine::SceneObject* event = runner.State().currentEvent.Get();
    if (!event) throw BadLine("there is no current event to branch");
    auto* set = event->GetComponent<DialogSet>();
    if (!set || !set->eventData || !set->eventData->eventDefaultSet.dialog)
        throw BadLine(event->name + " has no event script to branch in");
    if (!ScriptSyntax::SectionAt(set->eventData->eventDefaultSet.dialog->text, index,
                                 set->splitChar))
        throw BadLine("the script of " + event->name + " has no section " + std::to_string(index));
}

}  // namespace ViewCtrl
