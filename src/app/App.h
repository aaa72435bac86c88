#pragma once
// The program: reads the command line, sets up the engine and runs the frame loop.

#include <filesystem>

namespace App {
struct Options;

int Main(int argc, char** argv);
// The content pack to play: `--content DIR`, else the default pack.
std::filesystem::path ContentFolder(const Options& options);

}  // namespace App
