#pragma once
// DialogAchievementBoxShow: the achievement box of "DialogAchievementBox", showing the
// name of the achievement just finished (the dialog record's dialogAchievementData).
// The achievement command shows the box and holds the line; its confirm button hides
// the box, releases the runner and moves it on one line.

#include "core/HeldLine.h"
#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/Text.h"
#include "model/DialogData.h"

class DialogAchievementBoxShow : public Engine::Component {
    BB_COMPONENT(DialogAchievementBoxShow)
  public:
    Model::DialogDataSo* dialogData = nullptr;  // the shared record (scene data)
    Engine::Ref<Engine::Text> achievementName;  // the achievement's name (scene data)

    // Shows the name of dialogData's achievement; empty for none.
    void UpdateAchievementBox();
    // Bound to the confirm button: hides the box, releases the runner, JumpLine().
    void EnsureEvent();

  protected:
    // The box has no channel: it fills itself each time it is shown, and takes the hold
    // the achievement command made.
    void OnEnable() override;
    // An achievement finished while the box was already shown replaces the one shown.
    void Update() override;

  private:
    const Model::TaskDataSo* shown_ = nullptr;
    Engine::Fresh<ViewCtrl::HeldLine> held_;
};
