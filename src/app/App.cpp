/*
 * Turns the command line into one run of the program and its exit status. Main parses the
 * arguments first, then answers help, check, walk and types, each of which returns before any game
 * setup. What is left is the game itself: the data folder, the random seed and the log sink are
 * set in that order, and only then does RunGame take over. ContentFolder supplies the pack for
 * check and walk when they name none.
 */
#include "app/App.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/CheckCommand.h"
#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "app/TypesCommand.h"
#include "app/WalkCommand.h"
#include "content/ContentPack.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace App {

std::filesystem::path ContentFolder(const Options& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    return Content::DefaultPackFolder(std::filesystem::path("/proc/self/exe"), BB_SOURCE_DIR);
}

int Main(int argc, char** argv) {
    // Skips argv[0], the program's own name, so argc must be at least 1.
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
    // The command word itself counts as a positional, so size 2 means a folder was given and size
    // 1 falls back to ContentFolder.
    if (!options->positional.empty() && options->positional[0] == "check") {
        if (options->positional.size() > 2) {
            std::cerr << "brave-bear: check takes one folder\n";
            return 64;
        }
        std::filesystem::path folder = options->positional.size() == 2
                                           ? std::filesystem::path(options->positional[1])
                                           : ContentFolder(*options);
        return CheckPack(folder, std::cout, std::cerr);
    }
    if (!options->positional.empty() && options->positional[0] == "walk") {
        if (options->positional.size() > 2) {
            std::cerr << "brave-bear: walk takes one folder\n";
            return 64;
        }
        std::filesystem::path folder = options->positional.size() == 2
                                           ? std::filesystem::path(options->positional[1])
                                           : ContentFolder(*options);
        return WalkPack(folder, *options, std::cout, std::cerr);
    }
    // Takes no argument: "types x" fails this test and ends as an unknown command below.
    if (options->positional.size() == 1 && options->positional[0] == "types") {
        PrintTypes(std::cout);
        return 0;
    }
    if (!options->positional.empty()) {
        std::cerr << "brave-bear: unknown command " << options->positional[0] << "\n" << kUsage;
        return 64;
    }
    if (!options->dataDir.empty()) Engine::DataFolder::SetOverride(options->dataDir);
    if (options->seed) Engine::Random::Seed(*options->seed);

    // Declared outside the if because the sink writes through a reference to it: the stream has to
    // stay open until RunGame returns.
    std::unique_ptr<std::ofstream> logFile;
    if (!options->logFile.empty()) {
        logFile = std::make_unique<std::ofstream>(options->logFile, std::ios::trunc);
        if (!*logFile) {
            std::cerr << "brave-bear: cannot write the log file " << options->logFile << "\n";
            return 66;
        }
        Engine::Log::AddSink([&](std::string_view line) {
            *logFile << line << '\n';
            // Flushed per line, so the file is complete up to the last message even if the run
            // dies.
            logFile->flush();
        });
    } else {
        Engine::Log::AddSink([](std::string_view line) { std::cerr << line << '\n'; });
    }
    return RunGame(*options);
}

}  // namespace App
