// Games 4, 7, 12 and 21 played by the real program from launch (tests/replays/scan.replay,
// freeze.replay, needle.replay, map.replay): the choice menu opens each, it is won by
// pressing, dragging and letting go as a child does, and the menu is there again; every
// screenshot of the way is written. The game's slot in the menu is worked out from the
// templates present, so the replays keep working as games are added.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../support/Files.h"
#include "../support/MenuReplay.h"

namespace fs = std::filesystem;

namespace {

const std::string kSource = BB_SOURCE_DIR;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at; (at = text.find(from)) != std::string::npos;)
        text.replace(at, from.size(), to);
}

// Runs `replay` (its @OUT@ the folder of screenshots) headless with `seed` in `work`.
MenuReplayRun Play(std::string replay, unsigned seed, const fs::path& work) {
    MenuReplayPlay how;
    how.seed = seed;
    return PlayReplayText(work, std::move(replay), how);
}

std::string Replay(const std::string& file, int number) {
    return ChoiceMenuTaps::WithGameTaps(Slurp(fs::path(kSource) / "tests/replays" / file),
                                        fs::path(kSource) / "content", number);
}

fs::path Work(const std::string& name) {
    return fs::temp_directory_path() / ("bb-" + name + "-replay-" + std::to_string(::getpid()));
}

int Count(const std::string& log, const std::string& line) {
    const auto lines = Lines(log);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(PointerGamesReplay, GameFourIsWonAtEachOfItsThreeHidingPlaces) {
    const std::string replay = Replay("scan.replay", 4);
    std::set<std::string> places;
    for (unsigned seed = 1; seed <= 12 && places.size() < 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const MenuReplayRun run = Play(replay, seed, Work("scan"));
        ASSERT_TRUE(run.exitedZero) << run.output;
        EXPECT_EQ(run.written, run.screenshots);
        // The place it hid at (the game logs its index), found once, and nothing else sounded.
        const auto lines = Lines(run.log);
        std::string place;
        for (const std::string& line : lines)
            if (line == "0" || line == "1" || line == "2") place = line;
        ASSERT_FALSE(place.empty()) << run.log;
        places.insert(place);
        EXPECT_EQ(Count(run.log, "胜利"), 1) << run.log;
        EXPECT_EQ(lines.size(), 2u) << run.log;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(places.size(), 3u);
    std::error_code ec;
    fs::remove_all(Work("scan"), ec);
}

TEST(PointerGamesReplay, GameSevenRestartsAtATouchAndIsWonByThirtyStillSeconds) {
    const MenuReplayRun run = Play(Replay("freeze.replay", 7), 1, Work("freeze"));
    ASSERT_TRUE(run.exitedZero) << run.output;
    EXPECT_EQ(run.written, run.screenshots);
    // The touch (one held frame: 错误 once), then the win.
    EXPECT_EQ(run.log, "错误\n胜利\n");
    std::error_code ec;
    fs::remove_all(Work("freeze"), ec);
}

TEST(PointerGamesReplay, GameTwelveIsWonAfterATapOnThePortAndAPushBesideIt) {
    const MenuReplayRun run = Play(Replay("needle.replay", 12), 1, Work("needle"));
    ASSERT_TRUE(run.exitedZero) << run.output;
    EXPECT_EQ(run.written, run.screenshots);
    // The port tapped (错误), the needle pushed back up (错误), over the port (正确 plays
    // 点击), and in.
    EXPECT_EQ(run.log, "错误\n错误\n点击\n胜利\n");
    std::error_code ec;
    fs::remove_all(Work("needle"), ec);
}

TEST(PointerGamesReplay, GameTwentyOneIsWonAfterAPieceDroppedOnTheWrongPlace) {
    const std::string replay = Replay("map.replay", 21);
    // A first run up to the scattered pieces: the game logs where the seed put each.
    const std::string opening = replay.substr(0, replay.find("press @PIECE"));
    const MenuReplayRun first = Play(opening, 7, Work("map"));
    ASSERT_TRUE(first.exitedZero) << first.output;
    std::map<std::string, std::pair<int, int>> pieces;
    const std::regex line("MiniGame21Map: Piece([0-9]) at (-?[0-9]+) (-?[0-9]+)");
    for (const std::string& l : Lines(first.log))
        if (std::smatch m; std::regex_match(l, m, line))
            pieces[m[1]] = {std::stoi(m[2]), std::stoi(m[3])};
    ASSERT_EQ(pieces.size(), 6u) << first.log;
    std::string full = replay;
    for (const auto& [n, at] : pieces) {
        ReplaceAll(full, "@PIECE_" + n + "_NEAR@",
                   std::to_string(at.first + 40) + " " + std::to_string(at.second + 20));
        ReplaceAll(full, "@PIECE_" + n + "@",
                   std::to_string(at.first) + " " + std::to_string(at.second));
    }
    // The same seed: the same places, and the game won with a single 胜利.
    const MenuReplayRun run = Play(full, 7, Work("map"));
    ASSERT_TRUE(run.exitedZero) << run.output;
    EXPECT_EQ(run.written, run.screenshots);
    EXPECT_EQ(Lines(run.log), Lines(first.log + "胜利\n"));
    std::error_code ec;
    fs::remove_all(Work("map"), ec);
}

}  // namespace
