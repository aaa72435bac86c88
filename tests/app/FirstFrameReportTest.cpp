// --report-first-frame: the program says once, on standard output, how many milliseconds
// after its start the first frame was shown, so a benchmark can time the start-up of the
// real program; and the process clock it reads from.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <thread>

#include "app/CommandLine.h"
#include "app/ProcessClock.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = BB_GAME_BINARY;
const std::string kSource = BB_SOURCE_DIR;
// Taken while the test program loads, so later than its start.
const auto kLoaded = std::chrono::steady_clock::now();

struct Said {
    int status = -1;
    std::string out;       // standard output only; the log goes to standard error
    double elapsedMs = 0;  // from just before the start to the end, seen from here
};

Said RunTheGame(const std::string& args) {
    fs::path data = fs::temp_directory_path() / ("bb-first-frame-" + std::to_string(::getpid()));
    std::string command = kGame + " --content " + kSource + "/content --data-dir " + data.string() +
                          " " + args + " 2>/dev/null";
    Said said;
    auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return said;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        said.out.append(buffer.data(), n);
    int status = ::pclose(pipe);
    said.elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    said.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove_all(data);
    return said;
}

}  // namespace

TEST(FirstFrameReport, OneLineOnceTheFirstFrameIsShownAndNoneOtherwise) {
    std::string error;
    auto plain = App::ParseCommandLine({"--headless"}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->reportFirstFrame);
    auto asked = App::ParseCommandLine({"--report-first-frame", "--headless"}, error);
    ASSERT_TRUE(asked);
    EXPECT_TRUE(asked->reportFirstFrame);
    EXPECT_TRUE(asked->headless);

    Said said = RunTheGame("--headless --frames 3 --report-first-frame");
    ASSERT_EQ(said.status, 0);
    std::smatch found;
    ASSERT_TRUE(std::regex_match(said.out, found, std::regex("first frame ([0-9]+)\n")))
        << said.out;
    // Within the run as seen from outside; the kernel keeps a start to its 10 ms tick.
    EXPECT_LE(std::stod(found[1]), said.elapsedMs + 10);

    struct Case {
        const char* args;
        const char* why;
    };
    const Case silent[] = {
        {"--headless --frames 3", "not asked for"},
        {"--headless --frames 0 --report-first-frame", "no frame shown"},
    };
    for (const Case& c : silent) {
        Said quiet = RunTheGame(c.args);
        EXPECT_EQ(quiet.status, 0) << c.why;
        EXPECT_EQ(quiet.out.find("first frame"), std::string::npos) << c.why << ": " << quiet.out;
    }
}

TEST(FirstFrameReport, TheProcessClockRunsFromThisProcessStart) {
    std::optional<double> before = App::MillisecondsSinceProcessStart();
    ASSERT_TRUE(before);
    double sinceLoaded =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded)
            .count();
    EXPECT_GE(*before + 10, sinceLoaded);  // the start is kept to the kernel's 10 ms tick
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::optional<double> after = App::MillisecondsSinceProcessStart();
    ASSERT_TRUE(after);
    EXPECT_GE(*after - *before, 49);
    EXPECT_LT(*after - *before, 5000);
}
