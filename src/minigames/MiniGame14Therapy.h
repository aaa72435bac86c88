#pragma once
// MiniGame14Therapy, game 14: the laser against the pain-bug cells. The cells wander
// inside a frame; each tap on a cell splits it into two smaller ones that fly apart, and
// a cell split beyond the fourth generation vanishes, so one cell takes 31 taps. Every
// press shows a short laser flash. The game is won in the first frame with no cell left.
//
// One instance at a time (its cells reach it through Instance()). It has no hint line.
//
// Template: `mask` is the frame and its direct children are the cells, each with a
// RandomMove, a Reproduce and PointerBindings calling Reproduced on a press; `upPoint`
// and `downPoint` mark the frame's upper left and lower right corners, `backPoint` where
// a cell that left it goes back to; `laser` is the flash (hidden, copied at each press;
// a picture that takes no taps).

#include <optional>

#include "core/SingleTon.h"
#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame14Therapy : public Utility::SingleTon<MiniGame14Therapy, MiniGameBase> {
    BB_COMPONENT(MiniGame14Therapy)
  public:
    Engine::ObjectRef mask;       // the frame; its direct children are the cells
    Engine::ObjectRef backPoint;  // where a cell that left the frame goes back to
    Engine::ObjectRef laser;      // the flash shown at each press
    Engine::ObjectRef upPoint;    // the frame's upper left corner
    Engine::ObjectRef downPoint;  // the frame's lower right corner

    // The cells in the frame that are not going.
    int CellsLeft() const;

    // The story's section by the to-do text: 4 before the final trial, 6 against the last
    // pain bugs, none otherwise.
    static std::optional<int> SectionForTask(const std::string& task);

  protected:
    GameEnd EndRule() const override;
    void Update() override;
};

}  // namespace ViewCtrl::MiniGames
