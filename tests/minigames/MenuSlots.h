#pragma once
// Where a game is in the open choice menu, found as a child finds it: the menu pages on
// with its right arrow until the game's slot shows, and the slot's centre on screen is the
// place to tap. So a test does not depend on how many games come before its own.
//
//     MiniGameTest::TapGameSlot(game, "MiniGame05Shadow");

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/Binding.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "engine/UIRect.h"
#include "minigames/MiniGameChoiceCtrl.h"
#include "minigames/MiniGameInf.h"
#include "support/TestWorld.h"

namespace MiniGameTest {

namespace Detail {
// The slot of the menu's page showing the game `name`; none when this page lacks it.
inline Engine::SceneObject* SlotOnPage(const std::string& name) {
    auto* menu = ViewCtrl::MiniGames::MiniGameChoiceCtrl::Instance();
    if (!menu || !menu->miniGameChoicePanel) return nullptr;
    Engine::SceneObject* panel = menu->miniGameChoicePanel.Get();
    for (int s = 0; s < ViewCtrl::MiniGames::MiniGameChoiceCtrl::kSlotsPerPage; ++s) {
        Engine::SceneObject* slot = panel->Child(s);
        if (!slot || !slot->activeInHierarchy()) continue;
        auto* inf = slot->GetComponent<ViewCtrl::MiniGames::MiniGameInf>();
        if (inf && inf->thePrefab && inf->thePrefab->name == name) return slot;
    }
    return nullptr;
}
// The menu's right arrow: the button that pages on.
inline Engine::SceneObject* RightArrow(Engine::SceneObject& object) {
    if (const auto* button = object.GetComponent<Engine::Button>())
        for (const Engine::Binding& b : button->onClick)
            if (b.operation == "ChangeMiniGamePage" && std::holds_alternative<bool>(b.argument) &&
                std::get<bool>(b.argument))
                return &object;
    for (const auto& child : object.Children())
        if (Engine::SceneObject* found = RightArrow(*child)) return found;
    return nullptr;
}
}  // namespace Detail

// Pages the open menu on until the game `name` shows, and returns its slot's centre on
// screen; a failure (and the centre of the screen) when no page has it.
inline Engine::Vec2 GameSlotAt(TestWorld& world, const std::string& name) {
    auto* menu = ViewCtrl::MiniGames::MiniGameChoiceCtrl::Instance();
    EXPECT_NE(menu, nullptr) << "the choice menu is not open";
    if (!menu) return {960, 540};
    for (int turn = 0; turn <= static_cast<int>(menu->pageMax); ++turn) {
        if (Engine::SceneObject* slot = Detail::SlotOnPage(name))
            return Engine::WidgetBoxOf(*slot).Centre();
        Engine::SceneObject* arrow = Detail::RightArrow(*menu->Object());
        if (!arrow) break;
        world.Tap(Engine::WidgetBoxOf(*arrow).Centre(), 2);
    }
    ADD_FAILURE() << "no page of the choice menu shows " << name;
    return {960, 540};
}

// Taps the game's slot in the open menu (paging on to it first), then `settle` frames.
inline void TapGameSlot(TestWorld& world, const std::string& name, int settle = 3) {
    world.Tap(GameSlotAt(world, name), settle);
}

}  // namespace MiniGameTest
