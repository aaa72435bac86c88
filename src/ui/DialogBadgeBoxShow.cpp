/*
 * Fills the badge box from the updateBadge event, which it hears only between OnEnable and
 * OnDisable; the confirm button then hides it and lets the dialog go on.
 */
#include "ui/DialogBadgeBoxShow.h"

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

using System::GameEvents;

void DialogBadgeBoxShow::Describe(Engine::TypeBuilder<DialogBadgeBoxShow>& b) {
    b.Field("badgeImg", &DialogBadgeBoxShow::badgeImg);
    b.Field("badgeName", &DialogBadgeBoxShow::badgeName);
    b.Operation("EnsureEvent", &DialogBadgeBoxShow::EnsureEvent);
}

void DialogBadgeBoxShow::OnEnable() {
    GameEvents::updateBadge.Subscribe(this, &DialogBadgeBoxShow::UpdateBadgeBox);
    held_->Take();
}

void DialogBadgeBoxShow::OnDisable() {
    // Pairs with the Subscribe in OnEnable, which runs again each time the box is shown.
    GameEvents::updateBadge.Unsubscribe(this, &DialogBadgeBoxShow::UpdateBadgeBox);
}

void DialogBadgeBoxShow::UpdateBadgeBox(Model::BadgeDataSo* currentBadge) {
    const std::string where = "DialogBadgeBoxShow on \"" + Object()->Path() + "\"";
    // Without a badge the box keeps the picture and name it had.
    if (!currentBadge) {
        Engine::Log::Write(where + ": updateBadge came without a badge");
        return;
    }
    // Picture and name are handled separately, so one unset widget does not keep the other from
    // being filled.
    if (Engine::Image* img = badgeImg.Get()) {
        img->sprite = currentBadge->badgeDefaultSet.badgeImg;
        img->SetNativeSize();
    } else {
        Engine::Log::Write(where + ": badgeImg is not set; the picture is not shown");
    }
    if (Engine::Text* name = badgeName.Get())
        name->text = currentBadge->badgeDefaultSet.badgeName;
    else
        Engine::Log::Write(where + ": badgeName is not set; the name is not shown");
}

void DialogBadgeBoxShow::EnsureEvent() {
    // Hidden first, so that a next line showing the box again is not undone by this call.
    Object()->SetActive(false);
    held_->Release("DialogBadgeBoxShow");
}
