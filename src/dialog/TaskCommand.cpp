// "任务": sets the current to-do text. The task panel takes it, and the runner saves the
// game when this dialog ends.

#include "core/GameEvents.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "engine/Log.h"

namespace ViewCtrl {

void TaskCommand(DialogCtrl& runner, const LineFields& line) {
    const bool starts = line.Text(1) == runner.dialogSpecialSign.toGoingOnTask;
    const std::string text = starts ? line.Text(2) : std::string();
    Engine::Log::Write("任务开始");
    if (starts) System::GameEvents::updateTask.Raise(text);
    // The line stays on screen until the next tap.
}

}  // namespace ViewCtrl
