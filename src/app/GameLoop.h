#pragma once
// Runs the game's frames until the player quits or the frame budget is spent.

#include "app/CommandLine.h"

namespace App {

int RunGame(const Options& options);

}  // namespace App
