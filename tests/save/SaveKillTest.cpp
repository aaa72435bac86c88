// A save is all or nothing. A child process saves a game that moved on from the last
// save and is killed at one file step after another (a fault point at every step that
// changes a file); after each kill the next start must find exactly the last whole
// save or the new one, never a mix. A write error at any step (a full disk) and a
// read-only data folder make the save fail with a log line and keep the last good save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "engine/FileBatch.h"
#include "engine/Log.h"
#include "save/SaveFiles.h"
#include "save/SavePack.h"

using namespace SaveTest;

namespace {

using Files = std::map<std::string, std::string>;  // every file below the data folder

Files Snapshot(const fs::path& data) {
    Files out;
    for (auto& e : fs::recursive_directory_iterator(data))
        if (!e.is_directory())
            out[fs::relative(e.path(), data).string()] =
                Engine::ReadFile(e.path()).value_or("<unreadable>");
    return out;
}

// Moves every kind of record to a state of its own: game `n`.
void Play(SaveGame& w, int n) {
    for (Model::EventDataSo* e : w.events.eventPool) e->eventSaveData.eventIndex = n;
    for (Model::ItemDataSo* i : w.items.itemDataPool)
        i->itemSaveData.itemState = static_cast<Model::ItemState>(n % 4);
    for (Model::BadgeDataSo* b : w.badges.allBadges) b->badgeSaveData.isUnlock = n % 2;
    for (Model::Triggers& t : w.triggers.allTriggers.triggerPool) t.triggerStep = n;
    w.taskBox->text = "任务" + std::to_string(n);
    w.save->playerProfile.name = "玩家" + std::to_string(n);
}

// A hook that makes the `n`th file step (counting from 1) do `what`.
void FaultAt(int n, std::function<int()> what) {
    auto count = std::make_shared<int>(0);
    Engine::FileFaults::Set([=](std::string_view) { return ++*count == n ? what() : 0; });
}

struct NoFaults {
    ~NoFaults() { Engine::FileFaults::Set({}); }
};

// The game on disk and the game the save writes over it. Files are written over in
// place, so what is on disk between the steps differs with the lengths: a new file as
// long as the old, shorter (the old tail is cut off in a step of its own) and longer.
struct Games {
    int from, to;
    const char* what;
};

struct SaveKillTest : ::testing::TestWithParam<Games> {
    SaveGame w;
    NoFaults reset;
    Files before, after;  // the whole save of game `from`, and of game `to`
    int from = GetParam().from, to = GetParam().to;

    void SetUp() override {
        ASSERT_NE(w.taskBox, nullptr);
        Play(w, to);
        w.save->SaveData(0);
        after = Snapshot(w.Data());
        Play(w, from);
        w.save->SaveData(0);
        before = Snapshot(w.Data());
        ASSERT_EQ(before.size(), after.size());
        for (const auto& [file, bytes] : before) ASSERT_NE(after.at(file), bytes) << file;
    }
};

INSTANTIATE_TEST_SUITE_P(Lengths, SaveKillTest,
                         ::testing::Values(Games{1, 2, "TheSameLength"}, Games{11, 2, "Shorter"},
                                           Games{2, 11, "Longer"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The steps of a save from one game to the other: a file is cut to its length exactly
// when the one it writes over was longer.
TEST_P(SaveKillTest, AFileIsCutToItsLengthOnlyWhenTheOldOneWasLonger) {
    std::vector<std::string> steps;
    Engine::FileFaults::Set([&](std::string_view step) {
        steps.emplace_back(step);
        return 0;
    });
    Play(w, to);
    w.save->SaveData(0);
    Engine::FileFaults::Set({});
    EXPECT_EQ(Snapshot(w.Data()), after);
    const auto longer = std::count_if(before.begin(), before.end(), [&](const auto& file) {
        return file.second.size() > after.at(file.first).size();
    });
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "truncate"), longer);
    // The files are written where they are: nothing is renamed over them.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "rename"), 0);
}

TEST_P(SaveKillTest, AKillAtAnyFileStepContinuesFromAWholeSave) {
    int olds = 0, news = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 500) << "the save never ended";
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultAt(step, [] { return ::raise(SIGKILL), 0; });
            Play(w, to);
            w.save->SaveData(0);
            ::_exit(0);  // the save ended before the step: every step was tried
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_GT(step, 20) << "fewer file steps than files";
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "step " << step;
        // The next start, then what a continue would read.
        Engine::LogCapture log;
        Utility::SaveFiles::Recover(true);
        const Files now = Snapshot(w.Data());
        if (now == before) {
            ++olds;
        } else {
            EXPECT_EQ(now, after) << "step " << step << ": a mix of two saves";
            ++news;
            EXPECT_TRUE(log.Contains("finished a save that was interrupted")) << "step " << step;
        }
        // Back to the old game on disk for the next kill.
        w.save->SaveData(0);
        ASSERT_EQ(Snapshot(w.Data()), before);
    }
    // Killed before the save was decided, the last one stays; after, the new one is finished.
    EXPECT_GE(olds, 4);  // the journal: created, written, flushed, closed, renamed
    EXPECT_GT(news, 5);
}

// A write error (a full disk) or any other failing step: before the save is decided it
// fails whole, logged, and the last save stays with no temporary file left; after it,
// the next start finishes it.
TEST_P(SaveKillTest, AFailingStepKeepsTheLastGoodSave) {
    bool decided = false;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 500) << "the save never ended";
        bool reached = false;
        FaultAt(step, [&] {
            reached = true;
            return ENOSPC;
        });
        Engine::LogCapture log;
        Play(w, to);
        w.save->SaveData(0);
        Engine::FileFaults::Set({});
        if (!reached) break;
        EXPECT_TRUE(log.Contains("the game was not saved")) << "step " << step;
        EXPECT_TRUE(log.Contains("No space left on device")) << "step " << step;
        if (!decided && Snapshot(w.Data()) != before) decided = true;
        if (!decided) {
            EXPECT_EQ(Snapshot(w.Data()), before) << "step " << step;
        } else {
            EXPECT_TRUE(log.Contains("finished at the next start") ||
                        log.Contains("the save is whole"))
                << "step " << step;
            Utility::SaveFiles::Recover(true);
            EXPECT_EQ(Snapshot(w.Data()), after) << "step " << step;
        }
        Play(w, from);
        w.save->SaveData(0);
        ASSERT_EQ(Snapshot(w.Data()), before) << "step " << step;
    }
    EXPECT_TRUE(decided);
}

TEST_P(SaveKillTest, AReadOnlyDataFolderFailsTheSaveAndKeepsTheLastOne) {
    // Root may write anywhere: the save then runs as an ordinary user.
    const bool root = ::geteuid() == 0;
    ::chmod(w.folder.root.c_str(), 0755);
    std::vector<fs::path> folders = {w.Data()};
    for (auto& e : fs::directory_iterator(w.Data()))
        if (e.is_directory()) folders.push_back(e.path());
    for (const fs::path& f : folders) ::chmod(f.c_str(), 0555);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        Engine::LogCapture log;
        Play(w, to);
        w.save->SaveData(0);
        ::_exit(log.Contains("the game was not saved") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (const fs::path& f : folders) ::chmod(f.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no log line said the save failed";
    EXPECT_EQ(Snapshot(w.Data()), before);
}

}  // namespace
