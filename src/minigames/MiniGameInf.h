#pragma once
// MiniGameInf: one slot of the mini-game choice menu. A click on the slot (or on its
// icon or number, which pass the click up) starts the slot's game in solo mode.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/PointerEvent.h"

namespace ViewCtrl::MiniGames {

class MiniGameInf : public Engine::Component, public Engine::PointerHandler {
    BB_COMPONENT(MiniGameInf)
  public:
    Engine::ObjectRef thePrefab;  // the game template a tap starts; the menu sets it

    // Starts thePrefab through the choice menu (MiniGameChoiceCtrl.SoloMiniGame);
    // nothing without a menu.
    void StartGame();

    bool HandlesPointer(Engine::PointerNotification notification) const override;
    void OnPointer(const Engine::PointerEvent& event) override;
};

}  // namespace ViewCtrl::MiniGames
