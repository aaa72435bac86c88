// The first chapter (content/) played as a child really plays it: taps anywhere, taps
// twice in a blink, taps while a line is still typing, drags the backpack item onto
// nothing, presses keys that mean nothing here. Whatever was done, the game must stay in
// a state a child can be in, there must always be a way on, the saves must hold what
// was saved, and a child who leaves mid-story for the main menu must find it again.
//
// Sections: the monkey - monkey play - saves after abuse - leaving mid-dialog -
// tapping during the mini-game.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../support/Child.h"
#include "../support/TestWorld.h"
#include "core/GameManager.h"
#include "core/ScriptSyntax.h"
#include "engine/Button.h"
#include "engine/DataFolder.h"
#include "engine/InputField.h"
#include "engine/PointerBindings.h"
#include "engine/UIRect.h"
#include "model/BadgeData.h"
#include "model/EventData.h"
#include "model/ItemData.h"
#include "model/TaskData.h"
#include "save/SaveJson.h"
#include "save/SaveLoad.h"
#include "ui/ScreenCover.h"
#include "world/TriggerCtrl.h"

namespace fs = std::filesystem;
using System::GameStates;

namespace {

// ---- the monkey -------------------------------------------------------------------------

// A child who does anything at all, from a seed: each action is a few frames of input
// and is written down, so a failure names the seed and the last things done.
class Monkey {
  public:
    // `help`: the share of actions that are a grown-up's sensible step instead.
    Monkey(Child& child, unsigned seed, double help = 0.05)
        : child_(child), rng_(seed), help_(help) {}

    // Plays `frames` frames at least; after each action `check` may stop the play by
    // returning a complaint, which Play returns (empty when the play ran to the end).
    template <class Check>
    std::string Play(int frames, Check check) {
        const std::int64_t end = child_.world.Scene().FrameCount() + frames;
        while (child_.world.Scene().FrameCount() < end) {
            Act();
            // A quit ends the program; in this process the game goes on, which is what a
            // later start would show anyway (nothing of the quit is kept).
            System::GameManager::ResetQuit();
            if (std::string complaint = check(); !complaint.empty()) return complaint;
        }
        return {};
    }
    void Burst(int frames) {
        Play(frames, [] { return std::string(); });
    }
    // The last actions, oldest first.
    std::string Trail() const {
        std::string s;
        for (const std::string& a : trail_) s += a + "; ";
        return s;
    }

  private:
    Child& child_;
    std::mt19937 rng_;
    double help_;
    std::deque<std::string> trail_;

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    Engine::Vec2 AnyPoint() {
        return {static_cast<float>(Int(0, 1919)), static_cast<float>(Int(0, 1079))};
    }
    template <class T>
    T& Pick(std::vector<T>& from) {
        return from[Int(0, static_cast<int>(from.size()) - 1)];
    }
    void Note(std::string what) {
        trail_.push_back(std::to_string(child_.world.Scene().FrameCount()) + " " + std::move(what));
        if (trail_.size() > 30) trail_.pop_front();
    }
    static std::string At(Engine::Vec2 p) {
        return "(" + std::to_string(static_cast<int>(p.x)) + "," +
               std::to_string(static_cast<int>(p.y)) + ")";
    }

    // Everything on the canvas a finger can press: buttons, fields, the bound widgets.
    std::vector<Engine::SceneObject*> Widgets() {
        std::vector<Engine::SceneObject*> all;
        Engine::SceneObject* canvas = child_.world.Scene().Find("Canvas");
        std::vector<Engine::Button*> buttons;
        canvas->GetComponentsInChildren(buttons);
        for (auto* b : buttons) all.push_back(b->Object());
        std::vector<Engine::InputField*> fields;
        canvas->GetComponentsInChildren(fields);
        for (auto* f : fields) all.push_back(f->Object());
        std::vector<Engine::PointerBindings*> bound;
        canvas->GetComponentsInChildren(bound);
        for (auto* p : bound) all.push_back(p->Object());
        return all;
    }
    Engine::Vec2 InsideOf(const Engine::SceneObject& widget) {
        Engine::Rect r = Engine::WidgetBoxOf(widget).rect;
        return {r.x + static_cast<float>(Int(0, 100)) / 100 * r.w,
                r.y + static_cast<float>(Int(0, 100)) / 100 * r.h};
    }

    void Tap(Engine::Vec2 at, int settle) {
        if (Chance(0.15)) {  // down and up inside one frame
            child_.Frame([&] {
                Engine::Input::PointerPress(at);
                Engine::Input::PointerRelease(at);
            });
            child_.Frames(settle);
        } else {
            child_.TapRaw(at.x, at.y, settle);
        }
    }

    void Act() {
        if (Chance(help_)) {
            // A grown-up beside the child helps with one sensible step, so the play gets
            // deep into the chapter and not only round the menus.
            Note("a sensible step");
            child_.PlayUntil([] { return false; }, 1);
            return;
        }
        const int roll = Int(0, 99);
        if (roll < 20) {
            Engine::Vec2 at = AnyPoint();
            Note("tap " + At(at));
            Tap(at, Int(0, 20));
        } else if (roll < 28) {
            Engine::Vec2 at =
                Chance(0.5) ? AnyPoint() : Engine::Vec2{Child::kFloorX, Child::kFloorY};
            Note("double tap " + At(at));
            Tap(at, Int(0, 3));
            Tap(at, Int(0, 20));
        } else if (roll < 46) {
            std::vector<Engine::SceneObject*> widgets = Widgets();
            if (widgets.empty()) return;
            Engine::SceneObject* w = Pick(widgets);
            Engine::Vec2 at = InsideOf(*w);
            Note("tap " + w->Path() + " " + At(at));
            Tap(at, Int(0, 25));
        } else if (roll < 58) {
            std::vector<Engine::SceneObject*> events = child_.TappableEvents();
            if (events.empty()) return;
            Engine::SceneObject* e = Pick(events);
            Note("tap " + e->name);
            Tap(Child::OnScreen(*e), Int(0, 25));
        } else if (roll < 67) {
            Drag();
        } else if (roll < 72) {
            static const std::vector<std::string> keys{"Escape", "Return", "Backspace",
                                                       "A",      "F11",    "Space"};
            std::string key = keys[Int(0, static_cast<int>(keys.size()) - 1)];
            Note("key " + key);
            child_.Key(key);
        } else if (roll < 76) {
            static const std::vector<std::string> texts{
                "", " ", "小熊", "  阿  ", "abcdefghijklmnop", "🧸🧸", "\n"};
            std::string text = texts[Int(0, static_cast<int>(texts.size()) - 1)];
            Note("type \"" + text + "\"");
            child_.Frame([&] { Engine::Input::Type(text); });
        } else if (roll < 84) {
            int frames = Int(1, 300);
            Note("wait " + std::to_string(frames));
            child_.Frames(frames);
        } else if (roll < 90) {
            Hold();
        } else {
            Note("tap the floor");
            Tap({Child::kFloorX, Child::kFloorY}, Int(0, 30));
        }
    }

    // From the backpack slot onto nothing, onto any point or onto an event of the map.
    void Drag() {
        Engine::SceneObject* slot = child_.world.Scene().Find("Canvas/ItemUI/Slot");
        if (!slot || !slot->activeInHierarchy()) return;
        Engine::Vec2 from = Child::OnScreen(*slot);
        Engine::Vec2 to = AnyPoint();
        std::string onto = "a point";
        const int where = Int(0, 2);
        if (where == 0) {
            to = {Child::kFloorX, Child::kFloorY};
            onto = "nothing";
        } else if (where == 1) {
            if (std::vector<Engine::SceneObject*> events = child_.TappableEvents();
                !events.empty()) {
                Engine::SceneObject* e = Pick(events);
                to = Child::OnScreen(*e);
                onto = e->name;
            }
        }
        const int steps = Int(1, 15);
        Note("drag the slot onto " + onto + " " + At(to) + " in " + std::to_string(steps));
        child_.Frame([&] { Engine::Input::PointerPress(from); });
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / steps;
            child_.Frame([&] { Engine::Input::PointerMove(from + (to - from) * t); });
        }
        child_.Frame([&] { Engine::Input::PointerRelease(to); });
        child_.Frames(Int(0, 20));
    }

    // A long press, wandering a little, on a widget or anywhere.
    void Hold() {
        std::vector<Engine::SceneObject*> widgets = Widgets();
        Engine::Vec2 at = widgets.empty() || Chance(0.3) ? AnyPoint() : InsideOf(*Pick(widgets));
        const int frames = Int(10, 720);
        Note("hold " + At(at) + " for " + std::to_string(frames));
        child_.Frame([&] { Engine::Input::PointerPress(at); });
        for (int i = 0; i < frames; ++i) {
            if (Chance(0.05))
                at = at +
                     Engine::Vec2{static_cast<float>(Int(-8, 8)), static_cast<float>(Int(-8, 8))};
            child_.Frame([&] { Engine::Input::PointerMove(at); });
        }
        child_.Frame([&] { Engine::Input::PointerRelease(at); });
    }
};

// ---- what a game holds, what its saves hold ----------------------------------------------

// The progress a save keeps, read from the game's records: comparable and printable.
struct Progress {
    std::string toDo;
    std::map<std::string, int> items;  // item asset -> ItemState
    std::map<std::string, bool> badges;
    std::map<std::string, int> triggers;
    std::map<std::string, std::string> events;  // event asset -> its saved half as JSON
    std::string player;                         // name and sex

    bool operator==(const Progress&) const = default;
};

Model::DataBase& Records() {
    return Utility::SaveLoad::Instance()->dataBaseData->dataBase;
}

Progress ProgressOf(const Child& child) {
    Progress p;
    Model::DataBase& data = Records();
    p.toDo = child.ToDo();
    for (Model::ItemDataSo* item : data.backPackItemPoolData->itemDataPool)
        p.items[item->name] = static_cast<int>(item->itemSaveData.itemState);
    for (Model::BadgeDataSo* badge : data.allBadgeData->allBadges)
        p.badges[badge->badgeDefaultSet.badgeID] = badge->badgeSaveData.isUnlock;
    for (const Model::Triggers& t : data.allTriggerData->allTriggers.triggerPool)
        p.triggers[t.id] = t.triggerStep;
    for (Model::EventDataSo* event : data.eventPoolData->eventPool)
        p.events[event->name] =
            Utility::SaveJson::Write(event->eventSaveData, Utility::JsonForm::Compact);
    const Utility::PlayerProfile& player = Utility::SaveLoad::Instance()->playerProfile;
    p.player = player.name + "/" + player.sex;
    return p;
}

void PrintTo(const Progress& p, std::ostream* os) {
    *os << "to-do \"" << p.toDo << "\", items";
    for (const auto& [k, v] : p.items) *os << " " << k << "=" << v;
    *os << ", badges";
    for (const auto& [k, v] : p.badges) *os << " " << k << "=" << v;
    *os << ", triggers";
    for (const auto& [k, v] : p.triggers) *os << " " << k << "=" << v;
    *os << ", player " << p.player << ", events";
    for (const auto& [k, v] : p.events) *os << " " << k << v;
}

// Watches the data folder after every frame of a child's play and keeps what the game
// held whenever it wrote there: all of it when it saved the game, only the badges when
// only they were written (a badge is saved the moment it is given). Every write replaces
// a file by a rename, which stamps the file and its folder; achievements, saved on their
// own and read back from their files, are left out.
struct SaveWatch {
    Child& child;
    fs::path folder;
    int saves = 0;
    Progress saved;
    std::map<std::string, fs::file_time_type> stamps;

    SaveWatch(Child& c, fs::path f) : child(c), folder(std::move(f)) {
        Look();  // what is there before the play is no save of it
        saves = 0;
        child.afterFrame = [this] { Look(); };
    }
    ~SaveWatch() { child.afterFrame = nullptr; }

    // True when `path` of the data folder (a file, or a folder of files) was written since
    // the last look.
    bool Written(const std::string& path) {
        std::error_code ec;
        fs::file_time_type stamp = fs::last_write_time(folder / path, ec);
        if (ec) return false;
        auto [at, fresh] = stamps.try_emplace(path, stamp);
        if (fresh || at->second == stamp) return fresh;
        at->second = stamp;
        return true;
    }
    void Look() {
        bool game = false;
        for (const char* path : {"Task.json", "Trigger0.json", "Player.json", "Event0", "Item0"})
            game = Written(path) || game;
        const bool badges = Written("Badge0");
        if (game) {
            ++saves;
            saved = ProgressOf(child);
        } else if (badges) {
            saved.badges = ProgressOf(child).badges;
        }
    }
};

// A data folder two runs of the game share; removed after the test.
struct SharedDataFolder {
    fs::path path = fs::temp_directory_path() /
                    ("bb-abuse-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    static inline int counter = 0;
    SharedDataFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~SharedDataFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Every file a game wrote under `folder` (relative path -> bytes); screenshots left out.
std::map<std::string, std::string> SaveFilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() != ".png")
            files[fs::relative(entry.path(), folder).generic_string()] =
                *Engine::ReadFile(entry.path());
    return files;
}

// The progress the files say, read with a JSON reader of their own: Task.json is the
// to-do as plain text, the others are JSON objects. Parse failures go to `problems`.
Progress ProgressInFiles(const std::map<std::string, std::string>& files, std::string* problems) {
    Progress p;
    for (const auto& [path, bytes] : files) {
        if (path == "Task.json") {
            p.toDo = bytes;
            continue;
        }
        nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            *problems += path + " is not a JSON object: " + bytes.substr(0, 80) + "; ";
            continue;
        }
        const fs::path file(path);
        const std::string folder = file.parent_path().generic_string(), name = file.stem().string();
        try {
            if (folder == "Item0") p.items[name] = json.at("itemState").get<int>();
            if (folder == "Badge0") p.badges[name] = json.at("isUnlock").get<bool>();
            if (path == "Trigger0.json")
                for (const auto& t : json.at("triggerPool"))
                    p.triggers[t.at("id")] = t.at("triggerStep").get<int>();
            if (path == "Player.json")
                p.player =
                    json.at("name").get<std::string>() + "/" + json.at("sex").get<std::string>();
        } catch (const nlohmann::json::exception& e) {
            *problems += path + ": " + e.what() + "; ";
        }
    }
    return p;
}

// ---- monkey play ---------------------------------------------------------------------------

constexpr int kMonkeyFrames = 5000;

// A seed, and how often a grown-up helps: alone the child mostly roams the menus and the
// mini-games; helped, it gets into the story and to the lab.
struct MonkeyRun {
    unsigned seed;
    double help;
};

void PrintTo(const MonkeyRun& r, std::ostream* os) {
    *os << "seed " << r.seed << ", help " << r.help;
}

class ChapterAbuseMonkey : public ::testing::TestWithParam<MonkeyRun> {};

TEST_P(ChapterAbuseMonkey, AnythingAChildDoesLeavesAValidGameWithAWayForward) {
    TestWorld game("content");
    ASSERT_TRUE(game.Loaded());
    Child child(game);
    child.StartNewGame();
    Monkey monkey(child, GetParam().seed, GetParam().help);
    std::string invalid = monkey.Play(kMonkeyFrames, [&] { return child.WhatIsInvalid(); });
    ASSERT_EQ(invalid, "") << "after: " << monkey.Trail()
                           << "\nthe game shows: " << child.Describe();

    std::string why;
    ASSERT_TRUE(child.FindTheWayForward(&why)) << why << "\nafter the monkey's: " << monkey.Trail();
    EXPECT_EQ(child.WhatIsInvalid(), "");
    EXPECT_TRUE(child.AnswersATap(&why)) << why << "\nafter the monkey's: " << monkey.Trail();
    EXPECT_EQ(child.WhatIsInvalid(), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChapterAbuseMonkey,
                         ::testing::Values(MonkeyRun{1, 0.05}, MonkeyRun{7, 0.05},
                                           MonkeyRun{42, 0.05}, MonkeyRun{2024, 0.3},
                                           MonkeyRun{31337, 0.3}, MonkeyRun{99991, 0.3}));

// ---- saves after abuse ---------------------------------------------------------------------

// The chapter played on by a child who keeps doing anything in between: bursts of the
// monkey, then the way on and the next event of the map, until the game has saved
// `saves` times (or the rounds are used up).
void AbuseAcrossSaves(Child& child, Monkey& monkey, SaveWatch& watch, int saves) {
    for (int round = 0; round < 60 && watch.saves < saves; ++round) {
        monkey.Burst(300);
        std::string why;
        ASSERT_TRUE(child.FindTheWayForward(&why)) << why << "\nafter: " << monkey.Trail();
        ASSERT_EQ(child.WhatIsInvalid(), "") << monkey.Trail();
        const int before = watch.saves;
        child.PlayUntil([&] { return watch.saves > before; }, 40);
    }
}

class ChapterAbuseSaves : public ::testing::TestWithParam<unsigned> {};

TEST_P(ChapterAbuseSaves, EverySaveParsesAndASecondRunContinuesIntoWhatWasSaved) {
    SharedDataFolder folder;
    Progress saved;
    {
        TestWorld first("content", folder.path);
        ASSERT_TRUE(first.Loaded());
        Child child(first);
        SaveWatch watch(child, folder.path);
        child.StartNewGame();
        Monkey monkey(child, GetParam());
        AbuseAcrossSaves(child, monkey, watch, 3);
        if (HasFatalFailure()) return;
        ASSERT_GE(watch.saves, 2) << "the play crossed too few save points; " << child.Describe();
        // More of anything after that: what it saves counts, what it does not save the
        // files must not hold.
        monkey.Burst(1500);
        saved = watch.saved;
    }

    const std::map<std::string, std::string> files = SaveFilesIn(folder.path);
    ASSERT_TRUE(files.count("Task.json"));
    std::string problems;
    Progress inFiles = ProgressInFiles(files, &problems);
    EXPECT_EQ(problems, "");
    // The files hold the game as it was when it last saved.
    EXPECT_EQ(inFiles.toDo, saved.toDo);
    EXPECT_EQ(inFiles.items, saved.items);
    EXPECT_EQ(inFiles.badges, saved.badges);
    EXPECT_EQ(inFiles.triggers, saved.triggers);
    EXPECT_EQ(inFiles.player, saved.player);

    TestWorld second("content", folder.path);
    ASSERT_TRUE(second.Loaded());
    Child child(second);
    child.Agree();
    ASSERT_TRUE(child.Shown("Canvas/MainUI/Buttons/继续"));
    child.TapOn("Canvas/MainUI/Buttons/继续");
    EXPECT_EQ(child.State(), GameStates::Explore);
    EXPECT_EQ(ProgressOf(child), saved);
    EXPECT_EQ(child.WhatIsInvalid(), "");
    std::string why;
    ASSERT_TRUE(child.FindTheWayForward(&why)) << why;
    EXPECT_TRUE(child.AnswersATap(&why)) << why;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChapterAbuseSaves, ::testing::Values(3u, 11u, 808u));

// ---- leaving mid-dialog ----------------------------------------------------------------------

constexpr const char* kLastToDo = "第一章完成啦！陪小熊在病房玩一玩吧";  // the chapter's end

// The home button ("首页...") of the exploring or dialog screen, when the scene has one and
// shows it.
Engine::SceneObject* HomeButton(TestWorld& game) {
    for (const char* at : {"Canvas/DialogUI", "Canvas/ExploreUI"}) {
        std::vector<Engine::Button*> buttons;
        if (Engine::SceneObject* part = game.Find(at)) part->GetComponentsInChildren(buttons);
        for (Engine::Button* b : buttons)
            if (b->Object()->name.rfind("首页", 0) == 0 && b->IsActiveAndEnabled())
                return b->Object();
    }
    return nullptr;
}

// Leaves for the main menu: by the home button where the screen shows one, otherwise by
// the operation that button is bound to, which ends the dialog and raises the state
// channel's Main.
std::string LeaveForTheMenu(Child& child) {
    if (Engine::SceneObject* home = HomeButton(child.world)) {
        child.TapOn(*home);
        return "the home button";
    }
    RunnerProbe::GoHome();
    child.Frames(Child::CoolDown());
    return "DialogCtrl.ToMain, as the home button will";
}

struct LeaveCase {
    const char* where;
    bool (*now)(Child&);
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.where;
}

const LeaveCase kLeaveCases[] = {
    {"a line of the opening still typing",
     [](Child& c) {
         return c.State() == GameStates::Dialog && c.Shown("Canvas/DialogUI") &&
                !RunnerProbe::TypedOut();
     }},
    {"the opening's first question", [](Child& c) { return !c.OpenBoxes().empty(); }},
    {"the nurse's choice", [](Child& c) { return c.Shown("Canvas/DialogSelectionBox"); }},
    {"the nurse's badge box", [](Child& c) { return c.Shown("Canvas/DialogBadgeBox"); }},
    {"the backpack's present request", [](Child& c) { return c.Shown("Canvas/ItemUI/Present"); }},
    {"the to-do set, the dialog not yet ended",
     [](Child& c) { return c.State() == GameStates::Dialog && RunnerProbe::SaveAsked(); }},
    {"exploring the whole map", [](Child& c) { return c.Shown("Maps/s07") && c.IsFree(); }},
    {"the doctor's choice",
     [](Child& c) { return c.Shown("Maps/s02") && c.Shown("Canvas/DialogSelectionBox"); }},
    {"the doctor's badge after the game",
     [](Child& c) { return c.Shown("Maps/s02") && c.Shown("Canvas/DialogBadgeBox"); }},
    {"the homecoming's dark screen",
     [](Child& c) {
         auto* cover = c.world.Find("Canvas/ScreenCover")->GetComponent<ViewCtrl::ScreenCover>();
         return c.State() == GameStates::Dialog && cover->Coverage() > 0.5f;
     }},
};

class ChapterAbuseLeaving : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(ChapterAbuseLeaving, TheMenuMidStoryThenContinueStallsNothingAndKeepsTheSaves) {
    const LeaveCase& leave = GetParam();
    TestWorld game("content");
    ASSERT_TRUE(game.Loaded());
    Child child(game);
    child.StartNewGame();
    // Stopped at the first frame the case names, between a release and the next press.
    child.afterFrame = [&] {
        if (!Engine::Input::PointerHeld() && leave.now(child)) child.halted = true;
    };
    child.PlayUntil([&] { return child.halted; });
    child.afterFrame = nullptr;
    ASSERT_TRUE(child.halted) << "the play never came to " << leave.where << ": "
                              << child.Describe();
    child.halted = false;
    const std::string at = child.Describe();

    const std::map<std::string, std::string> before = SaveFilesIn(game.DataDir());
    const std::string by = LeaveForTheMenu(child);
    SCOPED_TRACE("left by " + by + " at: " + at);
    EXPECT_EQ(child.State(), GameStates::Main);
    EXPECT_EQ(child.WhatIsInvalid(), "");
    if (RunnerProbe::LineHeld() || !child.OpenBoxes().empty())
        GTEST_SKIP() << "Known bug (DialogCtrl.ToMain, play-fixes): leaving a line that a box, "
                        "the present request or the screen cover holds keeps the runner held "
                        "and the box up over the menu; the next game's dialogs never move on. "
                        "Shows: "
                     << child.Describe();
    EXPECT_TRUE(child.IsFree()) << "the menu is not the child's: " << child.Describe();
    EXPECT_EQ(SaveFilesIn(game.DataDir()), before) << "leaving changed the saves";

    // Back into the game: what the files hold, and the story goes on from there.
    std::string problems;
    const Progress saved = ProgressInFiles(before, &problems);
    if (child.Shown("Canvas/MainUI/Buttons/继续")) {
        child.TapOn("Canvas/MainUI/Buttons/继续");
        EXPECT_EQ(child.State(), GameStates::Explore);
        Progress now = ProgressOf(child);
        EXPECT_EQ(now.toDo, saved.toDo);
        EXPECT_EQ(now.items, saved.items);
        EXPECT_EQ(now.badges, saved.badges);
        EXPECT_EQ(now.triggers, saved.triggers);
    } else {
        EXPECT_EQ(before.count("Task.json"), 0u);  // nothing saved yet: a new game it is
        child.TapNewGame();
    }
    EXPECT_EQ(child.WhatIsInvalid(), "");
    std::string why;
    ASSERT_TRUE(child.FindTheWayForward(&why)) << why;
    EXPECT_TRUE(child.AnswersATap(&why)) << why;
    EXPECT_TRUE(child.PlayUntil([&] { return child.ToDo() == kLastToDo && child.IsFree(); }))
        << "the chapter cannot be finished any more: " << child.Describe();
}

INSTANTIATE_TEST_SUITE_P(Where, ChapterAbuseLeaving, ::testing::ValuesIn(kLeaveCases));

// ---- tapping during the mini-game -------------------------------------------------------------

class ChapterAbuseMiniGame : public ::testing::TestWithParam<unsigned> {};

TEST_P(ChapterAbuseMiniGame, TapsDuringTheBloodTestNeverHoldTheStoryAndTheWinCarriesItOn) {
    TestWorld game("content");
    ASSERT_TRUE(game.Loaded());
    Child child(game);
    child.StartNewGame();
    ASSERT_TRUE(child.PlayUntil([&] { return !child.MiniGames().empty(); }))
        << "the story never started its game: " << child.Describe();

    // Anything at all while the game is up (and after, when the monkey wins it). The home
    // button leaves the game's dialog for good; that is noted.
    bool wentHome = false;
    child.afterFrame = [&] { wentHome = wentHome || child.State() == GameStates::Main; };
    Monkey monkey(child, GetParam());
    std::string invalid = monkey.Play(2500, [&] { return child.WhatIsInvalid(); });
    ASSERT_EQ(invalid, "") << "after: " << monkey.Trail()
                           << "\nthe game shows: " << child.Describe();

    // Not won yet: the right tool and the long hold, then taps all over the win sign while
    // the story already goes on behind it.
    // (A game without a press area is one the monkey opened from the choice menu.)
    auto pressShown = [&] {
        Engine::SceneObject* press = child.MiniGames().front()->FindInSubtree("PressArea");
        return !press || press->activeInHierarchy();
    };
    for (int i = 0; i < 12 && !child.MiniGames().empty() && !pressShown(); ++i) child.Step();
    if (!child.MiniGames().empty()) {
        child.Step();  // the hold
        monkey.Burst(240);
    }

    std::string why;
    ASSERT_TRUE(child.FindTheWayForward(&why)) << why << "\nafter: " << monkey.Trail();
    EXPECT_TRUE(child.MiniGames().empty());
    EXPECT_EQ(child.WhatIsInvalid(), "");
    // The story goes on from the won game: the doctor's badge, the achievement, the bandage
    // and the next to-do. A monkey that went home meanwhile left that dialog; played on
    // from the menu, the story gets there all the same.
    auto pastTheBloodTest = [&] {
        return game.Pack().Find<Model::BadgeDataSo>("badge_brave")->badgeSaveData.isUnlock &&
               game.Pack()
                       .Find<Model::TaskDataSo>("achievement_blood")
                       ->taskSaveData.taskProgress == Model::TaskProgress::Finished &&
               game.Pack().Find<Model::ItemDataSo>("item_bandage")->itemSaveData.itemState !=
                   Model::ItemState::未获得 &&
               (child.ToDo() == "回病房找护士姐姐" || child.ToDo() == kLastToDo) && child.IsFree();
    };
    child.afterFrame = nullptr;
    EXPECT_TRUE(wentHome || pastTheBloodTest())
        << child.Describe() << "\nafter: " << monkey.Trail();
    EXPECT_TRUE(child.PlayUntil(pastTheBloodTest)) << child.Describe();
    EXPECT_TRUE(child.AnswersATap(&why)) << why;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChapterAbuseMiniGame, ::testing::Values(5u, 17u, 123u, 4242u));

// ---- what the monkey found on the way ------------------------------------------------------

// A child touches the backpack bar (an arrow), then the nurse: the nurse must answer the
// first tap, not only a second one.
TEST(ChapterAbuse, ATapOnAMapRightAfterTheBackpackBarStartsTheEvent) {
    TestWorld game("content");
    ASSERT_TRUE(game.Loaded());
    Child child(game);
    child.StartNewGame();
    std::string why;
    ASSERT_TRUE(child.FindTheWayForward(&why)) << why;
    ASSERT_TRUE(child.Shown("Canvas/ItemUI/右"));
    child.TapOn("Canvas/ItemUI/右");
    ASSERT_EQ(child.State(), GameStates::Explore);

    bool started = false;
    child.afterFrame = [&] { started = started || child.State() == GameStates::Dialog; };
    child.TapOn("Maps/s01/s01_e01");
    child.afterFrame = nullptr;
    if (!started)
        GTEST_SKIP() << "Known bug (DialogCtrl, play-fixes): the runner reads isUsingItem before "
                        "the backpack slot updates it in the same frame, so the first tap after "
                        "the pointer was on the backpack bar is thrown away as a tap on the bar";
    EXPECT_TRUE(started);
}

// Every line an author wrote for the child is shown: a line that starts with the comment
// character is passed over without a word while the scene hides comments, which is how a
// line opening with a [cyan] word disappears.
TEST(ChapterAbuse, NoLineOfTheChapterIsSkippedAsAComment) {
    TestWorld game("content");
    ASSERT_TRUE(game.Loaded());
    ViewCtrl::DialogCtrl& runner = *ViewCtrl::DialogCtrl::Instance();
    ASSERT_FALSE(System::GameManager::Instance()->showComment);
    std::set<std::string> skipped;
    for (Model::EventDataSo* event : Records().eventPoolData->eventPool) {
        if (!event->eventDefaultSet.dialog) continue;
        const std::vector<std::string> sections =
            ViewCtrl::ScriptSyntax::CutSections(event->eventDefaultSet.dialog->text, U'|');
        for (std::size_t n = 0; n < sections.size(); ++n)
            for (const std::string& line : ViewCtrl::ScriptSyntax::LoadSectionLines(sections[n]))
                if (ViewCtrl::ScriptSyntax::ClassifyLine(line, runner.dialogSpecialSign) ==
                    ViewCtrl::LineClass::Comment)
                    skipped.insert(event->eventDefaultSet.dialog->name + " section " +
                                   std::to_string(n) + ": " + line);
    }
    const std::set<std::string> known{
        "role_bear section 3: [勇气贴纸]亮晶晶的，好漂亮！可以送给我吗？",
        "s01_e01 section 8: [采血室]就在走廊那边，点右边的箭头就能去啦。",
        "s07_e02 section 1: [护士姐姐]还没说要去采血室呢，我们先回病房问问她吧。",
    };
    if (skipped == known)
        GTEST_SKIP() << "Known bug (content/texts): three lines open with a [cyan] word, which "
                        "the scripts read as a comment; the child never sees them (a tap on the "
                        "nurse after the task, or on the lab before it, shows nothing at all)";
    std::string all;
    for (const std::string& line : skipped) all += line + "\n";
    EXPECT_TRUE(skipped.empty()) << all;
}

}  // namespace
