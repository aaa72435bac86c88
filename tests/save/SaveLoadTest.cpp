// SaveLoad: the files a save writes (names, folders, exact bytes), what a continue
// restores, and the files it must refuse without losing anything.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "save/SaveJson.h"
#include "save/SavePack.h"

using Model::ItemState;
using System::GameEvents;
using namespace SaveTest;

namespace {

void Put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string Get(const fs::path& file) {
    return Engine::ReadFile(file).value_or("<missing>");
}

// Every file below `root`, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(fs::relative(e.path(), root).string());
    return out;
}

int LinesContaining(const Engine::LogCapture& log, const std::string& part) {
    int n = 0;
    for (const std::string& line : log.lines) n += line.find(part) != std::string::npos;
    return n;
}

// A played game: the save pack, one of each record, every saved half away from its default.
struct PlayedGame {
    // Records a test makes itself, with names no content pack is written with; they
    // outlive the world whose pools list them.
    std::vector<std::unique_ptr<Engine::Asset>> made;
    SaveGame w;
    Model::EventDataSo* event = w.Record<Model::EventDataSo>("s02_e01");
    Model::EventDataSo* role = w.Record<Model::EventDataSo>("s01_role");
    Model::ItemDataSo* held = w.Record<Model::ItemDataSo>("Item_bandage");
    Model::ItemDataSo* used = w.Record<Model::ItemDataSo>("Item_apple");
    Model::BadgeDataSo* badge = w.Record<Model::BadgeDataSo>("Badge_brave");
    Model::TaskDataSo* achievement = w.Record<Model::TaskDataSo>("Achievement_first_shot");

    explicit PlayedGame(const std::string& pack = kSavePack) : w(pack) {}

    template <class T>
    T* Make(const std::string& name) {
        made.push_back(std::make_unique<T>(name));
        return static_cast<T*>(made.back().get());
    }

    // Memory moves away from what was saved, in every record.
    void PlayOn() {
        event->eventSaveData = {};
        role->eventSaveData = {};
        held->itemSaveData.itemState = ItemState::已消耗;
        used->itemSaveData.itemState = ItemState::已获得;
        w.items.itemHasPool = {used};
        badge->badgeSaveData.isUnlock = false;
        achievement->taskSaveData = {};
        w.triggers.allTriggers.triggerPool = {{"当前地图", 6}};
        if (w.taskBox) w.taskBox->text = "别的任务";
        w.save->playerProfile = {};
    }
};

struct SaveLoadTest : ::testing::Test, PlayedGame {};

// ---- what a save writes -----------------------------------------------------------

TEST_F(SaveLoadTest, SaveDataWritesEveryKindUnderItsNameInItsForm) {
    w.save->SaveData(0);
    const fs::path p = w.Data();
    EXPECT_EQ(FilesUnder(p),
              (std::set<std::string>{"Event0/s02_e01.json", "Event0/s01_role.json",
                                     "Item0/Item_bandage.json", "Item0/Item_apple.json",
                                     "Task.json", "Trigger0.json", "Badge0/brave.json",
                                     "Badge0/calm.json", "Player.json"}));
    EXPECT_EQ(Get(p / "Event0/s02_e01.json"),
              "{\n    \"eventIndex\": 4,\n    \"exchangeImageIndex\": -1,\n    \"isHide\": false,\n"
              "    \"isNew\": false,\n    \"isTeamHide\": false,\n    \"isAuto\": false,\n"
              "    \"isUnlock\": false,\n    \"posID\": \"\"\n}");
    EXPECT_EQ(Get(p / "Item0/Item_bandage.json"), R"({"itemState":1})");
    EXPECT_EQ(Get(p / "Item0/Item_apple.json"), R"({"itemState":3})");
    EXPECT_EQ(Get(p / "Task.json"), "带着小熊去手术室");
    EXPECT_EQ(Get(p / "Trigger0.json"),
              "{\n    \"triggerPool\": [\n        {\n            \"id\": \"当前地图\",\n"
              "            \"triggerStep\": 2\n        },\n        {\n            \"id\": \"门\",\n"
              "            \"triggerStep\": 1\n        }\n    ]\n}");
    EXPECT_EQ(Get(p / "Badge0/brave.json"), "{\n    \"isUnlock\": true\n}");
    EXPECT_EQ(Get(p / "Player.json"), "{\n    \"name\": \"乐乐\",\n    \"sex\": \"女\"\n}");
}

TEST_F(SaveLoadTest, ASaveReplacesChangedFilesAndLeavesIdenticalOnesAlone) {
    w.save->SaveData(0);
    // A file written again has a new modification time (the clock ticks in between).
    auto written = [&](const char* file) {
        struct stat s {};
        ::stat((w.Data() / file).c_str(), &s);
        return std::pair(s.st_mtim.tv_sec, s.st_mtim.tv_nsec);
    };
    const auto sameBefore = written("Event0/s01_role.json");
    const auto changedBefore = written("Event0/s02_e01.json");
    ::usleep(20000);
    event->eventSaveData.eventIndex = 5;
    w.save->SaveData(0);
    EXPECT_EQ(written("Event0/s01_role.json"), sameBefore);
    EXPECT_NE(written("Event0/s02_e01.json"), changedBefore);
    EXPECT_NE(Get(w.Data() / "Event0/s02_e01.json").find("\"eventIndex\": 5"), std::string::npos);
    // A file changed behind the game's back is written again.
    Put(w.Data() / "Event0/s01_role.json", "{}");
    w.save->SaveData(0);
    EXPECT_EQ(Get(w.Data() / "Event0/s01_role.json"),
              Utility::SaveJson::Write(role->eventSaveData, Utility::JsonForm::Indented));
}

TEST_F(SaveLoadTest, TheSlotNamesFoldersAndTheTriggerFileOnly) {
    w.save->SaveData(3);
    w.save->SaveData(-1);
    w.save->SaveToDoList(-1);
    w.save->SaveAchievements();
    const fs::path p = w.Data();
    for (const char* file :
         {"Event3/s02_e01.json", "Item3/Item_apple.json", "Badge3/brave.json", "Trigger3.json",
          "Event-1/s02_e01.json", "Trigger-1.json", "Task.json", "Achievement/first_shot.json"})
        EXPECT_TRUE(fs::exists(p / file)) << file;
    // No to-do exists, so no to-do folder; the achievement folder takes no slot.
    EXPECT_FALSE(fs::exists(p / "ToDo-1"));
    EXPECT_FALSE(fs::exists(p / "Event0"));
    EXPECT_EQ(Get(p / "Achievement/first_shot.json"),
              "{\n    \"isUnlock\": false,\n    \"taskProgress\": 2,\n    \"stackNum\": 0\n}");
}

TEST_F(SaveLoadTest, AnEmptyPoolMakesNoFolderAndAMissingFolderChangesNothing) {
    w.events.eventPool.clear();
    w.save->SaveEvents(0);
    EXPECT_FALSE(fs::exists(w.Data() / "Event0"));

    w.events.eventPool = {event, role};
    const Model::EventSaveData before = role->eventSaveData;
    w.save->LoadEvents(0);
    EXPECT_EQ(event->eventSaveData.eventIndex, 4);
    EXPECT_EQ(role->eventSaveData, before);
}

TEST_F(SaveLoadTest, AFreshRunWithoutFilesKeepsTheContentValues) {
    Engine::LogCapture log;
    const Model::EventSaveData before = role->eventSaveData;
    w.save->LoadData(0);
    EXPECT_EQ(role->eventSaveData, before);
    EXPECT_EQ(w.taskBox->text, "带着小熊去手术室");
    EXPECT_EQ(w.items.itemHasPool, (std::vector<Model::ItemDataSo*>{held}));
    EXPECT_EQ(w.save->playerProfile.name, "乐乐");
    EXPECT_EQ(LinesContaining(log, "left unread"), 0);
}

// ---- what a continue restores ---------------------------------------------------------

TEST_F(SaveLoadTest, LoadDataRestoresEveryRecordOfTheSavedGame) {
    w.save->SaveData(0);
    w.save->SaveAchievements();
    PlayOn();
    w.save->LoadData(0);
    EXPECT_EQ(event->eventSaveData.eventIndex, 4);
    EXPECT_EQ(role->eventSaveData,
              (Model::EventSaveData{1, 0, true, true, false, true, false, "s01_pos2"}));
    EXPECT_EQ(held->itemSaveData.itemState, ItemState::已获得);
    EXPECT_EQ(used->itemSaveData.itemState, ItemState::已消耗);
    EXPECT_EQ(w.items.itemHasPool, (std::vector<Model::ItemDataSo*>{held}));
    EXPECT_TRUE(badge->badgeSaveData.isUnlock);
    EXPECT_EQ(achievement->taskSaveData.taskProgress, Model::TaskProgress::Finished);
    EXPECT_EQ(w.triggers.allTriggers.triggerPool,
              (std::vector<Model::Triggers>{{"当前地图", 2}, {"门", 1}}));
    EXPECT_EQ(w.taskBox->text, "带着小熊去手术室");
    EXPECT_EQ(w.save->playerProfile, (Utility::PlayerProfile{"乐乐", "女"}));
}

TEST_F(SaveLoadTest, TheBackpackIsRebuiltFromTheLoadedStatesBeforeItRedraws) {
    w.save->SaveData(0);
    // Played on: the apple was taken (listed twice by accident), the bandage used up.
    used->itemSaveData.itemState = ItemState::已获得;
    held->itemSaveData.itemState = ItemState::已消耗;
    w.items.itemHasPool = {used, used};
    // An item without a file keeps its state and, held, stays in the backpack.
    Model::ItemDataSo* fresh = Make<Model::ItemDataSo>("Item_new");
    fresh->itemDefaultSet.id = "Item_new";
    fresh->itemSaveData.itemState = ItemState::已获得;
    w.items.itemDataPool.push_back(fresh);

    std::vector<std::vector<Model::ItemDataSo*>> redraws;
    GameEvents::updateItemInterface.SubscribeCallable(
        &redraws, [&] { redraws.push_back(w.items.itemHasPool); });
    w.save->LoadBackPackItems(0);
    const std::vector<Model::ItemDataSo*> expected{held, fresh};
    EXPECT_EQ(w.items.itemHasPool, expected);
    ASSERT_EQ(redraws.size(), 1u);
    EXPECT_EQ(redraws[0], expected);
    EXPECT_EQ(used->itemSaveData.itemState, ItemState::已消耗);
}

TEST_F(SaveLoadTest, LoadDataRedrawsItemsAndEventsAfterEverythingTheyShowIsLoaded) {
    w.save->SaveData(0);
    PlayOn();
    std::vector<std::string> heard;
    GameEvents::updateItemInterface.SubscribeCallable(
        &heard, [&] { heard.push_back("items:" + std::to_string(w.items.itemHasPool.size())); });
    GameEvents::updateEvents.SubscribeCallable(&heard, [&] {
        heard.push_back("events:" + std::to_string(event->eventSaveData.eventIndex) + ":" +
                        std::to_string(w.triggers.allTriggers.triggerPool.size()));
    });
    w.save->LoadData(0);
    // The backpack redraws once when rebuilt and once more with the rest of the screen.
    EXPECT_EQ(heard, (std::vector<std::string>{"items:1", "items:1", "events:4:2"}));
}

TEST_F(SaveLoadTest, LoadDataShowsTheMapOfTheLoadedCurrentMapTrigger) {
    // The pack's three maps, all hidden, under the map switcher.
    std::vector<Engine::SceneObject*> maps;
    for (const char* name : {"s01_home", "s02_ward", "s03_lab"})
        maps.push_back(w.world.Find(std::string("Maps/") + name));
    w.save->SaveData(0);  // on map 2
    PlayOn();             // walked on to map 6
    maps[2]->SetActive(true);
    w.save->LoadData(0);
    EXPECT_FALSE(maps[0]->activeSelf());
    EXPECT_TRUE(maps[1]->activeSelf());
    EXPECT_FALSE(maps[2]->activeSelf());
}

TEST_F(SaveLoadTest, ATriggerFileLackingNewIdsGetsThemAtStepZeroAfterItsOwn) {
    Put(w.Data() / "Trigger0.json",
        R"({"triggerPool": [{"id": "old", "triggerStep": 5}, {"id": "门", "triggerStep": 3}]})");
    w.triggers.triggerIDs.triggerIDs = {"当前地图", "门", "窗"};
    w.save->LoadTrigger(0);
    EXPECT_EQ(w.triggers.allTriggers.triggerPool,
              (std::vector<Model::Triggers>{{"old", 5}, {"门", 3}, {"当前地图", 0}, {"窗", 0}}));
}

TEST_F(SaveLoadTest, AnEventFileWithoutMembersLoadsTheirConstructionDefaults) {
    Put(w.Data() / "Event0/s01_role.json", R"({"eventIndex": 3, "unknownMember": [1]})");
    w.save->LoadEvents(0);
    // Not picture 0, and not the values memory held before the load either.
    EXPECT_EQ(role->eventSaveData,
              (Model::EventSaveData{3, -1, false, false, false, false, false, ""}));
}

// The save pack with a to-do begun: its own fixture, as the to-do must be in the pack.
struct SaveLoadToDoTest : ::testing::Test {
    PackVariant pack{kSavePack, {{"records/tasks.json", R"([
  { "type": "TaskDataSo", "name": "Achievement_first_shot",
    "taskDefaultSet": { "taskID": "first_shot" }, "taskSaveData": { "taskProgress": "Finished" } },
  { "type": "TaskDataSo", "name": "ToDo_find_bear", "taskDefaultSet": { "taskID": "find_bear" },
    "taskSaveData": { "isUnlock": true, "taskProgress": "Ongoing", "stackNum": 2 } },
  { "type": "TaskPoolSo", "name": "TaskPool",
    "allAchievement": ["Achievement_first_shot"], "allToDoList": ["ToDo_find_bear"] }
])"}}};
    SaveGame w{pack.Dir()};
};

TEST_F(SaveLoadToDoTest, ToDosAreSavedAndLoadedOnlyByTheirOwnOperations) {
    Model::TaskDataSo* todo = w.Record<Model::TaskDataSo>("ToDo_find_bear");
    ASSERT_EQ(todo->taskSaveData, (Model::TaskSaveData{true, Model::TaskProgress::Ongoing, 2}));
    w.save->SaveData(0);
    EXPECT_FALSE(fs::exists(w.Data() / "ToDo0"));
    w.save->SaveToDoList(0);
    EXPECT_TRUE(fs::exists(w.Data() / "ToDo0/find_bear.json"));
    todo->taskSaveData = {};
    w.save->LoadData(0);
    EXPECT_EQ(todo->taskSaveData, Model::TaskSaveData{});
    w.save->LoadToDoList(0);
    EXPECT_EQ(todo->taskSaveData, (Model::TaskSaveData{true, Model::TaskProgress::Ongoing, 2}));
}

// Not a fixture test: the task panel is a single instance, so no other world may live.
TEST(SaveLoadTaskPanelTest, WithoutTheTaskPanelTheTaskTextIsSkippedAndTheRestSaved) {
    PackVariant withoutPanel(kSavePack, {{"ui/TaskView.json", R"({ "name": "TaskView" })"}});
    PlayedGame bare(withoutPanel.Dir());
    Engine::LogCapture log;
    bare.w.save->SaveData(0);
    EXPECT_FALSE(fs::exists(bare.w.Data() / "Task.json"));
    EXPECT_TRUE(fs::exists(bare.w.Data() / "Event0/s02_e01.json"));
    EXPECT_EQ(LinesContaining(log, "no TaskUICtrl"), 1);
    Put(bare.w.Data() / "Task.json", "任务");
    bare.PlayOn();
    bare.w.save->LoadData(0);
    EXPECT_EQ(LinesContaining(log, "no TaskUICtrl"), 2);
    EXPECT_EQ(bare.event->eventSaveData.eventIndex, 4);
}

TEST_F(SaveLoadTest, WithoutDataBaseEveryOperationLogsAndWritesNothing) {
    w.save->dataBaseData = nullptr;
    Engine::LogCapture log;
    w.save->SaveData(0);
    w.save->LoadData(0);
    w.save->SaveAchievements();
    EXPECT_EQ(FilesUnder(w.Data()), (std::set<std::string>{"Task.json", "Player.json"}));
    EXPECT_GE(LinesContaining(log, "dataBaseData is not set"), 9);
}

// ---- files that must not be trusted ---------------------------------------------------

struct Hostile {
    const char* what;
    const char* file;  // relative to the data folder
    std::string bytes;
};

std::string Deep(int depth) {
    return "{\"triggerPool\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST(SaveLoadHostileTest, AFileThatIsNotItsRecordKeepsMemoryAndLogsOneLineNamingIt) {
    const std::vector<Hostile> cases = {
        {"truncated event", "Event0/s02_e01.json", "{\n    \"eventIndex\": 0,\n    \"isH"},
        {"empty event", "Event0/s02_e01.json", ""},
        {"binary event", "Event0/s02_e01.json",
         std::string("\x7f"
                     "ELF\x02\x01\x00\x00\xff",
                     9)},
        {"event of wrong types", "Event0/s02_e01.json", R"({"eventIndex": "0", "isHide": 0})"},
        {"event index beyond 32 bits", "Event0/s02_e01.json", R"({"eventIndex": 4294967296})"},
        {"item state without a name", "Item0/Item_bandage.json", R"({"itemState":7})"},
        {"item state as text", "Item0/Item_bandage.json", R"({"itemState":"已消耗"})"},
        {"trigger step beyond 32 bits", "Trigger0.json",
         R"({"triggerPool":[{"id":"当前地图","triggerStep":99999999999}]})"},
        {"triggers 10,000 deep", "Trigger0.json", Deep(10000)},
        {"badge of wrong type", "Badge0/brave.json", R"({"isUnlock": "yes"})"},
        {"achievement truncated", "Achievement/first_shot.json", R"({"taskProgress": )"},
        {"player of wrong type", "Player.json", R"({"name": 12})"},
        {"task text not UTF-8", "Task.json", std::string("\xff\xfe\x00t", 4)},
        {"event naming a member twice", "Event0/s02_e01.json",
         R"({"eventIndex": 1, "isHide": true, "eventIndex": 2})"},
        {"trigger naming a member twice", "Trigger0.json",
         R"({"triggerPool":[{"id":"当前地图","triggerStep":1,"triggerStep":5}]})"},
        {"event beyond its size limit", "Event0/s02_e01.json",
         "{\"posID\": \"" + std::string(70 * 1024, 'p') + "\"}"},
        {"task text beyond its size limit", "Task.json", std::string(400 * 1024, 'x')},
        {"triggers beyond their size limit", "Trigger0.json",
         std::string(2 * 1024 * 1024, ' ') + "{}"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        PlayedGame game;
        SaveGame& w = game.w;
        Model::EventDataSo* event = game.event;
        Model::ItemDataSo* held = game.held;
        Model::BadgeDataSo* badge = game.badge;
        Model::TaskDataSo* achievement = game.achievement;
        w.save->SaveData(0);
        w.save->SaveAchievements();
        game.PlayOn();
        Put(w.Data() / c.file, c.bytes);
        // The played-on value of the record the hostile file belongs to.
        const Model::EventSaveData eventBefore = event->eventSaveData;
        const ItemState heldBefore = held->itemSaveData.itemState;

        Engine::LogCapture log;
        w.save->LoadData(0);
        const std::string file = (w.Data() / c.file).string();
        EXPECT_EQ(LinesContaining(log, "left unread"), 1);
        EXPECT_EQ(LinesContaining(log, file), 1);
        const std::string part = c.file;
        // That record keeps what memory held; every other record is loaded.
        if (part.starts_with("Event0"))
            EXPECT_EQ(event->eventSaveData, eventBefore);
        else
            EXPECT_EQ(event->eventSaveData.eventIndex, 4);
        if (part.starts_with("Item0")) {
            EXPECT_EQ(held->itemSaveData.itemState, heldBefore);
            // The backpack still lists exactly the items held: the bandage keeps its
            // played-on 已消耗 and the apple's file says 已消耗 too.
            EXPECT_TRUE(w.items.itemHasPool.empty());
        } else {
            EXPECT_EQ(held->itemSaveData.itemState, ItemState::已获得);
        }
        EXPECT_EQ(w.triggers.allTriggers.triggerPool[0].triggerStep,
                  part == "Trigger0.json" ? 6 : 2);
        EXPECT_EQ(badge->badgeSaveData.isUnlock, part != "Badge0/brave.json");
        EXPECT_EQ(achievement->taskSaveData.taskProgress, part.starts_with("Achievement")
                                                              ? Model::TaskProgress::Idle
                                                              : Model::TaskProgress::Finished);
        EXPECT_EQ(w.save->playerProfile.name, part == "Player.json" ? "" : "乐乐");
        EXPECT_EQ(w.taskBox->text, part == "Task.json" ? "别的任务" : "带着小熊去手术室");
        // The hostile file itself is left for the next save to replace.
        EXPECT_EQ(Get(w.Data() / c.file), c.bytes);
    }
}

// Values a file holds out of range are put right, each with one log line, and the
// rest of the file and of the save is kept.
TEST_F(SaveLoadTest, OutOfRangeValuesAndByteOrderMarksArePutRight) {
    made.push_back(std::make_unique<Engine::TextAsset>("s02_e01", "一|二|三|四|五|六"));
    event->eventDefaultSet.dialog = static_cast<Engine::TextAsset*>(made.back().get());
    struct Case {
        const char* what;
        std::string file, bytes;
        int section, step;  // what the event's section and the map trigger load as
        std::string task;   // and the task text
    };
    const std::string saved = "带着小熊去手术室";
    const std::string bom = "\xEF\xBB\xBF";
    const std::vector<Case> cases = {
        {"negative section", "Event0/s02_e01.json", R"({"eventIndex": -5, "isHide": true})", 0, 2,
         saved},
        {"section past the script", "Event0/s02_e01.json",
         R"({"eventIndex": 2147483647, "isHide": true})", 5, 2, saved},
        // Step 0 of the map trigger is a new game's: the first map, which makes it step 1.
        {"trigger step far up", "Trigger0.json",
         R"({"triggerPool":[{"id":"当前地图","triggerStep":2147483647}]})", 4, 1, saved},
        {"trigger step far down", "Trigger0.json",
         R"({"triggerPool":[{"id":"当前地图","triggerStep":-2147483648}]})", 4, 1, saved},
        {"byte-order mark before an event", "Event0/s02_e01.json",
         bom + R"({"eventIndex": 1, "isHide": true})", 1, 2, saved},
        {"byte-order mark before the task", "Task.json", bom + "别的任务", 4, 2, "别的任务"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.save->SaveData(0);
        PlayOn();
        Put(w.Data() / c.file, c.bytes);
        Engine::LogCapture log;
        w.save->LoadData(0);
        EXPECT_EQ(LinesContaining(log, "the rest of it is kept"), 1);
        EXPECT_EQ(LinesContaining(log, c.file), 1);
        EXPECT_EQ(event->eventSaveData.eventIndex, c.section);
        EXPECT_EQ(w.triggers.allTriggers.triggerPool[0].triggerStep, c.step);
        EXPECT_EQ(w.taskBox->text, c.task);
        // The rest is loaded as saved.
        EXPECT_EQ(role->eventSaveData.posID, "s01_pos2");
        EXPECT_EQ(badge->badgeSaveData.isUnlock, true);
        w.taskBox->text = saved;
        w.triggers.allTriggers.triggerPool[0].triggerStep = 2;
        event->eventSaveData.eventIndex = 4;
    }
}

// Links inside the data folder are never followed: a to-do that is a link to a file
// elsewhere is not shown, a folder that is a link is not read from nor written into.
TEST_F(SaveLoadTest, LinksInsideTheDataFolderAreNotFollowed) {
    w.save->SaveData(0);
    PlayOn();
    const fs::path outside = w.folder.root / "outside";
    Put(outside / "s02_e01.json", R"({"eventIndex": 9})");
    Put(outside / "secret.txt", "root:x:0:0");
    fs::remove(w.Data() / "Task.json");
    fs::create_symlink(outside / "secret.txt", w.Data() / "Task.json");
    fs::remove_all(w.Data() / "Event0");
    fs::create_directory_symlink(outside, w.Data() / "Event0");

    Engine::LogCapture log;
    w.save->LoadData(0);
    EXPECT_EQ(w.taskBox->text, "别的任务");  // what memory held
    EXPECT_NE(event->eventSaveData.eventIndex, 9);
    EXPECT_EQ(LinesContaining(log, "is a link"), 3);  // the task and the two events

    // A save writes nothing through the linked folder, says so, and keeps the rest.
    log.Clear();
    w.save->SaveData(0);
    EXPECT_EQ(Get(outside / "s02_e01.json"), R"({"eventIndex": 9})");
    EXPECT_FALSE(fs::exists(outside / "s01_role.json"));
    EXPECT_EQ(Get(outside / "secret.txt"), "root:x:0:0");
    EXPECT_TRUE(log.Contains("nothing goes through it"));
    EXPECT_TRUE(log.Contains("the game was not saved"));
}

TEST_F(SaveLoadTest, AFolderInPlaceOfAFileIsRefusedLikeABrokenFile) {
    w.save->SaveData(0);
    PlayOn();
    fs::remove(w.Data() / "Event0/s02_e01.json");
    fs::create_directories(w.Data() / "Event0/s02_e01.json/inside");
    Engine::LogCapture log;
    w.save->LoadEvents(0);
    EXPECT_EQ(event->eventSaveData, Model::EventSaveData{});
    EXPECT_EQ(role->eventSaveData.posID, "s01_pos2");
    EXPECT_EQ(LinesContaining(log, "is not a file"), 1);

    // Saving over it fails for that file alone, with one line, and the rest is written.
    log.Clear();
    w.save->SaveEvents(0);
    EXPECT_EQ(LinesContaining(log, "s02_e01.json not saved"), 1);
    EXPECT_EQ(Get(w.Data() / "Event0/s01_role.json"),
              Utility::SaveJson::Write(role->eventSaveData, Utility::JsonForm::Indented));
}

TEST_F(SaveLoadTest, NamesThatWouldLeaveTheDataFolderAreRefused) {
    const std::vector<std::string> names = {
        "", ".", "..", "../escape", "a/b", "a\\b", std::string("nul\0/../x", 9), "/abs"};
    for (const std::string& name : names) {
        auto* e = Make<Model::EventDataSo>(name);
        e->eventSaveData.eventIndex = 9;
        w.events.eventPool.push_back(e);
        auto* i = Make<Model::ItemDataSo>(name);
        i->itemDefaultSet.id = name;
        i->itemSaveData.itemState = ItemState::已获得;
        w.items.itemDataPool.push_back(i);
        auto* b = Make<Model::BadgeDataSo>("Badge_" + name);
        b->badgeDefaultSet.badgeID = name;
        b->badgeSaveData.isUnlock = true;
        w.badges.allBadges.push_back(b);
        auto* a = Make<Model::TaskDataSo>("Achievement_" + name);
        a->taskDefaultSet.taskID = name;
        w.tasks.allAchievement.push_back(a);
    }
    Engine::LogCapture log;
    w.save->SaveData(0);
    w.save->SaveAchievements();
    // One line per refused record (events, items, badges, achievements), nothing beside
    // the data folder, and the ordinary records saved as ever.
    EXPECT_EQ(LinesContaining(log, "cannot name a save file"), 4 * int(names.size()));
    for (auto& e : fs::directory_iterator(w.folder.root))
        EXPECT_EQ(e.path().filename(), "data") << e.path();
    EXPECT_EQ(FilesUnder(w.Data()).size(), 10u);

    log.Clear();
    Put(w.folder.root / "escape.json", R"({"eventIndex": 1})");
    w.save->LoadData(0);
    EXPECT_EQ(LinesContaining(log, "cannot name a save file"), 4 * int(names.size()));
    for (Model::EventDataSo* e : w.events.eventPool)
        if (e != event && e != role) {
            EXPECT_EQ(e->eventSaveData.eventIndex, 9) << e->name;
        }
    // A held item with a refused name still stands in the backpack.
    EXPECT_EQ(w.items.itemHasPool.size(), 1u + names.size());
}

// Temporary files a kill left are swept when the game starts next; a save leaves none.
TEST(SaveLoadStartTest, SavesLeaveNoTemporaryFilesAndTheNextStartSweepsThoseACrashLeft) {
    DataRoot folder;
    const fs::path events = folder.data / "Event0";
    {
        TestWorld first(kSavePack, folder.data);
        first.On<Utility::SaveLoad>("SaveLoad").SaveData(0);
        for (const std::string& f : FilesUnder(folder.data)) EXPECT_TRUE(f.ends_with(".json")) << f;
        Put(events / "s02_e01.json.tmp-a1B2c3", "{\"eventIn");
        Put(folder.data / "Trigger0.json.tmp-ZZZZZZ", "");
        Put(folder.data / "Save.journal.tmp-q1w2e3", "brave-bear batch 1\n");
        // Files that only look alike are not the game's to remove.
        Put(events / "notes.tmp-a1B2c3", "mine");
        Put(events / "s02_e01.json.tmp-toolong", "mine");
    }
    Engine::LogCapture log;
    TestWorld next(kSavePack, folder.data);
    EXPECT_FALSE(fs::exists(events / "s02_e01.json.tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists(folder.data / "Trigger0.json.tmp-ZZZZZZ"));
    EXPECT_FALSE(fs::exists(folder.data / "Save.journal.tmp-q1w2e3"));
    EXPECT_TRUE(fs::exists(events / "notes.tmp-a1B2c3"));
    EXPECT_TRUE(fs::exists(events / "s02_e01.json.tmp-toolong"));
    EXPECT_EQ(LinesContaining(log, "left by a save that did not finish"), 3);
}

}  // namespace
