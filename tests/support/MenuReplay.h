#pragma once
// Test support: plays a replay through the real program, headless with
// --draw-only-screenshots, in a work folder: its screenshots go to <work>/shots (in place
// of the replay's @OUT@), its saves to <work>/data, its --log to <work>/log.txt.
// PlayMenuReplay reads tests/replays/<file> and fills its @PAGE@/@SLOT@ lines
// (ChoiceMenuTaps) with the taps that open a game from the choice menu; game 0: a
// replay that opens no game from the menu, played as it stands.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChoiceMenuTaps.h"
#include "Files.h"

struct MenuReplayRun {
    bool started = false;                      // the program could be started at all
    bool exitedZero = false;                   // it ran every line and exited 0
    std::string output;                        // what it printed
    std::string log;                           // its --log, one debug line a line
    std::size_t screenshots = 0;               // screenshot lines in the replay
    std::vector<std::filesystem::path> shots;  // the files they name, in the replay's order
    std::size_t written = 0;                   // PNG files it wrote
};

struct MenuReplayPlay {
    std::filesystem::path content = std::filesystem::path(BB_SOURCE_DIR) / "content";
    unsigned seed = 1;
    std::filesystem::path saves;  // a data folder the play starts from (copied); none: empty
};

// Plays the replay `replay` (its text) in `work`; what was in the work folder's shots,
// data, log and replay before is removed first, anything else there is left.
inline MenuReplayRun PlayReplayText(const std::filesystem::path& work, std::string replay,
                                    const MenuReplayPlay& how = {}) {
    namespace fs = std::filesystem;
    MenuReplayRun run;
    const fs::path shots = work / "shots", data = work / "data", log = work / "log.txt",
                   file = work / "play.replay";
    std::error_code ec;
    for (const fs::path& old : {shots, data, log, file}) fs::remove_all(old, ec);
    fs::create_directories(shots);
    if (!how.saves.empty()) fs::copy(how.saves, data, fs::copy_options::recursive);
    for (std::size_t at; (at = replay.find("@OUT@")) != std::string::npos;)
        replay.replace(at, 5, shots.string());
    for (const std::string& line : Lines(replay))
        if (line.starts_with("screenshot ")) run.shots.emplace_back(line.substr(11));
    run.screenshots = run.shots.size();
    std::ofstream(file) << replay;
    const std::string command = std::string(BB_GAME_BINARY) + " --headless --content " +
                                how.content.string() + " --data-dir " + data.string() + " --seed " +
                                std::to_string(how.seed) + " --log " + log.string() +
                                " --draw-only-screenshots --replay " + file.string() + " 2>&1";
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

inline MenuReplayRun PlayMenuReplay(const std::filesystem::path& work, const std::string& file,
                                    int game, const MenuReplayPlay& how = {}) {
    std::string replay = Slurp(std::filesystem::path(BB_SOURCE_DIR) / "tests/replays" / file);
    if (game > 0) replay = ChoiceMenuTaps::WithGameTaps(std::move(replay), how.content, game);
    return PlayReplayText(work, std::move(replay), how);
}
