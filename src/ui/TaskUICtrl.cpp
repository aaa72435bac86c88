#include "ui/TaskUICtrl.h"

#include "core/GameEvents.h"
#include "core/IDialog.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

using System::GameEvents;
using System::GameStates;

void TaskUICtrl::Describe(Engine::TypeBuilder<TaskUICtrl>& b) {
    b.Field("hint", &TaskUICtrl::hint);
    b.Field("taskBox", &TaskUICtrl::taskBox);
    b.Operation("TaskContentChange", &TaskUICtrl::TaskContentChange);
    b.Operation("OpenBox", &TaskUICtrl::OpenBox);
    b.Operation("CloseBox", &TaskUICtrl::CloseBox);
}

void TaskUICtrl::Awake() {
    SingleTon::Awake();
    if (Instance() == this) System::Installed<System::ITaskBoard>::Install(this);
}

void TaskUICtrl::OnEnable() {
    // Not undone on deactivation: the panel is closed most of the time and must still
    // hear the sentences. Subscribing again at each opening would only run the same
    // handler more and more times per sentence.
    if (subscribed_) return;
    GameEvents::updateTask.Subscribe(this, &TaskUICtrl::TaskContentChange);
    subscribed_ = true;
}

void TaskUICtrl::OnDestroy() {
    System::Installed<System::ITaskBoard>::Uninstall(this);
    if (!subscribed_) return;
    GameEvents::updateTask.Unsubscribe(this, &TaskUICtrl::TaskContentChange);
    subscribed_ = false;
}

void TaskUICtrl::TaskContentChange(std::string taskMessage) {
    if (hint) hint->SetActive(true);
    if (taskBox)
        taskBox->text = std::move(taskMessage);
    else
        Engine::Log::Write("TaskUICtrl: taskBox is not set; the task \"" + taskMessage +
                           "\" is not shown");
    if (System::IDialog* dialog = System::Dialog()) dialog->RequestSave();
}

void TaskUICtrl::OpenBox() {
    GameEvents::gameChangeState.Raise(GameStates::Task);
}

void TaskUICtrl::CloseBox() {
    GameEvents::gameChangeState.Raise(GameStates::Explore);
}
