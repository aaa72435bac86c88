// "结局": the end of the story. The line waits, with the last sentence on screen, and the
// first tap after it goes back to the main menu with every record at its start
// (ExploreViewCtrl.ResetGame), so that the next game begins anew.

#include "core/GameManager.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "dialog/StoryCommandSupport.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "ui/ExploreViewCtrl.h"

namespace ViewCtrl {

namespace {

constexpr const char* kRoutine = "结局";

bool InDialog() {
    System::GameManager* manager = System::GameManager::Instance();
    return manager && manager->gameState == System::GameStates::Dialog;
}

void ResetGame() {
    if (ExploreViewCtrl* explore = ExploreViewCtrl::Instance())
        explore->ResetGame();
    else
        Engine::Log::Write("结局: the ExploreViewCtrl is gone; the story is not reset");
}

// Watches the runner from the frame after the line was read. The tap that would move it
// off the line resets the game in that same frame, before the next line is read.
Engine::Routine ResetAtTheNextTap(DialogCtrl* runner, int line) {
    co_await Engine::WaitUntil{
        [runner, line] { return runner->State().currentI != line || !InDialog(); }};
    if (InDialog() && runner->State().currentI == line + 1)
        ResetGame();
    else
        Engine::Log::Write("结局: the dialog left the story's end before a tap; nothing is reset");
}

}  // namespace

void EndingCommand(DialogCtrl& runner, const LineFields&) {
    if (!ExploreViewCtrl::Instance())
        return LogCommand(runner, "there is no ExploreViewCtrl to reset the story with");
    // A tap that comes in the very frame the line is read is that first tap.
    if (runner.ClickOnDialogArea()) return ResetGame();
    runner.StopRoutine(kRoutine);
    runner.StartRoutine(kRoutine, ResetAtTheNextTap(&runner, runner.State().currentI));
}

}  // namespace ViewCtrl
