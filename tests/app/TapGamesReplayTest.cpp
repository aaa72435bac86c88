// The tap games played by the real program from its choice menu (tests/replays/infusion,
// shadow, wear, sweet and earphone.replay), by taps alone: the infusion with a step out of
// turn first, the contrast agent with the water before the sunlight, and the clothing, the
// sweet water and the ear muffs each with a tap on the bear first; then back to the menu.
// Checked: the exit status, every screenshot written, the sounds in order, each state's
// screenshot different from the one before, and the last frame being the choice menu
// exactly as it was before the game started.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/ChoiceMenuTaps.h"
#include "../support/Files.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = BB_GAME_BINARY;
const std::string kSource = BB_SOURCE_DIR;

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
        fs::remove_all(work);
        fs::create_directories(work / "shots");
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(work, ec);
    }
};

TEST_P(TapGamesReplay, TheGameIsWonByTapsAndTheMenuComesBack) {
    const Play& play = GetParam();
    const fs::path content = fs::path(kSource) / "content";
    std::string replay = ChoiceMenuTaps::WithGameTaps(
        Slurp(fs::path(kSource) / "tests/replays" / (std::string(play.replay) + ".replay")),
        content, play.game);
    for (std::size_t p; (p = replay.find("@OUT@")) != std::string::npos;)
        replay.replace(p, 5, (work / "shots").string());
    std::vector<std::string> shots;
    for (const std::string& line : Lines(replay))
        if (line.starts_with("screenshot ")) shots.push_back(line.substr(11));
    std::ofstream(work / "play.replay") << replay;

    const std::string command = kGame + " --headless --content " + content.string() +
                                " --data-dir " + (work / "data").string() + " --seed 1 --log " +
                                (work / "log.txt").string() + " --draw-only-screenshots --replay " +
                                (work / "play.replay").string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    std::vector<std::string> sounds;
    for (const std::string& line : Lines(Slurp(work / "log.txt")))
        if (line == "点击" || line == "错误" || line == "胜利") sounds.push_back(line);
    EXPECT_EQ(sounds, play.sounds);
    // Every tap changed what the child sees; the game went, and the menu is as it was.
    ASSERT_GE(shots.size(), 4u);
    for (const std::string& shot : shots) ASSERT_TRUE(fs::exists(shot)) << shot;
    for (std::size_t i = 1; i + 1 < shots.size(); ++i)
        EXPECT_NE(Slurp(shots[i]), Slurp(shots[i - 1])) << shots[i];
    EXPECT_EQ(Slurp(shots.back()), Slurp(shots.front()));
}

INSTANTIATE_TEST_SUITE_P(Games, TapGamesReplay, ::testing::ValuesIn(kPlays),
                         [](const ::testing::TestParamInfo<Play>& info) {
                             return std::string(info.param.replay);
                         });

}  // namespace
