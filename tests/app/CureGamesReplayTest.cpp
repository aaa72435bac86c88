// Games 2, 15, 16 (with each treatment, by seed) and 14 played by the real program from
// launch (tests/replays/calm_medicine, drug, surgery, therapy .replay): the choice menu,
// the game won by taps alone, and the menu again. Each replay's taps to the game's slot
// are written in from the games the content holds. Checked: the exit status, every
// screenshot written, the sounds in order (点击 is 正确, 胜利 成功), and the win once.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/MenuReplay.h"

namespace fs = std::filesystem;

namespace {

struct Play {
    const char* replay;
    int game;  // its number in the choice menu
    int seed;
    std::string sounds;  // every line of the log, in order
};

std::string Repeat(const std::string& line, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += line + "\n";
    return s;
}

const Play kPlays[] = {
    // 草莓, 苹果 twice, the water (twice: one end)
    {"calm_medicine", 2, 1, Repeat("点击", 3) + "胜利\n"},
    // 冰爽, 草莓, 甜橙 twice, the Chinese medicine
    {"drug", 15, 1, Repeat("点击", 4) + "胜利\n"},
    // 手术: the hammer and the bear say no; the knife; six bugs cut; the win
    {"surgery", 16, 1, "错误\n错误\n胜利\n" + Repeat("点击", 6) + "胜利\n"},
    // 放疗: the same taps; the small bugs stay (错误) and the win comes with only them left
    {"surgery", 16, 6, "错误\n错误\n胜利\n错误\n点击\n点击\n错误\n点击\n点击\n胜利\n"},
    // two cells, 31 splits each, the win
    {"therapy", 14, 1, Repeat("点击", 62) + "胜利\n"},
};

void PrintTo(const Play& p, std::ostream* out) {
    *out << p.replay << " seed " << p.seed;
}

struct CureReplay : ::testing::TestWithParam<Play> {
    fs::path work;
    void SetUp() override {
        work = fs::temp_directory_path() / ("bb-cure-replay-" + std::to_string(::getpid()) + "-" +
                                            GetParam().replay + std::to_string(GetParam().seed));
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(work, ec);
    }
};

TEST_P(CureReplay, TheGameIsWonByTapsFromTheMenuAndTheMenuComesBack) {
    const Play& play = GetParam();
    MenuReplayPlay how;
    how.seed = static_cast<unsigned>(play.seed);
    const MenuReplayRun run =
        PlayMenuReplay(work, std::string(play.replay) + ".replay", play.game, how);
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.exitedZero) << run.output;
    EXPECT_EQ(run.log, play.sounds);
    for (const fs::path& shot : run.shots) EXPECT_TRUE(fs::exists(shot)) << shot;
}

INSTANTIATE_TEST_SUITE_P(CureGames, CureReplay, ::testing::ValuesIn(kPlays),
                         [](const ::testing::TestParamInfo<Play>& info) {
                             return std::string(info.param.replay) + "_seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
