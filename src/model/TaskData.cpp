/*
 * Describes the task records to the engine's type builder. To-dos and achievements share one asset
 * type, so what tells them apart in the pool is the list that refers to them.
 */
#include "model/TaskData.h"

namespace Model {

// The name strings stand apart from the C++ names: renaming a member changes only the pointer, and
// the described name stays until its string is edited too. The order follows the struct, as the
// save file's does.
void TaskSaveData::Describe(Engine::TypeBuilder<TaskSaveData>& b) {
    b.Field("isUnlock", &TaskSaveData::isUnlock);
    b.Field("taskProgress", &TaskSaveData::taskProgress);
    b.Field("stackNum", &TaskSaveData::stackNum);
}

void TaskDefaultSet::Describe(Engine::TypeBuilder<TaskDefaultSet>& b) {
    b.Field("taskID", &TaskDefaultSet::taskID);
    b.Field("taskType", &TaskDefaultSet::taskType);
    b.Field("taskName", &TaskDefaultSet::taskName);
    b.Field("taskDescription", &TaskDefaultSet::taskDescription);
    b.Field("isStackable", &TaskDefaultSet::isStackable);
    b.Field("stackMaxNum", &TaskDefaultSet::stackMaxNum);
}

void TaskDataSo::Describe(Engine::TypeBuilder<TaskDataSo>& b) {
    b.Field("taskSaveData", &TaskDataSo::taskSaveData);
    b.Field("taskDefaultSet", &TaskDataSo::taskDefaultSet);
}

void TaskPoolSo::Describe(Engine::TypeBuilder<TaskPoolSo>& b) {
    b.Field("allToDoList", &TaskPoolSo::allToDoList);
    b.Field("allAchievement", &TaskPoolSo::allAchievement);
    b.Field("toDoListDataAsset", &TaskPoolSo::toDoListDataAsset);
    b.Field("achievementDataAsset", &TaskPoolSo::achievementDataAsset);
    b.Field("epicGoalTypes", &TaskPoolSo::epicGoalTypes);
    b.Field("epicGoalPercent", &TaskPoolSo::epicGoalPercent);
}

}  // namespace Model
