// The forest quiz (game 22) played by the real program from launch
// (tests/replays/quiz.replay): the choice menu, the quiz won by taps alone, and the menu
// again; every screenshot of the way is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/MenuReplay.h"

namespace fs = std::filesystem;

namespace {

TEST(QuizReplay, TheChoiceMenuStartsTheQuizItIsWonByTapsAndTheMenuComesBack) {
    const fs::path work =
        fs::temp_directory_path() / ("bb-quiz-replay-" + std::to_string(::getpid()));
    const MenuReplayRun run = PlayMenuReplay(work, "quiz.replay", 22);
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.exitedZero) << run.output;

    // The sounds of the play, in order, and nothing else logged: the wrong option first
    // (错误), the twenty right options of the thirteen questions (正确 plays 点击), and one
    // win (成功 plays 胜利).
    std::string expected = "错误\n";
    for (int i = 0; i < 20; ++i) expected += "点击\n";
    expected += "胜利\n";
    EXPECT_EQ(run.log, expected);
    EXPECT_EQ(run.written, run.screenshots);
    std::error_code ec;
    fs::remove_all(work, ec);
}

}  // namespace
