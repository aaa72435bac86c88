#include "app/App.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace App {

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "brave-bear: " << error << "\n" << kUsage;
        return 64;
    }
    if (options->showHelp) {
        std::cout << kUsage;
        return 0;
    }
    if (!options->dataDir.empty()) Engine::DataFolder::SetOverride(options->dataDir);
    if (options->seed) Engine::Random::Seed(*options->seed);

    std::unique_ptr<std::ofstream> logFile;
    if (!options->logFile.empty()) {
        logFile = std::make_unique<std::ofstream>(options->logFile, std::ios::trunc);
        if (!*logFile) {
            std::cerr << "brave-bear: cannot write the log file " << options->logFile << "\n";
            return 66;
        }
        Engine::Log::AddSink([&](std::string_view line) {
            *logFile << line << '\n';
            logFile->flush();
        });
    } else {
        Engine::Log::AddSink([](std::string_view line) { std::cerr << line << '\n'; });
    }
    return RunGame(*options);
}

}  // namespace App
