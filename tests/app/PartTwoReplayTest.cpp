// The start of part two played by the real program from a save made there (the doctors'
// room, just entered: tests/fixtures/saves/part-two-start), by replay, as a child plays it
// (tests/replays/part_two_continue.replay): the doctors' room, the report room with its two
// reports, back to the plan, the operating room with the sleepy mask and the bone marrow,
// the warm blanket. In the middle of each chapter the child goes to the menu and comes
// back with 继续. Checked: the exit status, the games the story started, no log line that
// reports a problem, and what the saves say at the end.

#include <gtest/gtest.h>

#include <unistd.h>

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

const std::string kSource = BB_SOURCE_DIR;

int Step(const json& triggers, const std::string& id) {
    for (const json& t : triggers.at("triggerPool"))
        if (t.at("id") == id) return t.at("triggerStep").get<int>();
    return -1;
}

}  // namespace

TEST(PartTwoReplay, FromTheDoctorsRoomToTheWarmBlanketWithTwoComebacks) {
    const fs::path work = fs::temp_directory_path() / ("bb-part-two-" + std::to_string(::getpid()));
    MenuReplayPlay how;
    how.saves = fs::path(kSource) / "tests/fixtures/saves/part-two-start";
    const MenuReplayRun run = PlayMenuReplay(work, "part_two_continue.replay", 0, how);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.exitedZero) << run.output;
    const fs::path data = work / "data";
    const std::vector<std::string> log = Lines(run.log);
    for (const std::string& line : log) EXPECT_FALSE(ReplayLog::ReportsAProblem(line)) << line;

    // The games of the two chapters, in the story's order: the bone report, the cell
    // report, the sleepy mask, the bone marrow.
    std::size_t at = 0;
    for (const char* game :
         {"MiniGame19ReportBone", "MiniGame18ReportLive", "MiniGame17Narcosis", "MiniGame11Bone"}) {
        while (at < log.size() && log[at] != game) ++at;
        EXPECT_LT(at, log.size()) << game << " was not started after the one before";
    }

    // Where the saves leave the story: the blanket on the bear, the next to-do the one the
    // second sleepy mask goes on from.
    EXPECT_EQ(Slurp(data / "Task.json"), "去手术室直面痛痛虫吧");
    const json triggers = json::parse(Slurp(data / "Trigger0.json"));
    EXPECT_EQ(Step(triggers, "治疗进度"), 8);
    EXPECT_EQ(Step(triggers, "锁手术室"), 1);
    EXPECT_EQ(Step(triggers, "当前地图"), 9);
    EXPECT_TRUE(json::parse(Slurp(data / "Badge0" / "放大镜徽章.json")).at("isUnlock"));
    for (const char* done : {"看懂检查报告", "第一次骨髓检查"})
        EXPECT_EQ(json::parse(Slurp(data / "Achievement" / (std::string(done) + ".json")))
                      .at("taskProgress"),
                  2)
            << done;
    EXPECT_EQ(json::parse(Slurp(data / "Item0" / "item_blanket.json")).at("itemState"), 3)
        << "the blanket is on the bear";
    // The two comebacks, one in each chapter, each a screen of the room it was left in.
    EXPECT_TRUE(fs::exists(work / "shots" / "c05.png"));
    EXPECT_TRUE(fs::exists(work / "shots" / "c12.png"));
    fs::remove_all(work);
}
