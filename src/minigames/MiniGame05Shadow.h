#pragma once
// MiniGame05Shadow, game 5: the contrast agent. The firefly nurse gives the child a share
// of sunlight, the sunlight goes into the test tube, and water added to the light in the
// tube makes the agent. Water before there is light in the tube only says so.
//
// Template: the firefly nurse binds FindSun, the test tube AddSun, the water AddWater.

#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame05Shadow : public MiniGameBase {
    BB_COMPONENT(MiniGame05Shadow)
  public:
    Engine::ObjectRef sun;         // the sunlight the nurse gave; hidden at first
    Engine::ObjectRef solidLight;  // the sunlight in the test tube; hidden at first
    Engine::ObjectRef finalLight;  // the finished agent in the tube; hidden at first

    // The nurse gives a share of sunlight. Ignored once ended.
    void FindSun();
    // The sunlight goes into the tube (the nurse need not have been asked). Ignored once ended.
    void AddSun();
    // With light in the tube the agent is made and the game is won; without, a reminder
    // and 错误. Ignored once ended.
    void AddWater();

  protected:
    GameEnd EndRule() const override;
};

}  // namespace ViewCtrl::MiniGames
