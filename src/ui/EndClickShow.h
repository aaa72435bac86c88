#pragma once
// EndClickShow: the story's ending screen. Once the closing text is up, the next
// press anywhere removes the ending's object tree and brings the main menu back, once
// per EndClick. The game state is left as it is, but for two cases:
//   - the ending was played from the mini-game choice menu: the menu, under the ending,
//     is there again, and the main menu stays away;
//   - a dialog is still open behind the ending (the story's last game): the story is
//     over, and the press ends it as 结局 does (ExploreViewCtrl.ResetGame: the main menu,
//     every record at its start, the dialog let go).

#include "engine/Component.h"
#include "engine/Handle.h"

class EndClickShow : public Engine::Component {
    BB_COMPONENT(EndClickShow)
  public:
    Engine::ObjectRef endText;         // the closing text
    Engine::ObjectRef miniGameParent;  // the object tree that holds the ending

    // Shows the closing text; from the next press on, a press leaves the ending.
    void EndClick();

  protected:
    // While endText is itself active, a press that begins this frame destroys
    // miniGameParent, puts endText away and makes the UI part "MainUI" active (or, as
    // above, leaves the choice menu, or ends the story).
    void Update() override;
};
