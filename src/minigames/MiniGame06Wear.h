#pragma once
// MiniGame06Wear, game 6: the protective clothing. The child takes the clothing off the
// rack and the bear wears it; a tap on the bear only tickles him.
//
// Template: the clothing on the rack binds PutOnCloth, the bear TouchBear.

#include "engine/Handle.h"
#include "minigames/OneActionGame.h"

namespace ViewCtrl::MiniGames {

class MiniGame06Wear : public OneActionGame {
    BB_COMPONENT(MiniGame06Wear)
  public:
    Engine::ObjectRef cloth;      // the clothing on the rack
    Engine::ObjectRef bearCloth;  // the clothing on the bear; hidden at first

    // The clothing goes from the rack onto the bear, and the game is won.
    void PutOnCloth();
    BearComment Comment() const override;

  protected:
    GameEnd EndRule() const override;
};

}  // namespace ViewCtrl::MiniGames
