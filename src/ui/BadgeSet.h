#pragma once
// BadgeSet: one slot of the badge panel. It shows its badge's picture in the image
// widget of its own object, or hides that widget when it holds no badge, and the badge's
// name under it in `nameText` (when the slot has one), so a grown-up can read it out.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Text.h"
#include "model/BadgeData.h"

class BadgeSet : public Engine::Component {
    BB_COMPONENT(BadgeSet)
  public:
    Model::BadgeDataSo* theBadgeInf = nullptr;  // the badge shown here; none shows nothing
    Engine::Ref<Engine::Text> nameText;         // the badge's name (scene data; may be unset)

    // Shows theBadgeInf's picture at its own size and its name, or disables the image and
    // empties the name without a badge.
    void UpdateBadges();
};
