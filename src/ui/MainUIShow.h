#pragma once
// MainUIShow: the main menu's second controller (the single instance of its type):
// a new game with every record back at its authored start, a return to the story
// without loading, and the quit. The menu panel itself is put away by the state
// change (UIParts hides "MainUI" in Explore).

#include "core/SingleTon.h"

namespace ViewCtrl {

class MainUIShow : public Utility::SingleTon<MainUIShow> {
    BB_COMPONENT(MainUIShow)
  public:
    // A new game: logs "explore", SaveLoad.ResetSoData (memory only, no file is
    // touched), shows the map the current-map trigger names (back at the first map),
    // then gameChangeState(Explore) and enterScene.
    void ChangeToExplore();
    // gameChangeState(Explore), then enterScene; nothing is loaded or reset.
    void Continue();
    // Ends the application through GameManager.QuitGame.
    void QuitGame();
};

}  // namespace ViewCtrl
