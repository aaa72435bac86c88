// The tap games played by the real program from its choice menu (tests/replays/infusion,
// shadow, wear, sweet and earphone.replay), by taps alone: the infusion with a step out of
// turn first, the contrast agent with the water before the sunlight, and the clothing, the
// sweet water and the ear muffs each with a tap on the bear first; then back to the menu.
// Checked: the exit status, every screenshot written, the sounds in order, each state's
// screenshot different from the one before, and the last frame being the choice menu
// exactly as it was before the game started.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/Files.h"
#include "../support/MenuReplay.h"

namespace fs = std::filesystem;

namespace {

struct Play {
    const char* replay;
    int game;
    std::vector<std::string> sounds;  // 点击 is 正确, 胜利 成功
};

const Play kPlays[] = {
    {"infusion", 13, {"错误", "点击", "点击", "点击", "点击", "点击", "胜利"}},
    {"shadow", 5, {"错误", "点击", "点击", "胜利"}},
    {"wear", 6, {"点击", "点击", "胜利"}},  // the bear only tickles: 正确
    {"sweet", 8, {"错误", "点击", "胜利"}},
    {"earphone", 9, {"错误", "点击", "胜利"}},
};

void PrintTo(const Play& p, std::ostream* out) {
    *out << p.replay;
}

struct TapGamesReplay : ::testing::TestWithParam<Play> {
    fs::path work;
    void SetUp() override {
        work = fs::temp_directory_path() /
               ("bb-tap-replay-" + std::to_string(::getpid()) + "-" + GetParam().replay);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(work, ec);
    }
};

TEST_P(TapGamesReplay, TheGameIsWonByTapsAndTheMenuComesBack) {
    const Play& play = GetParam();
    const MenuReplayRun run = PlayMenuReplay(work, std::string(play.replay) + ".replay", play.game);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.exitedZero) << run.output;

    std::vector<std::string> sounds;
    for (const std::string& line : Lines(run.log))
        if (line == "点击" || line == "错误" || line == "胜利") sounds.push_back(line);
    EXPECT_EQ(sounds, play.sounds);
    // Every tap changed what the child sees; the game went, and the menu is as it was.
    const std::vector<fs::path>& shots = run.shots;
    ASSERT_GE(shots.size(), 4u);
    for (const fs::path& shot : shots) ASSERT_TRUE(fs::exists(shot)) << shot;
    for (std::size_t i = 1; i + 1 < shots.size(); ++i)
        EXPECT_NE(Slurp(shots[i]), Slurp(shots[i - 1])) << shots[i];
    EXPECT_EQ(Slurp(shots.back()), Slurp(shots.front()));
}

INSTANTIATE_TEST_SUITE_P(Games, TapGamesReplay, ::testing::ValuesIn(kPlays),
                         [](const ::testing::TestParamInfo<Play>& info) {
                             return std::string(info.param.replay);
                         });

}  // namespace
