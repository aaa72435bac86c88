// A game killed in the middle of saving: a child process saves in a loop and is
// killed at random moments; every save file left behind must still read as its record.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "save/SaveFiles.h"
#include "save/SaveJson.h"
#include "save/SavePack.h"

using namespace SaveTest;

namespace {

// Reads `file` as the record its folder says it holds; the reason when it does not.
std::optional<std::string> ReadsAsItsRecord(const fs::path& file, const fs::path& data) {
    // An empty result means the file is good, the same convention as SaveJson::Read, so each
    // branch can pass that call's result straight on.
    std::optional<std::string> bytes = Engine::ReadFile(file);
    if (!bytes) return std::string("unreadable");
    // The folder is taken relative to the data folder: Event0/s01_e0.json gives "Event0", while a
    // file directly below it, such as Player.json, gives ".".
    const std::string folder = fs::relative(file.parent_path(), data).string();
    const std::string name = file.filename().string();
    // The task text has no JSON structure to check, so the prefix that each pass of the child
    // writes takes its place; an empty file fails it.
    if (name == "Task.json")
        return bytes->starts_with("任务第") ? std::nullopt
                                            : std::optional<std::string>("task text: " + *bytes);
    if (folder == "Event0") {
        // The record is only a target for the read. A kill can leave the values of whichever pass
        // came last, so the test cannot know them and asks only whether they parse.
        Model::EventSaveData r;
        return Utility::SaveJson::Read(*bytes, r);
    }
    if (folder == "Item0") {
        Model::ItemSaveData r;
        return Utility::SaveJson::Read(*bytes, r);
    }
    if (folder == "Badge0") {
        Model::BadgeSaveData r;
        return Utility::SaveJson::Read(*bytes, r);
    }
    if (folder == "Achievement") {
        Model::TaskSaveData r;
        return Utility::SaveJson::Read(*bytes, r);
    }
    if (name == "Trigger0.json") {
        Model::TriggerSaveData r;
        return Utility::SaveJson::Read(*bytes, r);
    }
    if (name == "Player.json") {
        Utility::PlayerProfile r;
        return Utility::SaveJson::Read(*bytes, r);
    }
    // Being listed nowhere above is a failure in itself, so a stray file at the top of the data
    // folder is reported just like a torn record.
    return std::string("a file no save writes");
}

// The save pack with a bigger story: 40 events, 10 items, 10 badges, 5 achievements and
// 30 triggers, written out as its records.
std::string BiggerStory() {
    // The records form one JSON array. Each entry ends in a comma because the database record
    // always follows as the last one. The other strings collect the names that the pools list
    // further down.
    std::string records = "[\n";
    std::string events, items, badges, achievements, triggers, ids;
    // The separator goes before each entry except the first, so no list ends in a comma, which
    // JSON does not allow.
    auto add = [](std::string& list, const std::string& entry) {
        list += (list.empty() ? "" : ", ") + entry;
    };
    for (int i = 0; i < 40; ++i) {
        // The counter itself is part of the name, so names stay unique although the scene number
        // repeats: 0 gives s01_e0, 7 gives s01_e7 and 39 gives s05_e39.
        const std::string name = "s0" + std::to_string(i % 7 + 1) + "_e" + std::to_string(i);
        records += R"(  { "type": "EventDataSo", "name": ")" + name + "\" },\n";
        add(events, "\"" + name + "\"");
    }
    for (int i = 0; i < 10; ++i) {
        const std::string name = "Item_" + std::to_string(i);
        records += R"(  { "type": "ItemDataSo", "name": ")" + name +
                   R"(", "itemDefaultSet": { "id": ")" + name + "\" } },\n";
        add(items, "\"" + name + "\"");
        const std::string badge = "badge" + std::to_string(i);
        records += R"(  { "type": "BadgeDataSo", "name": "Badge_)" + badge +
                   R"(", "badgeDefaultSet": { "badgeID": ")" + badge + "\" } },\n";
        add(badges, "\"Badge_" + badge + "\"");
    }
    for (int i = 0; i < 5; ++i) {
        const std::string id = "ach" + std::to_string(i);
        records += R"(  { "type": "TaskDataSo", "name": "Achievement_)" + id +
                   R"(", "taskDefaultSet": { "taskID": ")" + id + "\" } },\n";
        add(achievements, "\"Achievement_" + id + "\"");
    }
    // Each trigger is listed twice in the same order, as a pool entry at step 0 and as a bare id,
    // so both lists of the pool record agree.
    for (int i = 0; i < 30; ++i) {
        const std::string id = "触发" + std::to_string(i);
        add(triggers, R"({ "id": ")" + id + R"(", "triggerStep": 0 })");
        add(ids, "\"" + id + "\"");
    }
    records +=
        R"(  { "type": "EventPoolSo", "name": "EventPool", "eventPool": [)" + events + "] },\n";
    records +=
        R"(  { "type": "ItemPoolSo", "name": "ItemPool", "itemDataPool": [)" + items + "] },\n";
    records +=
        R"(  { "type": "BadgePool", "name": "BadgePool", "allBadges": [)" + badges + "] },\n";
    records += R"(  { "type": "TaskPoolSo", "name": "TaskPool", "allAchievement": [)" +
               achievements + "] },\n";
    records +=
        R"(  { "type": "TriggerPoolSo", "name": "TriggerPool", "allTriggers": { "triggerPool": [)" +
        triggers + R"(] }, "triggerIDs": { "triggerIDs": [)" + ids + "] } },\n";
    // The database record ties the five pools together by name, so a pool renamed above must be
    // renamed here too. It has no trailing comma, and the bracket after it closes the array.
    records += R"(  { "type": "AllDataBaseSo", "name": "AllDataBase", "dataBase": {
    "eventPoolData": "EventPool", "backPackItemPoolData": "ItemPool", "taskPoolData": "TaskPool",
    "allTriggerData": "TriggerPool", "allBadgeData": "BadgePool" } }
]
)";
    return records;
}

TEST(SaveLoadCrashTest, KilledWhileSavingEveryFileStillReads) {
    // The generated story replaces the pack's records, and the task records become an empty array
    // so that they add nothing to it. The two size checks below prove that the generated text was
    // really loaded.
    PackVariant pack(kSavePack,
                     {{"records/records.json", BiggerStory()}, {"records/tasks.json", "[]"}});
    SaveGame w(pack.Dir());
    ASSERT_EQ(w.events.eventPool.size(), 40u);
    ASSERT_EQ(w.triggers.allTriggers.triggerPool.size(), 30u);

    std::mt19937 random(20240611);  // fixed, so a failure repeats
    // The kill comes up to 30 ms after the fork, so it can land before the first save, inside one
    // or between two.
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    constexpr int kRounds = 25;
    for (int round = 0; round < kRounds; ++round) {
        // The fork gives the child its own copy of the game. What it changes in memory never
        // reaches the parent; only the files are shared, and each round saves over what the last
        // one left.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it cannot run on into the parent's checks; only a
        // signal ends it.
        if (child == 0) {
            // Each pass changes every record, so every file is rewritten with other bytes.
            for (int pass = 0;; ++pass) {
                // The length of posID runs from 0 to 49 and starts again, so files shrink as well
                // as grow: pass 49 writes 49 letters, pass 50 none.
                for (auto* e : w.events.eventPool) {
                    e->eventSaveData.eventIndex = pass;
                    e->eventSaveData.posID = std::string(pass % 50, 'p');
                }
                // The remainder keeps the state between 0 and 3. A 4 would be refused on reading
                // and fail the test without any torn file.
                for (auto* i : w.items.itemDataPool)
                    i->itemSaveData.itemState = static_cast<Model::ItemState>(pass % 4);
                for (auto* b : w.badges.allBadges) b->badgeSaveData.isUnlock = pass % 2;
                for (auto& t : w.triggers.allTriggers.triggerPool) t.triggerStep = pass;
                w.taskBox->text = "任务第" + std::to_string(pass) + std::string(pass % 300, '!');
                w.save->playerProfile.name = std::string(pass % 40, 'n');
                w.save->SaveData(0);
                // This is a second call after the main save, so a kill can also fall between the
                // two.
                w.save->SaveAchievements();
            }
        }
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        // Waiting makes sure the child is gone before the parent touches the files; otherwise
        // Recover could run against a save still in progress.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        // What the next start does: a save that was complete is finished, the temporary
        // files of one that was not are swept. Then every file reads as its record.
        Utility::SaveFiles::Recover(true);
        // EXPECT rather than ASSERT lets the walk go on, so one round names each bad file instead
        // of just the first.
        for (auto& entry : fs::recursive_directory_iterator(w.Data())) {
            if (entry.is_directory()) continue;
            auto reason = ReadsAsItsRecord(entry.path(), w.Data());
            EXPECT_EQ(reason, std::nullopt) << "round " << round << ": " << entry.path();
        }
    }

    // The parent's task text never saw the child's changes, so it needs the expected prefix before
    // the last check. This save also shows that a folder left by 25 kills can still be written
    // normally.
    w.taskBox->text = "任务第0";
    w.save->SaveData(0);
    w.save->SaveAchievements();
    for (auto& entry : fs::recursive_directory_iterator(w.Data())) {
        if (entry.is_directory()) continue;
        EXPECT_EQ(ReadsAsItsRecord(entry.path(), w.Data()), std::nullopt) << entry.path();
    }
    // And a continue reads the whole game without a complaint.
    Engine::LogCapture log;
    // The capture begins after the saves above, so only lines logged from the load onwards can
    // fail the check.
    w.save->LoadData(0);
    EXPECT_FALSE(log.Contains("left unread"));
}

}  // namespace
