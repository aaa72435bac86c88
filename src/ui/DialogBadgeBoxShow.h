#pragma once
// DialogBadgeBoxShow: the badge box of "DialogBadgeBox", showing a badge just awarded.
// The badge command shows the box before it raises updateBadge, so the box is
// subscribed by then. Its confirm button releases the runner and moves it on one line.

#include "core/HeldLine.h"
#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "model/BadgeData.h"

class DialogBadgeBoxShow : public Engine::Component {
    BB_COMPONENT(DialogBadgeBoxShow)
  public:
    Engine::Ref<Engine::Image> badgeImg;  // the badge's picture (scene data)
    Engine::Ref<Engine::Text> badgeName;  // the badge's name (scene data)

    // Handler of updateBadge: the badge's picture at its own size and its name.
    // Nothing for no badge.
    void UpdateBadgeBox(Model::BadgeDataSo* currentBadge);
    // Bound to the confirm button: hides the box, releases the runner, JumpLine().
    void EnsureEvent();

  protected:
    // Subscribes UpdateBadgeBox to updateBadge and takes the hold the badge command made.
    void OnEnable() override;
    void OnDisable() override;

  private:
    Engine::Fresh<ViewCtrl::HeldLine> held_;
};
