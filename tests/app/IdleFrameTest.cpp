// What a frame costs the process, as the benchmarks read it: --report-cpu and --window on
// the command line, the process's processor clock, and the real program on a still main
// menu, which is drawn once and then left on the screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "../support/Files.h"
#include "app/CommandLine.h"
#include "app/ProcessClock.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = BB_GAME_BINARY;
const std::string kSource = BB_SOURCE_DIR;

std::string RunTheGame(const std::string& args) {
    fs::path data = fs::temp_directory_path() / ("bb-idle-frame-" + std::to_string(::getpid()));
    std::string command = kGame + " --content " + kSource + "/content --data-dir " + data.string() +
                          " " + args + " 2>/dev/null";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    ::pclose(pipe);
    fs::remove_all(data);
    return out;
}

}  // namespace

TEST(IdleFrame, TheCommandLineTakesTheFrameToCountFromAndTheWindowSize) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        long from;
        int width, height;
    };
    const Case cases[] = {
        {{"--report-cpu", "0"}, true, 0, 1280, 720},
        {{"--report-cpu", "120", "--window", "2560x1600"}, true, 120, 2560, 1600},
        {{"--report-cpu", "-1"}, false, 0, 0, 0},
        {{"--report-cpu"}, false, 0, 0, 0},
        {{"--window", "2560"}, false, 0, 0, 0},
        {{"--window", "0x600"}, false, 0, 0, 0},
        {{"--window", "800x600x2"}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto options = App::ParseCommandLine(c.args, error);
        ASSERT_EQ(bool(options), c.ok) << c.args.back() << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        if (c.args.front() == "--report-cpu") {
            EXPECT_EQ(options->reportCpuFrom, c.from);
        }
        EXPECT_EQ(options->windowWidth, c.width);
        EXPECT_EQ(options->windowHeight, c.height);
    }
}

TEST(IdleFrame, TheProcessorClockCountsWorkNotSleep) {
    const double before = App::ProcessCpuMilliseconds();
    volatile double sink = 0;
    const double start = App::ProcessCpuMilliseconds();
    while (App::ProcessCpuMilliseconds() - start < 30) sink = sink + 1;
    EXPECT_GE(App::ProcessCpuMilliseconds() - before, 30);
    const double beforeSleep = App::ProcessCpuMilliseconds();
    ::usleep(100 * 1000);
    EXPECT_LT(App::ProcessCpuMilliseconds() - beforeSleep, 50);
}

TEST(IdleFrame, AStillMainMenuIsDrawnOnceAndThenLeftOnTheScreen) {
    const std::string out = RunTheGame("--headless --frames 260 --report-cpu 200");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(
        out, found, std::regex("cpu ([0-9]+) frames ([0-9]+) drawn ([0-9]+) wall ([0-9]+)\n")))
        << out;
    EXPECT_EQ(found[2], "60");
    // Nothing moves on the menu once it has come in: not one of these frames is drawn.
    // (Should the menu ever animate, this count says how often it draws.)
    EXPECT_EQ(found[3], "0");
    // The screenshot of a run whose last 60 frames were not drawn is the menu as drawn
    // at frame 200: the same picture, and not an empty one.
    const fs::path tmp = fs::temp_directory_path();
    const std::string id = std::to_string(::getpid());
    const fs::path early = tmp / ("bb-idle-200-" + id + ".png"),
                   late = tmp / ("bb-idle-260-" + id + ".png");
    RunTheGame("--headless --frames 200 --screenshot " + early.string());
    RunTheGame("--headless --frames 260 --screenshot " + late.string());
    ASSERT_TRUE(fs::exists(early) && fs::exists(late));
    EXPECT_GT(fs::file_size(late), 10000u);
    EXPECT_EQ(Slurp(early), Slurp(late));
    fs::remove(early);
    fs::remove(late);

    const std::string tooShort = RunTheGame("--headless --frames 5 --report-cpu 10");
    EXPECT_NE(tooShort.find("cpu unknown"), std::string::npos) << tooShort;
}
