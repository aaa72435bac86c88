#pragma once
// BadgeSet: one slot of the badge panel. It shows its badge's picture in the image
// widget of its own object, or hides that widget when it holds no badge.

#include "engine/Component.h"
#include "model/BadgeData.h"

class BadgeSet : public Engine::Component {
    BB_COMPONENT(BadgeSet)
  public:
    Model::BadgeDataSo* theBadgeInf = nullptr;  // the badge shown here; none shows nothing

    // Shows theBadgeInf's picture at its own size, or disables the image without a badge.
    void UpdateBadges();
};
