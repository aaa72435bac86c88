#pragma once
// MiniGame09EarPhone, game 9: the ear muffs. The noise bothers the bear until the child
// puts the ear muffs on him; a tap on the bear only says how loud it is.
//
// Template: the ear muffs bind PutOnEarPhone, the bothered bear TouchBear.

#include "engine/Handle.h"
#include "minigames/OneActionGame.h"

namespace ViewCtrl::MiniGames {

class MiniGame09EarPhone : public OneActionGame {
    BB_COMPONENT(MiniGame09EarPhone)
  public:
    Engine::ObjectRef earPhone;      // the ear muffs, waiting to be put on
    Engine::ObjectRef bear;          // the bear bothered by the noise
    Engine::ObjectRef bearEarphone;  // the ear muffs on the bear; hidden at first
    Engine::ObjectRef happyBear;     // the bear at ease; hidden at first

    // The ear muffs go on the bear, and the game is won.
    void PutOnEarPhone();
    BearComment Comment() const override;

  protected:
    GameEnd EndRule() const override;
};

}  // namespace ViewCtrl::MiniGames
