#pragma once
// MiniGame18ReportLive, game 18: the doctor reads a cell report with the child. The
// report first shows the normal cells; a tap marks the one cell that is not right, a
// second tap opens a close-up of it, and a third tap closes the report: the game is won.
//
// Template: a button over the report calls ShowReport. `normal` is the report as it
// first shows (the game leaves it alone), `cancer` the mark on the odd cell and
// `cancerSpecial` the close-up, both hidden at first.

#include <string>

#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame18ReportLive : public MiniGameBase {
    BB_COMPONENT(MiniGame18ReportLive)
  public:
    Engine::ObjectRef normal;            // the report's normal cells; not touched by the game
    Engine::ObjectRef cancer;            // the odd cell marked; hidden at first
    Engine::ObjectRef cancerSpecial;     // the close-up of the odd cell; hidden at first
    std::string reportState = "Normal";  // "Normal", "Cancer", then "CancerSpecial"

    // A tap on the report: Normal marks the odd cell (正确), Cancer opens the close-up
    // (成功), CancerSpecial wins. Ignored once ended.
    void ShowReport();

  protected:
    GameEnd EndRule() const override;
};

}  // namespace ViewCtrl::MiniGames
