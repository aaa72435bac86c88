/*
 * Follows the shared dialog record by polling: Update compares its achievement with shown_ and
 * refills the box when they differ.
 */
#include "ui/DialogAchievementBoxShow.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

void DialogAchievementBoxShow::Describe(Engine::TypeBuilder<DialogAchievementBoxShow>& b) {
    b.Field("dialogData", &DialogAchievementBoxShow::dialogData);
    b.Field("achievementName", &DialogAchievementBoxShow::achievementName);
    b.Operation("UpdateAchievementBox", &DialogAchievementBoxShow::UpdateAchievementBox);
    b.Operation("EnsureEvent", &DialogAchievementBoxShow::EnsureEvent);
}

void DialogAchievementBoxShow::OnEnable() {
    UpdateAchievementBox();
    held_->Take();
}

void DialogAchievementBoxShow::Update() {
    // Compares pointers, so the same achievement set again causes no redraw.
    if (dialogData && dialogData->dialogAchievementData.achievement != shown_)
        UpdateAchievementBox();
}

void DialogAchievementBoxShow::UpdateAchievementBox() {
    const std::string where = "DialogAchievementBoxShow on \"" + Object()->Path() + "\"";
    if (!dialogData) {
        Engine::Log::Write(where + ": dialogData is not set; no achievement is shown");
        return;
    }
    // Remembered before the text is checked, so a missing achievementName is logged once per
    // refill and not on every frame.
    shown_ = dialogData->dialogAchievementData.achievement;
    Engine::Text* name = achievementName.Get();
    if (!name) {
        Engine::Log::Write(where + ": achievementName is not set; the name is not shown");
        return;
    }
    name->text = shown_ ? shown_->taskDefaultSet.taskName : std::string();
}

void DialogAchievementBoxShow::EnsureEvent() {
    // Hidden before the release, because the release moves the dialog on and the next line may
    // show this box again.
    Object()->SetActive(false);
    held_->Release("DialogAchievementBoxShow");
}
