#pragma once
// RandomMove: a pain-bug cell of the laser game (MiniGame14Therapy) wanders. Every two
// seconds it glides for two seconds to a point up to 100 px away in x and in y; a cell
// outside the game's frame glides back to the frame's return point instead, over three
// seconds. A cell placed by the template starts wandering in its first frame. A cell on
// a flight it did not start as a wander (just split off, or on its way back into the
// frame) lands first and wanders from where it landed.

#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/Handle.h"

namespace ViewCtrl::MiniGames {

class RandomMove : public Engine::Component {
    BB_COMPONENT(RandomMove)
  public:
    float timeCount = 0;                              // seconds since the last move
    Engine::ObjectRef backPoint, upPoint, downPoint;  // from the game, at the start

    // Whether the cell stands outside the frame.
    bool OutsideFrame() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    bool Flying() const;             // a move of the cell is under way
    Engine::Fresh<bool> wandering_;  // the move under way is a wander
};

}  // namespace ViewCtrl::MiniGames
