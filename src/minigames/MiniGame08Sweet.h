#pragma once
// MiniGame08Sweet, game 8: the sweet water. The thirsty bear drinks the sweet water the
// child gives him and is happy; a tap on the bear only says how thirsty he is.
//
// Template: the sweet water binds DrinkSweet, the thirsty bear TouchBear.

#include "engine/Handle.h"
#include "minigames/OneActionGame.h"

namespace ViewCtrl::MiniGames {

class MiniGame08Sweet : public OneActionGame {
    BB_COMPONENT(MiniGame08Sweet)
  public:
    Engine::ObjectRef sweetWater;  // the cup of sweet water
    Engine::ObjectRef bear;        // the thirsty bear
    Engine::ObjectRef happyBear;   // the bear after drinking; hidden at first

    // The bear drinks the sweet water, and the game is won.
    void DrinkSweet();
    BearComment Comment() const override;

  protected:
    GameEnd EndRule() const override;
};

}  // namespace ViewCtrl::MiniGames
