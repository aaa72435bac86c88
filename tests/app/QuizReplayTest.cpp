// The forest quiz (game 22) played by the real program from launch
// (tests/replays/quiz.replay): the choice menu, the quiz won by taps alone, and the menu
// again; every screenshot of the way is written.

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

TEST(QuizReplay, TheChoiceMenuStartsTheQuizItIsWonByTapsAndTheMenuComesBack) {
    const fs::path work =
        fs::temp_directory_path() / ("bb-quiz-replay-" + std::to_string(::getpid()));
    fs::remove_all(work);
    const fs::path shots = work / "shots";
    fs::create_directories(shots);
    std::string replay = ChoiceMenuTaps::WithGameTaps(
        Slurp(fs::path(kSource) / "tests/replays/quiz.replay"), fs::path(kSource) / "content", 22);
    std::size_t screenshots = 0;
    for (std::size_t at; (at = replay.find("@OUT@")) != std::string::npos; ++screenshots)
        replay.replace(at, 5, shots.string());
    std::ofstream(work / "quiz.replay") << replay;
    const fs::path log = work / "log.txt";
    const std::string command = kGame + " --headless --content " + kSource + "/content" +
                                " --data-dir " + (work / "data").string() + " --seed 1 --log " +
                                log.string() + " --draw-only-screenshots --replay " +
                                (work / "quiz.replay").string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    // The sounds of the play, in order, and nothing else logged: the wrong option first
    // (错误), the twenty right options of the thirteen questions (正确 plays 点击), and one
    // win (成功 plays 胜利).
    std::string expected = "错误\n";
    for (int i = 0; i < 20; ++i) expected += "点击\n";
    expected += "胜利\n";
    EXPECT_EQ(Slurp(log), expected);
    std::size_t written = 0;
    for (const auto& entry : fs::directory_iterator(shots))
        written += entry.path().extension() == ".png";
    EXPECT_EQ(written, screenshots);
    std::error_code ec;
    fs::remove_all(work, ec);
}

}  // namespace
