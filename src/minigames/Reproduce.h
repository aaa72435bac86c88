#pragma once
// Reproduce: a pain-bug cell of the laser game (MiniGame14Therapy) splits when tapped.
// The tapped cell goes and two copies a generation older and 15 % smaller take its place,
// flying apart for a second along the line through the finger. A cell beyond the fourth
// generation vanishes in its first frame.
//
// The copies are named after the tapped cell with "-1" and "-2", so every cell's name in
// the frame is its own and tells its line of descent ("细胞1-2-1").

#include "engine/Component.h"

namespace ViewCtrl::MiniGames {

class Reproduce : public Engine::Component {
    BB_COMPONENT(Reproduce)
  public:
    int reproduceLevel = 0;  // generation; 0 for a cell the template placed

    static constexpr int kLastLevel = 4;  // cells beyond it vanish

    // A press on the cell: 正确, and it splits. Nothing for a cell about to vanish or go,
    // or once the game has ended.
    void Reproduced();

  protected:
    void Update() override;
};

}  // namespace ViewCtrl::MiniGames
