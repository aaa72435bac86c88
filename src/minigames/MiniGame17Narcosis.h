#pragma once
// MiniGame17Narcosis, game 17: the anaesthesia equipment around the bear before the
// operation. Every part the child taps explains itself in the hint line (catheter, heart
// monitor, oxygen monitor, thermometer, blood-pressure monitor, drip bag, the bear); the
// drug point on the drip line also brings out the button that gives the anaesthetic,
// and that button wins the game.
//
// In story mode the win takes event s09_e01 on to the section the to-do asks for: 24
// while the to-do says "带着小熊去手术室", otherwise 51 while it says "去手术室直面痛痛虫";
// with neither, the dialog simply goes on after the line that started the game.
//
// Template: each part's button passes the part's name to CheckPart; the drug point's
// button (`drugPoint`, hidden at first) is bound to GameLeave.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame17Narcosis : public MiniGameBase {
    BB_COMPONENT(MiniGame17Narcosis)
  public:
    static constexpr std::string_view kDrugPoint = "给药点";

    Engine::ObjectRef drugPoint;  // the button that gives the anaesthetic; hidden at first

    // A part's tap: its text in the hint line, and 正确 for every name (a name of no part
    // only plays the sound). The drug point also shows `drugPoint`. Ignored once ended.
    void CheckPart(std::string partName);

    // The parts' texts, one row a part (the drug point is the right one), set at once;
    // every tap plays 正确.
    static const ToolReplies& Replies();
    // The section of s09_e01 a win continues at for the to-do `task`; none when the to-do
    // is neither of the two that lead to the operating room.
    static std::optional<int> SectionForTask(std::string_view task);

  protected:
    // The section comes from the to-do shown when the game ends.
    GameEnd EndRule() const override;
};

}  // namespace ViewCtrl::MiniGames
