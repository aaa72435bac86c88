// The last four games played by the real program from launch (tests/replays/narcosis,
// report_live, report_bone and celebrate .replay): the choice menu, the game won by taps
// alone through every state, and the menu again; every screenshot of the way is written.
// The taps that reach the game in the menu come from the games the pack has (ChoiceMenuTaps).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/MenuReplay.h"

namespace fs = std::filesystem;

namespace {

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
    const MenuReplayRun run = PlayMenuReplay(work, play.replay, play.game);
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.exitedZero) << run.output;
    EXPECT_EQ(run.log, play.sounds);
    EXPECT_EQ(run.written, run.screenshots);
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
