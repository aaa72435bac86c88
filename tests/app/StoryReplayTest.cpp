// The whole story played by the real program from a new game to the ending screen and
// back to the menu (tests/replays/story.replay: the walk's shortest route to the ending,
// made into a replay by scripts/route-replay.py, with a screenshot after every move and
// in every game, the badge panel's pages before the celebration, and the ending screen).
// In the middle of each of its twelve chapters the child goes to the main menu and comes
// back with 继续, so every chapter is also played on from a save made in its middle.
// Checked: the exit status, every game and every place the story started, in the story's
// order, no log line that reports a problem, every screenshot written, and what the data
// folder keeps after the ending.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/Files.h"
#include "../support/MenuReplay.h"
#include "../support/ReplayLog.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Every game of the story, in the order the story meets them.
const char* const kGamesInOrder[] = {
    "MiniGame01Blood",      "MiniGame21Map",      "MiniGame02CalmMedicine", "MiniGame03Fluid",
    "MiniGame04Scan",       "MiniGame05Shadow",   "MiniGame06Wear",         "MiniGame07Freeze",
    "MiniGame10DeMetal",    "MiniGame09EarPhone", "MiniGame08Sweet",        "MiniGame19ReportBone",
    "MiniGame18ReportLive", "MiniGame17Narcosis", "MiniGame11Bone",         "MiniGame16Surgery",
    "MiniGame12Needle",     "MiniGame13Infusion", "MiniGame14Therapy",      "MiniGame22Question",
    "MiniGame23_5Meal",     "MiniGame15Drug",     "MiniGame20Celebrate",
};

// The places, each entered at least once (s07, the whole map, has no opening of its own).
const char* const kPlaces[] = {"s01", "s02", "s03", "s04", "s05", "s06", "s08",
                               "s09", "s10", "s11", "s12", "s13", "s14", "s15"};

}  // namespace

TEST(StoryReplay, FromANewGameToTheEndingAndBackToTheMenuComingBackInEveryChapter) {
    const fs::path work = fs::temp_directory_path() / ("bb-story-" + std::to_string(::getpid()));
    const MenuReplayRun run = PlayMenuReplay(work, "story.replay", 0);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.exitedZero) << run.output;
    EXPECT_EQ(run.written, run.screenshots) << "every screenshot of the replay is written";
    const std::vector<std::string> log = Lines(run.log);
    for (const std::string& line : log) EXPECT_FALSE(ReplayLog::ReportsAProblem(line)) << line;

    std::size_t at = 0;
    for (const char* game : kGamesInOrder) {
        while (at < log.size() && log[at] != game) ++at;
        EXPECT_LT(at, log.size()) << game << " was not started after the game before it";
    }
    for (const char* place : kPlaces) {
        const std::string opening = std::string(place) + "_e00: Maps/" + place + "/";
        EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                                [&](const std::string& l) { return l.starts_with(opening); }))
            << place << " was never entered";
    }
    // Twelve comebacks, each loading the save the chapter had made.
    EXPECT_GE(std::count(log.begin(), log.end(), "true;"), 12);
    // The badge panel paged before the celebration (its names read under the pictures),
    // and the ending screen.
    for (const char* shot : {"badges1.png", "badges2.png", "ending.png"})
        EXPECT_TRUE(fs::exists(work / "shots" / shot)) << shot;

    // After the ending the story is not offered under 继续: the saved game is gone, and
    // what belongs to the child stays (the achievements, all of them earned, and the
    // child's profile).
    const fs::path data = work / "data";
    for (const char* slot : {"Task.json", "Trigger0.json", "Event0", "Item0", "Badge0"})
        EXPECT_FALSE(fs::exists(data / slot)) << slot << " is left after the ending";
    EXPECT_TRUE(fs::exists(data / "Player.json"));
    int achievements = 0;
    for (const auto& entry : fs::directory_iterator(data / "Achievement")) {
        ++achievements;
        EXPECT_EQ(json::parse(Slurp(entry.path())).value("taskProgress", -1), 2)
            << entry.path().filename() << " was not earned";
    }
    std::size_t inTheStory = 0;
    for (const json& record :
         json::parse(Slurp(fs::path(BB_SOURCE_DIR) / "content/records/progress.json")))
        if (record.value("name", "") == "AllTasks") inTheStory = record.at("allAchievement").size();
    EXPECT_GT(inTheStory, 0u);
    EXPECT_EQ(static_cast<std::size_t>(achievements), inTheStory) << "every achievement is earned";
    fs::remove_all(work);
}
