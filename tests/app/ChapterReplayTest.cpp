// The first chapter played by the real program from launch, by replay, as a child plays
// it (tests/replays/chapter1.replay), then a second launch on the same saves that
// continues (tests/replays/chapter1_continue.replay), and a third that goes on from there
// through the check-ups to the end of part one, going home and back with 继续 in the
// middle of each chapter (tests/replays/checkups_continue.replay). The check-ups are also
// played from a new game (tests/replays/checkups.replay). Checked: the exit status, the
// milestones of the debug log and that no log line reports a problem, the save files,
// and a few pixels of every screenshot, chosen so that a wrong screen fails them.
//
// Sections: playing a replay - pixels - reading a play back - the chapter's log - the
// saves - the screens of the chapter - coming back - the check-ups - the tests.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/sdl/SdlTestCanvas.h"
#include "../support/Files.h"
#include "../support/ReplayLog.h"
#include "model/Enums.h"

namespace fs = std::filesystem;
using nlohmann::json;
using SdlTest::Rgb;

// ---- playing a replay ---------------------------------------------------------------------

namespace {

const std::string kSource = BB_SOURCE_DIR;

// The program these replays play: the desktop one, or $BB_GAME_COMMAND, a command taking
// the same options, as scripts/web-test sets it to play the page in a browser. Such a
// command exits with 77 when it cannot run at all (no browser can start): skipped.
const char* const kGameCommand = std::getenv("BB_GAME_COMMAND");
const std::string kGame = kGameCommand && *kGameCommand ? kGameCommand : BB_GAME_BINARY;
constexpr int kCannotRunHere = 77;

// Every file below `folder`, by its path relative to it, with what it holds.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = Slurp(entry.path());
    return files;
}

struct Play {
    int status = -1;
    std::string output;            // what the program wrote on stdout and stderr
    std::vector<std::string> log;  // the --log file, a line each
    fs::path shots;                // where its screenshots went
};

// Plays tests/replays/<name>.replay with the real program on the data folder `data`, its
// screenshots going to <work>/<name>/ (put in place of the replay's @OUT@).
Play PlayReplay(const std::string& name, const fs::path& work, const fs::path& data) {
    Play play;
    play.shots = work / name;
    fs::create_directories(play.shots);
    std::string replay = Slurp(fs::path(kSource) / "tests/replays" / (name + ".replay"));
    EXPECT_FALSE(replay.empty()) << "no replay tests/replays/" << name << ".replay";
    const std::string placeholder = "@OUT@";
    for (std::size_t at; (at = replay.find(placeholder)) != std::string::npos;)
        replay.replace(at, placeholder.size(), play.shots.string());
    const fs::path replayFile = work / (name + ".replay");
    const fs::path logFile = work / (name + "-log.txt");
    std::ofstream(replayFile) << replay;

    const std::string command = kGame + " --headless --content " + kSource + "/content" +
                                " --data-dir " + data.string() + " --seed 1 --log " +
                                logFile.string() + " --draw-only-screenshots --replay " +
                                replayFile.string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return play;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        play.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    play.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    play.log = Lines(Slurp(logFile));
    return play;
}

// Skips the test when the replay's program could not run at all (see kGame).
#define PLAY_OR_SKIP(play, name, work, data)        \
    const Play play = PlayReplay(name, work, data); \
    if (kGameCommand && play.status == kCannotRunHere) GTEST_SKIP() << play.output;

// The first line at or after `from` that holds `text`; -1 when none does.
int FindFrom(const std::vector<std::string>& log, std::size_t from, const std::string& text) {
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// ---- pixels -------------------------------------------------------------------------------

// The colours the checks look for, each a picture or a part of the interface.
bool IsNewGameOrange(Rgb c) {  // "新游戏"
    return c.r > 230 && c.g > 130 && c.g < 180 && c.b > 60 && c.b < 120;
}
bool IsButtonGreen(Rgb c) {  // "同意", "继续", "知道啦"
    return c.g > 170 && c.r < 150 && c.b < 150;
}
bool IsButtonBlue(Rgb c) {  // "小游戏"
    return c.b > 200 && c.r < 120 && c.g > 150 && c.g < 210;
}
bool IsBearFur(Rgb c) {
    return c.r > 120 && c.r < 200 && c.g > 60 && c.g < 120 && c.b < 80;
}
bool IsInk(Rgb c) {  // the dark brown of written words
    return c.r < 110 && c.g < 80 && c.b < 60 && c.r >= c.g;
}
bool IsBlueWord(Rgb c) {  // a [word] of a line, dark blue to read on white
    return c.r < 70 && c.g > 70 && c.g < 140 && c.b > 160;
}
bool IsPlaceholderGrey(Rgb c) {  // "点这里写名字" in the empty name box
    return c.r >= 170 && c.r <= 200 && c.g >= 150 && c.g <= 180 && c.b >= 125 && c.b <= 155;
}
bool IsNursePink(Rgb c) {  // the nurse's dress
    return c.r > 225 && c.g > 160 && c.g < 200 && c.b > 180 && c.b < 215;
}
bool IsOptionYellow(Rgb c) {  // an answer of the choice box
    return c.r > 225 && c.g > 195 && c.g < 230 && c.b > 80 && c.b < 135;
}
bool IsGrass(Rgb c) {  // the whole map's ground
    return c.r > 130 && c.r < 165 && c.g > 195 && c.g < 225 && c.b > 110 && c.b < 145;
}
bool IsWhite(Rgb c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}
bool IsTubeTeal(Rgb c) {  // the blood tube on its card
    return c.r < 60 && c.g > 160 && c.g < 200 && c.b > 140 && c.b < 180;
}
bool IsBloodRed(Rgb c) {  // the bottle's fill
    return c.r > 200 && c.g < 80 && c.b < 80;
}
bool IsPressPink(Rgb c) {  // the round press area
    return c.r > 230 && c.g > 195 && c.g < 225 && c.b > 210 && c.b < 240;
}
bool IsHeartPink(Rgb c) {  // 爱心徽章
    return c.r > 200 && c.g > 60 && c.g < 110 && c.b > 120 && c.b < 170;
}
bool IsMedalGold(Rgb c) {  // 勇敢徽章
    return c.r > 225 && c.g > 130 && c.g < 210 && c.b < 60;
}
bool IsNight(Rgb c) {
    return c.r < 60 && c.g < 60 && c.b < 70;
}
bool IsBandage(Rgb c) {
    return c.r >= 195 && c.r <= 225 && c.g >= 130 && c.g <= 160 && c.b >= 95 && c.b <= 130;
}
bool IsRainbowRed(Rgb c) {  // the outer arc of the rainbow in the window
    return c.r > 225 && c.g > 80 && c.g < 115 && c.b > 80 && c.b < 115;
}
bool IsBalloonPink(Rgb c) {
    return c.r > 225 && c.g > 115 && c.g < 145 && c.b > 145 && c.b < 180;
}
bool IsBalloonYellow(Rgb c) {
    return c.r > 225 && c.g > 195 && c.g < 225 && c.b > 30 && c.b < 70;
}
bool IsBalloonBlue(Rgb c) {
    return c.r > 100 && c.r < 130 && c.g > 180 && c.g < 210 && c.b > 230;
}
bool IsUltrasoundWall(Rgb c) {  // the dim lavender of the ultrasound room
    return c.r > 185 && c.r < 225 && c.g > 188 && c.g < 225 && c.b > 232;
}
bool IsMapIconBlue(Rgb c) {  // the map on the "地图" button
    return c.r < 120 && c.g > 120 && c.g < 200 && c.b > 210;
}

// Canvas rectangles (x0, y0, x1, y1; y up) of things the checks look at.
struct Area {
    int x0, y0, x1, y1;
};
constexpr Area kMenuFirst{1130, 560, 1650, 690};   // first button of the main menu
constexpr Area kMenuSecond{1130, 404, 1650, 534};  // second button
constexpr Area kMenuBear{280, 190, 700, 610};
constexpr Area kAgree{490, 215, 910, 345};        // "同意" on the privacy notice
constexpr Area kPosture{55, 170, 375, 490};       // the speaker's picture by the line
constexpr Area kLine{480, 60, 1800, 280};         // the words of the dialog box
constexpr Area kSlot{1085, 910, 1235, 1060};      // the backpack's slot
constexpr Area kSlotName{1230, 925, 1410, 1045};  // the name beside it
constexpr Area kBar{890, 880, 1550, 1070};        // where the backpack's bar lies
constexpr Area kWindow{460, 570, 820, 830};       // the ward's window
constexpr Area kBalloons{1420, 560, 1760, 860};
constexpr Area kMapButton{1740, 940, 1860, 1050};  // "地图", top right
constexpr Area kBadge1{530, 580, 730, 780};        // the first three places of the badges
constexpr Area kBadge2{860, 580, 1060, 780};
constexpr Area kBadge3{1190, 580, 1390, 780};
constexpr Area kAboveDialog{0, 400, 1920, 1080};  // all the screen above the dialog box
constexpr Area kRightWall{1820, 690, 1900, 770};  // bare wall at a room's right edge

int Count(const SdlTest::Shot& shot, Area a, bool (*test)(Rgb)) {
    return shot.Count(a.x0, a.y0, a.x1, a.y1, test);
}
SdlTest::Box Bounds(const SdlTest::Shot& shot, Area a, bool (*test)(Rgb)) {
    return SdlTest::Find(shot, test, a.x0, a.y0, a.x1, a.y1);
}

// ---- reading a play back ----------------------------------------------------------------------

using Saves = std::map<std::string, std::string>;  // save files by path, with what they hold

// A temporary folder of this test, removed with everything in it when the test ends.
struct WorkFolder {
    fs::path path = fs::temp_directory_path() / ("bb-chapter-replay-" + std::to_string(::getpid()));
    WorkFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~WorkFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
};

// A screenshot of a play, read back; fails the test when it is not a full screen.
std::unique_ptr<SdlTest::Shot> Screen(const Play& play, const std::string& name) {
    auto shot = std::make_unique<SdlTest::Shot>(play.shots / (name + ".png"));
    EXPECT_TRUE(shot->Loaded()) << name;
    if (shot->Loaded()) {
        EXPECT_EQ(shot->Width(), 1920) << name;
        EXPECT_EQ(shot->Height(), 1080) << name;
    }
    return shot;
}

// A save file read as JSON; an empty object (and a failure) when it is missing or broken.
json Saved(const Saves& saves, const std::string& file) {
    auto found = saves.find(file);
    EXPECT_NE(found, saves.end()) << file << " was not saved";
    if (found == saves.end()) return json::object();
    json parsed = json::parse(found->second, nullptr, false);
    EXPECT_TRUE(parsed.is_object()) << file << ": " << found->second;
    return parsed.is_object() ? parsed : json::object();
}

// ---- the chapter's log -----------------------------------------------------------------------

void CheckTheLog(const Play& chapter) {
    // What the game writes as the story passes each step, in the order a child meets them.
    struct Milestone {
        const char* line;
        const char* step;
    };
    const Milestone milestones[] = {
        {"s01_e00: Maps/s01/s01_e00", "the ward is entered"},
        {"enterseneevent", "its opening plays by itself"},
        {"取名", "the name is asked"},
        {"性别", "boy or girl is asked"},
        {"item_sticker", "the nurse gives the sticker"},
        {"Item", "the item box shows it"},
        {"任务开始", "the to-do: to the blood lab"},
        {"s02_e00: Maps/s02/s02_e00", "the lab is entered"},
        {"enterseneevent", "the lab's opening plays by itself"},
        {"MiniGame01Blood", "the blood-test game starts"},
        {"胜利", "the game is won"},
        {"任务开始", "the achievement of the first blood test"},
        {"item_bandage", "the doctor gives the bandage"},
        {"任务开始", "the to-do: back to the nurse"},
        {"s01_e00: Maps/s01/s01_e00", "the ward again"},
        {"enterseneevent", "the homecoming plays by itself"},
        {"任务开始", "the to-do: the chapter is done"},
        {"错误", "the bandage dropped on the nurse is refused: the wrong-sound"},
        {"使用失败", "and it stays in the backpack"},
        {"role_bear role_bear", "the bandage is dropped on the bear"},
        {"使用成功", "and used"},
        {"任务开始", "the last to-do"},
    };
    std::size_t from = 0;
    for (const Milestone& m : milestones) {
        const int at = FindFrom(chapter.log, from, m.line);
        ASSERT_GE(at, 0) << "no \"" << m.line << "\" (" << m.step << ") after line " << from
                         << " of the log:\n"
                         << Joined(chapter.log);
        from = static_cast<std::size_t>(at) + 1;
    }
    // The sticker and the bandage went to nothing else; only the one drop on the nurse,
    // who does not take the bandage, failed.
    EXPECT_EQ(std::count(chapter.log.begin(), chapter.log.end(), "使用失败"), 1);
    for (const std::string& line : chapter.log)
        EXPECT_FALSE(ReplayLog::ReportsAProblem(line)) << line;
}

// ---- the saves ----------------------------------------------------------------------------------

void CheckTheSaves(const Saves& saves) {
    // The to-do is the file's whole text; who plays is kept as answered.
    ASSERT_EQ(saves.count("Task.json"), 1u);
    EXPECT_EQ(saves.at("Task.json"), "第一章完成啦！陪小熊在病房玩一玩吧");
    const json player = Saved(saves, "Player.json");
    EXPECT_EQ(player.value("name", ""), "豆豆");
    EXPECT_EQ(player.value("sex", ""), "女孩");

    // Both items were used up: the sticker on the nurse's word, the bandage on the bear.
    const int usedUp = static_cast<int>(Model::ItemState::已消耗);
    EXPECT_EQ(Saved(saves, "Item0/item_sticker.json").value("itemState", -1), usedUp);
    EXPECT_EQ(Saved(saves, "Item0/item_bandage.json").value("itemState", -1), usedUp);
    EXPECT_TRUE(Saved(saves, "Badge0/爱心徽章.json").value("isUnlock", false));
    EXPECT_TRUE(Saved(saves, "Badge0/勇敢徽章.json").value("isUnlock", false));
    EXPECT_EQ(Saved(saves, "Achievement/第一次抽血.json").value("taskProgress", -1),
              static_cast<int>(Model::TaskProgress::Finished));

    // The triggers: the bandage on (3), the hug chosen (1), the bear in the ward (1).
    std::map<std::string, int> steps;
    for (const json& t : Saved(saves, "Trigger0.json").value("triggerPool", json::array()))
        steps[t.value("id", "")] = t.value("triggerStep", -1);
    EXPECT_EQ(steps["采血任务"], 3);
    EXPECT_EQ(steps["安慰方式"], 1);
    EXPECT_EQ(steps["当前地图"], 1);
    EXPECT_EQ(steps["锁超声室"], 0);  // the places of later chapters stay locked

    // The events as the chapter leaves them.
    const json opening = Saved(saves, "Event0/s01_e00.json");
    EXPECT_FALSE(opening.value("isAuto", true));  // the homecoming is not played again
    EXPECT_EQ(opening.value("eventIndex", -1), 3);
    EXPECT_FALSE(Saved(saves, "Event0/s02_e00.json").value("isAuto", true));
    EXPECT_EQ(Saved(saves, "Event0/s01_e03.json").value("exchangeImageIndex", -1), 1);  // rainbow
    EXPECT_FALSE(Saved(saves, "Event0/s01_e05.json").value("isHide", true));            // balloons
    EXPECT_FALSE(Saved(saves, "Event0/s01_e04.json").value("isHide", true));  // the door to the lab
    EXPECT_EQ(Saved(saves, "Event0/role_bear.json").value("posID", ""), "s01_e02");
    EXPECT_EQ(Saved(saves, "Event0/s01_e01.json").value("eventIndex", -1),
              10);  // the nurse's after
    EXPECT_EQ(Saved(saves, "Event0/s02_e01.json").value("eventIndex", -1),
              5);  // the doctor's after
}

// ---- the screens of the chapter -------------------------------------------------------------

void CheckTheStart(const Play& chapter) {
    auto menu = Screen(chapter, "menu");
    EXPECT_LT(Count(*menu, kAgree, IsButtonGreen), 5000);  // the notice is gone
    EXPECT_GT(Count(*menu, kMenuBear, IsBearFur), 10000);
    EXPECT_GT(Count(*menu, kMenuFirst, IsNewGameOrange), 30000);
    // No saved game yet: the second button is "小游戏", not "继续".
    EXPECT_GT(Count(*menu, kMenuSecond, IsButtonBlue), 30000);
    EXPECT_LT(Count(*menu, kMenuSecond, IsButtonGreen), 1000);

    // The typed name stands in the box, and the hint of an empty box has gone.
    auto name = Screen(chapter, "name");
    const Area field{660, 710, 1260, 830};
    EXPECT_GT(Count(*name, field, IsInk), 800);
    EXPECT_EQ(Count(*name, field, IsPlaceholderGrey), 0);
}

void CheckTheNurse(const Play& chapter) {
    // "我是护士姐姐，今天由我来照顾你们。" typed out whole, beside the nurse's picture.
    auto dialog = Screen(chapter, "dialog");
    EXPECT_GT(Count(*dialog, kPosture, IsNursePink), 8000);
    const SdlTest::Box words = Bounds(*dialog, kLine, IsInk);
    EXPECT_GT(words.Width(), 800);
    EXPECT_LT(words.Height(), 80);  // on one line

    auto choice = Screen(chapter, "choice");
    for (int y : {915, 765, 615})
        EXPECT_GT(choice->Count(440, y - 64, 1480, y + 64, IsOptionYellow), 40000) << y;
    EXPECT_LT(choice->Count(440, 401, 1480, 529, IsOptionYellow), 1000);  // no fourth answer
}

void CheckTheLab(const Play& chapter) {
    // The whole map: all ground and houses, without the backpack or a dialog.
    auto map = Screen(chapter, "map");
    EXPECT_GT(map->Count(0, 0, 1920, 1080, IsGrass), 1000000);
    EXPECT_GT(Count(*map, kBar, IsGrass), 100000);

    // Game 1: four tools on cards, the blood tube among them, no finger yet.
    auto tools = Screen(chapter, "game1");
    for (int x : {630, 990, 1350, 1710})
        EXPECT_GT(tools->Count(x - 150, 270, x + 150, 650, IsWhite), 40000) << x;
    EXPECT_GT(tools->Count(900, 400, 1080, 620, IsTubeTeal), 3000);
    EXPECT_LT(tools->Count(690, 170, 1110, 590, IsPressPink), 500);

    // Half way through the hold: the press area is shown and the bottle is half full.
    auto hold = Screen(chapter, "game1-hold");
    EXPECT_GT(hold->Count(690, 170, 1110, 590, IsPressPink), 30000);
    const int fill = hold->Count(1440, 150, 1600, 620, IsBloodRed);
    EXPECT_GT(fill, 15000);
    EXPECT_LT(fill, 45000);

    // The badge panel after the doctor: the heart and the medal, the third place empty.
    auto badges = Screen(chapter, "badges");
    EXPECT_GT(Count(*badges, kBadge1, IsHeartPink), 5000);
    EXPECT_GT(Count(*badges, kBadge2, IsMedalGold), 3000);
    EXPECT_LT(Count(*badges, kBadge3, IsHeartPink) + Count(*badges, kBadge3, IsMedalGold), 100);
}

void CheckTheEnd(const Play& chapter) {
    // Night: everything above the dialog box is dark; its line keeps its coloured word.
    auto night = Screen(chapter, "night");
    EXPECT_GT(Count(*night, kAboveDialog, IsNight), 1000000);
    EXPECT_GT(Count(*night, kLine, IsBlueWord), 1000);

    // "（第一章 完）": a short line, still at night.
    auto end = Screen(chapter, "end");
    EXPECT_GT(Count(*end, kAboveDialog, IsNight), 1000000);
    const SdlTest::Box words = Bounds(*end, kLine, IsInk);
    EXPECT_GT(words.count, 1000);
    EXPECT_LT(words.Width(), 450);

    // Morning, and the bandage waits in the backpack; the rainbow and the balloons are there.
    auto backpack = Screen(chapter, "backpack");
    EXPECT_LT(Count(*backpack, kAboveDialog, IsNight), 100000);
    EXPECT_GT(Count(*backpack, kSlot, IsBandage), 4000);
    EXPECT_GT(Count(*backpack, kSlotName, IsInk), 500);  // "创可贴"
    EXPECT_GT(Count(*backpack, kWindow, IsRainbowRed), 3000);
    EXPECT_GT(Count(*backpack, kBalloons, IsBalloonPink), 3000);
    EXPECT_GT(Count(*backpack, kBalloons, IsBalloonYellow), 3000);
    EXPECT_GT(Count(*backpack, kBalloons, IsBalloonBlue), 3000);

    // The end: the bandage is on the bear, the slot is empty, no dialog is left open.
    auto last = Screen(chapter, "final");
    EXPECT_LT(Count(*last, kSlot, IsBandage), 200);
    EXPECT_LT(Count(*last, kLine, IsWhite), 50000);
    EXPECT_GT(Count(*last, kWindow, IsRainbowRed), 3000);
}

// ---- coming back -------------------------------------------------------------------------------

void CheckTheComeback(const Play& comeback, const Saves& saves, const fs::path& data) {
    for (const std::string& line : comeback.log)
        EXPECT_FALSE(ReplayLog::ReportsAProblem(line)) << line;
    // The ward is shown as it was left: its opening is not played again.
    EXPECT_EQ(FindFrom(comeback.log, 0, "enterseneevent"), -1) << Joined(comeback.log);

    auto menu = Screen(comeback, "menu");
    EXPECT_GT(Count(*menu, kMenuFirst, IsNewGameOrange), 30000);
    EXPECT_GT(Count(*menu, kMenuSecond, IsButtonGreen), 30000);  // "继续"

    // The ward with the rainbow and the balloons, the map button, the backpack empty.
    auto ward = Screen(comeback, "ward");
    EXPECT_GT(Count(*ward, kWindow, IsRainbowRed), 3000);
    EXPECT_GT(Count(*ward, kBalloons, IsBalloonBlue), 3000);
    EXPECT_GT(Count(*ward, kMapButton, IsMapIconBlue), 1000);
    EXPECT_LT(Count(*ward, kSlot, IsBandage), 200);
    EXPECT_LT(Count(*ward, kLine, IsWhite), 50000);  // no dialog

    // The to-do panel: the chapter's last to-do, a long single line (the ones before it
    // are less than half as wide).
    auto task = Screen(comeback, "task");
    const SdlTest::Box todo = Bounds(*task, {440, 430, 1480, 630}, IsInk);
    EXPECT_GT(todo.Width(), 900);
    EXPECT_LT(todo.Height(), 80);

    auto badges = Screen(comeback, "badges");
    EXPECT_GT(Count(*badges, kBadge1, IsHeartPink), 5000);
    EXPECT_GT(Count(*badges, kBadge2, IsMedalGold), 3000);

    // The bear remembers the bandage: its line for the chapter's end, with two coloured
    // words ([创可贴], [勇敢徽章]), beside its picture.
    auto bear = Screen(comeback, "bear");
    EXPECT_GT(Count(*bear, kPosture, IsBearFur), 15000);
    EXPECT_GT(Bounds(*bear, kLine, IsInk).Width(), 1000);
    EXPECT_GT(Count(*bear, kLine, IsBlueWord), 3000);

    // Looking around saves nothing new: the files are as the chapter left them.
    const Saves after = Snapshot(data);
    EXPECT_EQ(after.size(), saves.size());
    for (const auto& [file, text] : saves) {
        auto found = after.find(file);
        ASSERT_NE(found, after.end()) << file;
        EXPECT_EQ(found->second, text) << file;
    }
}

// ---- the check-ups ------------------------------------------------------------------------

// The name of the screenshot a replay takes first after its move `move` (a "# " comment
// of the replay, as scripts/route-replay.py writes them); empty when there is none.
std::string ShotAfter(const std::string& replay, const std::string& move) {
    std::size_t at = replay.find("\n# " + move + "\n");
    if (at == std::string::npos) return "";
    at = replay.find("screenshot @OUT@/", at);
    if (at == std::string::npos) return "";
    at += std::string("screenshot @OUT@/").size();
    return replay.substr(at, replay.find(".png", at) - at);
}

// The part of the story after the first chapter, in the order a child meets it: the map
// pieces found in the toy box and put together with the bear (game 21), the ultrasound
// room opened on the whole map and entered. The replays stop there: the room's first
// game (game 2, the calm medicine) is not in the pack yet.
void CheckTheCheckUps(const Play& play, const Saves& saves, const std::string& replay) {
    for (const std::string& line : play.log) EXPECT_FALSE(ReplayLog::ReportsAProblem(line)) << line;
    const char* const milestones[] = {
        "item_map_pieces",
        "MiniGame21Map",
        "任务开始",  // the achievement of the whole map
        "s03_e00: Maps/s03/s03_e00",
        "enterseneevent",  // the room's opening plays by itself
    };
    std::size_t from = 0;
    for (const char* m : milestones) {
        const int at = FindFrom(play.log, from, m);
        ASSERT_GE(at, 0) << "no \"" << m << "\" after line " << from << " of the log:\n"
                         << Joined(play.log);
        from = static_cast<std::size_t>(at) + 1;
    }
    EXPECT_EQ(FindFrom(play.log, 0, "使用失败"), -1);

    ASSERT_EQ(saves.count("Task.json"), 1u);
    EXPECT_EQ(saves.at("Task.json"), "和超声阿姨打个招呼");
    EXPECT_EQ(Saved(saves, "Achievement/拼好医院地图.json").value("taskProgress", -1),
              static_cast<int>(Model::TaskProgress::Finished));
    EXPECT_EQ(Saved(saves, "Item0/item_map_pieces.json").value("itemState", -1),
              static_cast<int>(Model::ItemState::已消耗));
    std::map<std::string, int> steps;
    for (const json& t : Saved(saves, "Trigger0.json").value("triggerPool", json::array()))
        steps[t.value("id", "")] = t.value("triggerStep", -1);
    EXPECT_EQ(steps["当前地图"], 3);  // in the ultrasound room
    EXPECT_EQ(steps["地图任务"], 3);
    EXPECT_EQ(steps["超声任务"], 1);
    EXPECT_EQ(steps["锁超声室"], 1);
    EXPECT_EQ(steps["锁影像室"], 0);  // the CT room opens after the ultrasound
    // The room's opening is played once; the sonographer waits with her new mark.
    EXPECT_FALSE(Saved(saves, "Event0/s03_e00.json").value("isAuto", true));
    EXPECT_TRUE(Saved(saves, "Event0/s03_e01.json").value("isNew", false));

    // The room as the child first sees it, by the colour of its walls.
    const std::string name = ShotAfter(replay, "tap s07_e03");
    ASSERT_FALSE(name.empty());
    auto shot = Screen(play, name);
    EXPECT_GT(Count(*shot, kRightWall, IsUltrasoundWall), 5000) << name;
}

}  // namespace

// ---- the test ------------------------------------------------------------------------------

// 新游戏 asked and was told 不要: the saved game is as it was. The parents' corner kept
// its two changes in Settings.json. The three screens were taken.
void CheckTheGrownUps(const Play& play, const fs::path& data, const std::string& taskBefore) {
    EXPECT_EQ(Slurp(data / "Task.json"), taskBefore);
    EXPECT_EQ(std::count(play.log.begin(), play.log.end(), "explore"), 0)
        << "no new game was started";
    const std::string settings = Slurp(data / "Settings.json");
    EXPECT_NE(settings.find("\"musicVolume\": 0.8"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"textSpeed\": 2"), std::string::npos) << settings;
    for (const char* name : {"ask", "corner", "history"})
        EXPECT_GT(fs::file_size(play.shots / (std::string(name) + ".png")), 10000u) << name;
    for (const std::string& line : play.log) EXPECT_FALSE(ReplayLog::ReportsAProblem(line)) << line;
}

// One test plays both launches: the second needs the first one's saves, and a play of the
// chapter is too long to repeat for each group of checks.
TEST(ChapterReplay, FirstChapterFromLaunchToItsEndThenContinued) {
    WorkFolder work;
    const fs::path data = work.path / "data";
    PLAY_OR_SKIP(chapter, "chapter1", work.path, data);
    ASSERT_EQ(chapter.status, 0) << chapter.output;
    const Saves saves = Snapshot(data);
    {
        SCOPED_TRACE("the chapter's log");
        CheckTheLog(chapter);
    }
    {
        SCOPED_TRACE("the saves");
        CheckTheSaves(saves);
    }
    {
        SCOPED_TRACE("the screens of the chapter");
        CheckTheStart(chapter);
        CheckTheNurse(chapter);
        CheckTheLab(chapter);
        CheckTheEnd(chapter);
    }
    const Play comeback = PlayReplay("chapter1_continue", work.path, data);
    ASSERT_EQ(comeback.status, 0) << comeback.output;
    {
        SCOPED_TRACE("coming back");
        CheckTheComeback(comeback, saves, data);
    }
    const std::string task = Slurp(data / "Task.json");
    const Play grownUps = PlayReplay("grown_ups", work.path, data);
    ASSERT_EQ(grownUps.status, 0) << grownUps.output;
    SCOPED_TRACE("the grown-up's side");
    CheckTheGrownUps(grownUps, data, task);
    // A child who finished the first chapter goes on into the check-ups, and leaves and
    // comes back in the middle of each chapter (the replay's "home" moves).
    const Play later = PlayReplay("checkups_continue", work.path, data);
    ASSERT_EQ(later.status, 0) << later.output;
    SCOPED_TRACE("the check-ups after the first chapter");
    const std::string replay = Slurp(fs::path(kSource) / "tests/replays/checkups_continue.replay");
    // The game was loaded at the launch's 继续 and at the comeback after the toy box.
    EXPECT_EQ(std::count(later.log.begin(), later.log.end(), "true;"), 2);
    CheckTheCheckUps(later, Snapshot(data), replay);
}

// The check-ups played from a new game, as the shortest way `brave-bear walk` finds
// (scripts/route-replay.py adds the screenshots; the map pieces are dragged from where
// this play puts them).
TEST(ChapterReplay, TheCheckUpsFromANewGameToTheEndOfPartOne) {
    WorkFolder work;
    const fs::path data = work.path / "data";
    PLAY_OR_SKIP(play, "checkups", work.path, data);
    ASSERT_EQ(play.status, 0) << play.output;
    CheckTheCheckUps(play, Snapshot(data),
                     Slurp(fs::path(kSource) / "tests/replays/checkups.replay"));
}
