#pragma once
// TaskUICtrl: the task panel (the single instance of its type). It shows the current
// task sentence, which is also the game's record of the current task: the save files
// keep it, and mini-games read it to decide where play goes on.
//
// It follows `updateTask` from the first time it becomes active until it is
// destroyed, hidden or not, so a sentence sent while the panel is closed is there
// when it opens.

#include <string>

#include "core/ITaskBoard.h"
#include "core/SingleTon.h"
#include "engine/Handle.h"
#include "engine/Text.h"

class TaskUICtrl : public Utility::SingleTon<TaskUICtrl>, public System::ITaskBoard {
    BB_COMPONENT(TaskUICtrl)
  public:
    Engine::ObjectRef hint;             // marker shown when a task sentence arrives
    Engine::Ref<Engine::Text> taskBox;  // the current task sentence

    // Shows `hint`, puts `taskMessage` into taskBox and asks the dialog runner to save
    // when its dialog ends.
    void TaskContentChange(std::string taskMessage);
    // Opens the panel: gameChangeState(Task).
    void OpenBox();
    // Closes it: gameChangeState(Explore).
    void CloseBox();
    // The saves read and restore the to-do here.
    Engine::Text* TaskText() const override { return taskBox.Get(); }

  protected:
    // The single-instance step; the instance is the scene's task board.
    void Awake() override;
    // Subscribes TaskContentChange the first time only.
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
};
