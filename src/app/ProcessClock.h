#pragma once
// How long this process has been running, for telling how quickly the game starts.

#include <optional>

namespace App {

// Milliseconds since the kernel started this process (its start is kept to the kernel's
// clock tick, 10 ms on most systems); nothing where /proc cannot say.
std::optional<double> MillisecondsSinceProcessStart();

// Processor time (user and system) this process has used so far, all its threads
// (a software GL driver's among them), in milliseconds.
double ProcessCpuMilliseconds();

}  // namespace App
