// The last four games played by the real program from launch (tests/replays/narcosis,
// report_live, report_bone and celebrate .replay): the choice menu, the game won by taps
// alone through every state, and the menu again; every screenshot of the way is written.
// The taps that reach the game in the menu come from the games the pack has (ChoiceMenuTaps).

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/ChoiceMenuTaps.h"
#include "../support/Files.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = BB_GAME_BINARY;
const std::string kSource = BB_SOURCE_DIR;

struct Play {
    const char* replay;
    int game;
    const char* sounds;  // the log: every sound of the play, in order, and nothing else
};
void PrintTo(const Play& p, std::ostream* out) {
    *out << p.replay;
}

struct FinaleReplay : ::testing::TestWithParam<Play> {};

TEST_P(FinaleReplay, TheChoiceMenuStartsTheGameItIsWonByTapsAndTheMenuComesBack) {
    const Play& play = GetParam();
    const fs::path work =
        fs::temp_directory_path() /
        ("bb-finale-replay-" + std::to_string(::getpid()) + "-" + std::to_string(play.game));
    fs::remove_all(work);
    const fs::path shots = work / "shots";
    fs::create_directories(shots);
    std::string replay =
        ChoiceMenuTaps::WithGameTaps(Slurp(fs::path(kSource) / "tests/replays" / play.replay),
                                     fs::path(kSource) / "content", play.game);
    std::size_t screenshots = 0;
    for (std::size_t at; (at = replay.find("@OUT@")) != std::string::npos; ++screenshots)
        replay.replace(at, 5, shots.string());
    std::ofstream(work / "play.replay") << replay;
    const fs::path log = work / "log.txt";
    const std::string command = kGame + " --headless --content " + kSource + "/content" +
                                " --data-dir " + (work / "data").string() + " --seed 1 --log " +
                                log.string() + " --draw-only-screenshots --replay " +
                                (work / "play.replay").string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(Slurp(log), play.sounds);
    std::size_t written = 0;
    for (const auto& entry : fs::directory_iterator(shots))
        written += entry.path().extension() == ".png";
    EXPECT_EQ(written, screenshots);
    std::error_code ec;
    fs::remove_all(work, ec);
}

// 正确 plays 点击, 成功 plays 胜利, 钟声 the bell.
const Play kPlays[] = {
    // eight parts (正确 each), then the win (成功) once, for all the taps after it
    {"narcosis.replay", 17, "点击\n点击\n点击\n点击\n点击\n点击\n点击\n点击\n胜利\n"},
    // the odd cell (正确), the close-up (成功), the win (成功)
    {"report_live.replay", 18, "点击\n胜利\n胜利\n"},
    {"report_bone.replay", 19, "胜利\n"},
    // three rings; the presses on the bell during the greetings ring nothing
    {"celebrate.replay", 20, "钟声\n钟声\n钟声\n"},
};
INSTANTIATE_TEST_SUITE_P(Games, FinaleReplay, ::testing::ValuesIn(kPlays),
                         [](const ::testing::TestParamInfo<Play>& info) {
                             return "Game" + std::to_string(info.param.game);
                         });

}  // namespace
