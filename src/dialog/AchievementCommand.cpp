// "成就": completes an achievement once. It is saved at once, whatever the save slot, and
// the achievement box shows it until the player confirms; an achievement finished before
// moves on at once, with no box and no save.

#include "dialog/CommandEndings.h"
#include "dialog/CommandTable.h"
#include "dialog/DialogCtrl.h"
#include "engine/Log.h"
#include "save/SaveLoad.h"
#include "ui/ExploreViewCtrl.h"

namespace ViewCtrl {

namespace {
Model::TaskDataSo* FindAchievement(const DialogCtrl& runner, const std::string& id) {
    if (!runner.taskPoolData) throw BadLine("the dialog runner has no task pool");
    for (Model::TaskDataSo* task : runner.taskPoolData->allAchievement)
        if (task && task->taskDefaultSet.taskID == id) return task;
    throw BadLine("no achievement has the id \"" + id + "\"");
}
}  // namespace

void AchievementCommand(DialogCtrl& runner, const LineFields& line) {
    Model::TaskDataSo* task = FindAchievement(runner, line.Text(1));
    if (task->taskSaveData.taskProgress == Model::TaskProgress::Finished) {
        runner.JumpLine();
        return;
    }
    runner.dialogData->dialogAchievementData.achievement = task;
    task->taskSaveData.taskProgress = Model::TaskProgress::Finished;
    if (Utility::SaveLoad* save = Utility::SaveLoad::Instance())
        save->SaveAchievements();
    else
        LogLine(runner, line, "there is no SaveLoad; the achievement is not saved");
    Engine::Log::Write("任务开始");
    if (ExploreViewCtrl* explore = ExploreViewCtrl::Instance()) explore->NewSignOpen("任务");
    HoldOnBox(runner, line, "DialogAchievementBox");
}

}  // namespace ViewCtrl
