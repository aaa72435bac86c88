#pragma once
// Test support: plays a replay of tests/replays that opens a game from the choice menu
// (@PAGE@/@SLOT@ filled by ChoiceMenuTaps, @OUT@ the folder of screenshots) through the
// real program, headless with --seed 1 and --draw-only-screenshots, in a work folder.
// Game 0: a replay that opens no game from the menu, played as it stands.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChoiceMenuTaps.h"
#include "Files.h"

struct MenuReplayRun {
    bool started = false;         // the program could be started at all
    bool exitedZero = false;      // it ran every line and exited 0
    std::string output;           // what it printed
    std::string log;              // its --log, one debug line a line
    std::size_t screenshots = 0;  // screenshot lines in the replay
    std::size_t written = 0;      // PNG files it wrote
};

inline MenuReplayRun PlayMenuReplay(const std::filesystem::path& work, const std::string& file,
                                    int game) {
    namespace fs = std::filesystem;
    const std::string source = BB_SOURCE_DIR;
    MenuReplayRun run;
    fs::remove_all(work);
    const fs::path shots = work / "shots";
    fs::create_directories(shots);
    std::string replay = Slurp(fs::path(source) / "tests/replays" / file);
    if (game > 0)
        replay =
            ChoiceMenuTaps::WithGameTaps(std::move(replay), fs::path(source) / "content", game);
    for (std::size_t at; (at = replay.find("@OUT@")) != std::string::npos; ++run.screenshots)
        replay.replace(at, 5, shots.string());
    std::ofstream(work / "play.replay") << replay;
    const fs::path log = work / "log.txt";
    const std::string command =
        std::string(BB_GAME_BINARY) + " --headless --content " + source + "/content --data-dir " +
        (work / "data").string() + " --seed 1 --log " + log.string() +
        " --draw-only-screenshots --replay " + (work / "play.replay").string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    run.started = true;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitedZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.log = Slurp(log);
    for (const auto& entry : fs::directory_iterator(shots))
        run.written += entry.path().extension() == ".png";
    return run;
}
