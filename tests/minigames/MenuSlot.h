#pragma once
// Where the choice menu shows a game: the slots fill themselves from the templates present,
// so a test asks the open menu for the slot of its game instead of counting slots.
//
//     game.Tap(MiniGameTest::MenuSlotOf("MiniGame21Map"), 3);

#include <gtest/gtest.h>

#include <string>

#include "engine/SceneObject.h"
#include "engine/UIRect.h"
#include "minigames/MiniGameChoiceCtrl.h"
#include "minigames/MiniGameInf.h"

namespace MiniGameTest {

// The centre of the shown slot of the open choice menu that starts the template `game`; a
// failure, and the canvas centre, when the menu's page does not show it.
inline Engine::Vec2 MenuSlotOf(const std::string& game) {
    auto* menu = ViewCtrl::MiniGames::MiniGameChoiceCtrl::Instance();
    Engine::SceneObject* panel = menu ? menu->miniGameChoicePanel.Get() : nullptr;
    if (panel)
        for (const auto& slot : panel->Children()) {
            const auto* inf = slot->GetComponent<ViewCtrl::MiniGames::MiniGameInf>();
            if (slot->activeInHierarchy() && inf && inf->thePrefab && inf->thePrefab->name == game)
                return Engine::WidgetBoxOf(*slot).Centre();
        }
    ADD_FAILURE() << "the choice menu shows no slot for " << game;
    return {960, 540};
}

}  // namespace MiniGameTest
