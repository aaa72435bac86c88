// `brave-bear walk`: the chapter can always be finished and every section of it is
// played, and the broken stories the walk is for are reported with the move that met
// the fault and a route that the real program plays to the same place.
//
// The broken stories are copies of the game's pack with one script changed, so they
// stay the chapter in every other way.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/WalkCommand.h"
#include "app/WalkReport.h"
#include "app/WalkStory.h"
#include "app/WalkVerdict.h"
#include "engine/DataFolder.h"
#include "engine/Utf8.h"

namespace {

namespace fs = std::filesystem;
using App::WalkOptions;
using App::WalkResult;
using App::WalkVerdict;

const fs::path kContent = fs::path(BB_SOURCE_DIR) / "content";

fs::path TempFolder(const std::string& what) {
    static int counter = 0;
    fs::path folder = fs::temp_directory_path() / ("bb-walk-test-" + std::to_string(::getpid()) +
                                                   "-" + what + "-" + std::to_string(counter++));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A copy of the game's pack, removed with the test.
class ChangedPack {
  public:
    ChangedPack() : folder_(TempFolder("pack")) {
        fs::copy(kContent, folder_, fs::copy_options::recursive);
    }
    ~ChangedPack() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const fs::path& Folder() const { return folder_; }

    // Replaces `from` (which must be there) with `to` in a script of texts/.
    void Edit(const std::string& script, const std::string& from, const std::string& to) {
        std::string text = Read(script);
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << script << " holds no \"" << from << "\"";
        text.replace(at, from.size(), to);
        Write(script, text);
    }
    // Keeps the first `sections` sections of a script.
    void Cut(const std::string& script, int sections) {
        std::string text = Read(script);
        std::size_t at = 0;
        for (int s = 0; s < sections; ++s) {
            at = text.find('|', at);
            ASSERT_NE(at, std::string::npos)
                << script << " has fewer than " << sections << " sections";
            ++at;
        }
        Write(script, text.substr(0, at - 1));
    }
    void Write(const std::string& script, const std::string& text) {
        ASSERT_FALSE(Engine::AtomicWrite(folder_ / "texts" / script, text));
    }

  private:
    std::string Read(const std::string& script) {
        auto text = Engine::ReadFile(folder_ / "texts" / script);
        EXPECT_TRUE(text) << script;
        return text.value_or("");
    }
    fs::path folder_;
};

std::string Report(const WalkResult& walk, const WalkVerdict& verdict, const fs::path& routes) {
    std::ostringstream out;
    App::PrintReport(out, "pack", walk, verdict, App::WriteRoutes(walk, verdict, routes));
    return out.str();
}

// Runs the real program; its exit status.
int RunGame(const std::string& arguments) {
    const std::string command = std::string(BB_GAME_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
    }
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Walk, TheStoryCanAlwaysBeFinishedAndEveryUnmarkedSectionIsPlayed) {
    const WalkResult walk = App::WalkStory(kContent, {});
    ASSERT_TRUE(walk.loaded) << walk.loadProblems;
    const WalkVerdict verdict = App::Judge(walk);
    const fs::path routes = TempFolder("routes");
    const std::string report = Report(walk, verdict, routes);
    EXPECT_EQ(verdict.ExitCode(walk), 0) << report;
    EXPECT_TRUE(verdict.unreached.empty()) << report;
    EXPECT_TRUE(verdict.deadEnds.empty()) << report;
    EXPECT_TRUE(walk.troubles.empty()) << report;
    ASSERT_TRUE(verdict.EndReached()) << report;
    // The choice of how to comfort the bear is remembered: each answer is a state of its own.
    EXPECT_TRUE(walk.reached.at("s01_e01").count(2) && walk.reached.at("s01_e01").count(3) &&
                walk.reached.at("s01_e01").count(4))
        << report;
    // Both treatments game 16 draws go on (§52 手术, §53 放疗), and from every state after
    // either the story can still be finished (no dead end above); the ending is played.
    EXPECT_TRUE(walk.reached.at("s09_e01").count(52) && walk.reached.at("s09_e01").count(53))
        << report;
    EXPECT_FALSE(walk.endings.empty()) << report;
    EXPECT_TRUE(fs::exists(routes / "end.replay")) << report;
    fs::remove_all(routes);
}

TEST(Walk, AStoryWithoutTheItemItsEndNeedsIsADeadEndTheRouteLeadsTheGameTo) {
    ChangedPack pack;
    pack.Edit("s01_e01.txt", ">道具_更新_勇气贴纸\n", "");
    const WalkResult walk = App::WalkStory(pack.Folder(), {});
    ASSERT_TRUE(walk.loaded) << walk.loadProblems;
    const WalkVerdict verdict = App::Judge(walk);
    const fs::path routes = TempFolder("routes");
    const App::WalkRoutes written = App::WriteRoutes(walk, verdict, routes);
    const std::string report = Report(walk, verdict, routes);
    EXPECT_EQ(verdict.ExitCode(walk), 1) << report;
    EXPECT_FALSE(verdict.EndReached()) << report;
    // The nurse asks for the sticker the child never got; giving nothing is all there is,
    // after each way of comforting the bear (a state of its own).
    ASSERT_EQ(verdict.deadEnds.size(), 3u) << report;
    for (const App::WalkDeadEnd& d : verdict.deadEnds) {
        EXPECT_NE(d.where.find("tap s01_e01"), std::string::npos) << report;
        EXPECT_NE(d.where.find("give nothing"), std::string::npos) << report;
        EXPECT_NE(d.where.find("s01_e01 plays section 9"), std::string::npos) << report;
    }
    const App::WalkDeadEnd& stuck = verdict.deadEnds.front();
    EXPECT_NE(report.find("dead-end-1.replay"), std::string::npos) << report;

    // Played from launch by the real program, the route ends the way the walk's last move did.
    const std::vector<std::string>& tail = walk.nodes[stuck.node].tail;
    ASSERT_FALSE(tail.empty());
    const fs::path data = TempFolder("data");
    const fs::path log = data / "game.log";
    ASSERT_EQ(RunGame("--headless --draw-only-screenshots --content " + pack.Folder().string() +
                      " --data-dir " + data.string() + " --replay " + written.deadEnds.front() +
                      " --log " + log.string()),
              0);
    std::vector<std::string> lines = Engine::Utf8::Split(Engine::ReadFile(log).value_or(""), "\n");
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(tail.size()), lines.end()),
              tail);
    fs::remove_all(data);
    fs::remove_all(routes);
}

// A script fault met on the way is reported with the move that met it and its route.
TEST(Walk, BrokenScriptsAreReportedWithTheMoveThatMetThem) {
    struct Case {
        const char* what;
        void (*change)(ChangedPack&);
        const char* move;
        const char* said;    // part of the runner's report
        std::size_t states;  // enough to meet the fault, breadth first
    };
    const Case cases[] = {
        {"two sections that continue in each other",
         [](ChangedPack& p) { p.Write("s01_e03.txt", ">DH_1_继续\n|\n>DH_0_继续\n"); },
         "tap s01_e03", "go round in a circle", 1},
        {"a mini-game that goes back to a section the script lacks",
         [](ChangedPack& p) { p.Cut("s02_e01.txt", 4); }, "tap s02_e01", "has no section 4", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangedPack pack;
        c.change(pack);
        WalkOptions options;
        options.maxStates = c.states;
        const WalkResult walk = App::WalkStory(pack.Folder(), options);
        ASSERT_TRUE(walk.loaded) << walk.loadProblems;
        const WalkVerdict verdict = App::Judge(walk);
        const fs::path routes = TempFolder("routes");
        const std::string report = Report(walk, verdict, routes);
        EXPECT_EQ(verdict.ExitCode(walk), 1) << report;
        bool found = false;
        for (const App::WalkTrouble& t : walk.troubles)
            found = found || (t.kind == App::WalkTrouble::Kind::Fault &&
                              t.move.find(c.move) != std::string::npos &&
                              t.why.find(c.said) != std::string::npos && !t.steps.empty());
        EXPECT_TRUE(found) << report;
        EXPECT_NE(report.find("fault-"), std::string::npos) << report;
        fs::remove_all(routes);
    }
}

// A walk that cannot finish stops at its bounds and says which, instead of hanging.
TEST(Walk, TheBoundsStopTheWalkAndAreReported) {
    struct Case {
        const char* what;
        std::size_t states;
        long frames;
        const char* said;
    };
    const Case cases[] = {
        {"more states than the bound", 2, 30000, "stopped at the bound"},
        // The opening alone takes far more frames: it counts as a dialog that froze.
        {"a move longer than the frame bound", 2000, 200, "froze at \"start a new game\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WalkOptions options;
        options.maxStates = c.states;
        options.maxFrames = c.frames;
        const WalkResult walk = App::WalkStory(kContent, options);
        ASSERT_TRUE(walk.loaded) << walk.loadProblems;
        const WalkVerdict verdict = App::Judge(walk);
        const fs::path routes = TempFolder("routes");
        const std::string report = Report(walk, verdict, routes);
        EXPECT_EQ(verdict.ExitCode(walk), 1) << report;
        EXPECT_NE(report.find(c.said), std::string::npos) << report;
        EXPECT_TRUE(verdict.deadEnds.empty()) << report;
        fs::remove_all(routes);
    }
}

TEST(Walk, APackThatDoesNotLoadIsReportedAndNotWalked) {
    std::ostringstream out, err;
    App::Options options;
    EXPECT_EQ(
        App::WalkPack(fs::path(BB_SOURCE_DIR) / "tests/fixtures/packs/broken", options, out, err),
        2);
    EXPECT_NE(err.str().find("cannot be walked"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}
