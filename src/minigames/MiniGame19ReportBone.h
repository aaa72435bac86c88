#pragma once
// MiniGame19ReportBone, game 19: the doctor reads the bone report with the child. One tap
// on the report shows where the pain bugs hide in the bone, and the game is won.
//
// Template: a button over the report calls ShowReport.

#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame19ReportBone : public MiniGameBase {
    BB_COMPONENT(MiniGame19ReportBone)
  public:
    // A tap on the report: the doctor's conclusion, and the game is won. Ignored once
    // ended.
    void ShowReport();

  protected:
    GameEnd EndRule() const override;
};

}  // namespace ViewCtrl::MiniGames
