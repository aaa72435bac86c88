#pragma once
// The top-level game state, held in `GameManager::gameState` and changed only by
// raising `GameEvents::gameChangeState`. Every state may follow every other.

#include <cstdint>

#include "engine/Reflection.h"

namespace System {

enum class GameStates : std::int32_t {
    Main = 0,            // main menu
    Explore = 1,         // a map is shown; taps on event objects start dialogs
    Dialog = 2,          // a dialog script is being read
    Task = 3,            // the task panel is open
    MiniGameChoice = 4,  // the mini-game choice menu is open
};

}  // namespace System

BB_ENUM_NAMES(System::GameStates, "Main", "Explore", "Dialog", "Task", "MiniGameChoice");
