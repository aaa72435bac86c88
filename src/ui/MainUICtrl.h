#pragma once
// MainUICtrl: the main menu panel's own actions. Each first puts the panel (this
// object) away, then leaves the menu for the story or the mini-game choice.
//
// GameStart keeps the data pools as they are, so after a return to the menu the
// game goes on from memory; a fresh start with every record at its authored values
// is MainUIShow.ChangeToExplore.

#include "engine/Component.h"
#include "engine/Handle.h"

class MainUICtrl : public Engine::Component {
    BB_COMPONENT(MainUICtrl)
  public:
    // Shows the first map "s01" (MapViewCtrl.MapReset), then gameChangeState(Explore)
    // and enterScene (the map's automatic entry event plays). Nothing is reset.
    void GameStart();
    // gameChangeState(Explore), then SaveLoad.LoadData(0): the state's subscribers see
    // the data as they were before the load. enterScene is not raised.
    void GameContinue();
    // gameChangeState(MiniGameChoice): the mini-game choice menu comes up.
    void MiniGameChoice();

    // Bound to 新游戏: with a saved game, shows the question `askNewGame` first (in words
    // and pictures: the saved game would be lost); without one, starts at once
    // (MainUIShow.ChangeToExplore and the ambient sound).
    void AskNewGame();
    // The question's "yes": puts it away and starts the new game.
    void ConfirmNewGame();
    // The question's "no": puts it away; the menu stays.
    void CancelNewGame();

    Engine::ObjectRef askNewGame;  // the question panel (scene data)

  private:
    void HidePanel();
    void StartNewGame();
};
