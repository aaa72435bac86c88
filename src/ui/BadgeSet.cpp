/*
 * Shows one badge record in a slot's widgets; the caller sets theBadgeInf first and then calls
 * UpdateBadges, since nothing here watches the pointer.
 */
#include "ui/BadgeSet.h"

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

void BadgeSet::Describe(Engine::TypeBuilder<BadgeSet>& b) {
    b.Field("theBadgeInf", &BadgeSet::theBadgeInf);
    b.Field("nameText", &BadgeSet::nameText);
    b.Operation("UpdateBadges", &BadgeSet::UpdateBadges);
}

void BadgeSet::UpdateBadges() {
    Engine::Image* image = GetComponent<Engine::Image>();
    if (!image) {
        Engine::Log::Write("BadgeSet: " + Object()->Path() + " has no Image to show a badge in");
        return;
    }
    Engine::Text* name = nameText.Get();
    if (name) name->text = theBadgeInf ? theBadgeInf->badgeDefaultSet.badgeName : "";
    if (!theBadgeInf) {
        // The old sprite stays assigned; disabling the widget is what hides it.
        image->SetEnabled(false);
        return;
    }
    image->sprite = theBadgeInf->badgeDefaultSet.badgeImg;
    // Must follow the sprite assignment, because the native size is that of the current sprite.
    image->SetNativeSize();
    image->SetEnabled(true);
}
