#pragma once
// Tasks, that is to-dos and achievements: the saved and authored halves of one task,
// the task asset, and the pool with both lists.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "model/Enums.h"

namespace Model {

// What play changes about a task. Field order is the member order of its save file.
struct TaskSaveData {
    BB_RECORD(TaskSaveData)

    bool isUnlock = false;  // kept in the save file; nothing reads it
    TaskProgress taskProgress = TaskProgress::Idle;
    int stackNum = 0;  // saved and reset; nothing counts with it

    bool operator==(const TaskSaveData&) const = default;
};

// What the authors set for a task. Only `taskID` is read by the game.
struct TaskDefaultSet {
    BB_RECORD(TaskDefaultSet)

    std::string taskID;  // key of the "成就" command and name of the save file
    TaskType taskType = TaskType::逆转命运;
    std::string taskName;
    std::string taskDescription;
    bool isStackable = false;
    int stackMaxNum = 0;
};

// One to-do or achievement.
class TaskDataSo : public Engine::Asset {
    BB_RECORD(TaskDataSo)
    static constexpr std::string_view kTypeName = "TaskDataSo";
    using Engine::Asset::Asset;

    TaskSaveData taskSaveData;
    TaskDefaultSet taskDefaultSet;
};

// The to-dos and the achievements. Holds the tasks, does not own them; the two text
// assets and the epic-goal lists are authored only.
class TaskPoolSo : public Engine::Asset {
    BB_RECORD(TaskPoolSo)
    static constexpr std::string_view kTypeName = "TaskPoolSo";
    using Engine::Asset::Asset;

    std::vector<TaskDataSo*> allToDoList;
    std::vector<TaskDataSo*> allAchievement;
    Engine::TextAsset* toDoListDataAsset = nullptr;
    Engine::TextAsset* achievementDataAsset = nullptr;
    std::vector<TaskType> epicGoalTypes;
    std::vector<std::string> epicGoalPercent;
};

}  // namespace Model
