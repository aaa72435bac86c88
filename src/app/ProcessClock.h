#pragma once
// How long this process has been running, for telling how quickly the game starts.

#include <optional>

namespace App {

// Milliseconds since the kernel started this process (its start is kept to the kernel's
// clock tick, 10 ms on most systems); nothing where /proc cannot say.
std::optional<double> MillisecondsSinceProcessStart();

}  // namespace App
