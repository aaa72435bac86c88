#pragma once
// The program: reads the command line, sets up the engine and runs the frame loop.

namespace App {

int Main(int argc, char** argv);

}  // namespace App
