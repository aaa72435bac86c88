#pragma once
// MiniGame02CalmMedicine, game 2: the sleeping powder becomes a sleeping drink. After a
// four-second look at the powder the child adds flavours; the hint spells out the mix,
// the latest flavour first ("草莓苹果味"), and the water button appears with the first
// flavour. Adding water finishes the game.
//
// States (`medicineState`): "开始" (the powder alone, until more than 4 s have passed),
// "调味" (flavouring), "结束" (won; the game goes 2 s later).
//
// Template: flavour buttons under `flavor`, each passing its flavour name to AddFlavor;
// `water` calls FinishGame.

#include <string>
#include <vector>

#include "engine/Fresh.h"
#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame02CalmMedicine : public MiniGameBase {
    BB_COMPONENT(MiniGame02CalmMedicine)
  public:
    Engine::ObjectRef medicine;  // the sleeping powder
    Engine::ObjectRef flavor;    // the flavour buttons
    Engine::ObjectRef water;     // the water button, shown once a flavour is in
    std::string medicineState = "开始";
    float timeCount = 0;                   // seconds of the intro so far
    std::vector<std::string> flavorRemix;  // one entry a flavour added, in order

    // A flavour button: the flavour joins the mix (正确).
    void AddFlavor(std::string flavorName);
    // The water button: the drink is done (成功).
    void FinishGame();
    // Spells the mix in the hint, the latest flavour first, and shows the water button
    // once there is a flavour.
    void ChooseFlavor();

  protected:
    GameEnd EndRule() const override;
    void Update() override;

  private:
    Engine::Fresh<bool> finished_;  // the won state has been shown
};

}  // namespace ViewCtrl::MiniGames
