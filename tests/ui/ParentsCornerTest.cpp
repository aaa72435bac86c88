// The parents' corner on the game's own pack: opened only by a long hold, its settings
// applied at once, kept in Settings.json and restored by the next start; a settings
// file that is corrupt, from a newer game or half-written is refused or ignored and the
// game plays on with what it had.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/MusicCtrl.h"
#include "audio/ReadAloud.h"
#include "engine/Log.h"
#include "save/GameSettings.h"
#include "support/TestWorld.h"
#include "ui/DialogBoxShow.h"
#include "ui/ParentsCorner.h"

namespace fs = std::filesystem;
using Utility::GameSettings;

namespace {

// Canvas points of the main menu (y up): the corner's button and the panel's controls.
constexpr Engine::Vec2 kCorner{1760, 980};
constexpr Engine::Vec2 kMusicDown{1000, 840};
constexpr Engine::Vec2 kReadAloud{1140, 420};  // the 朗读 switch
constexpr Engine::Vec2 kSpeedUp{1280, 280};
constexpr Engine::Vec2 kStartAgain{730, 150};
constexpr Engine::Vec2 kDone{1190, 150};

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before a caller reads it back. Earlier content is replaced.
    std::ofstream(file) << text;
}

struct TempDir {
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the path, so each must leave it removed for the next.
    fs::path path = fs::temp_directory_path() / ("bb-parents-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the destructor.
        fs::remove_all(path, ec);
    }
};

TEST(GameSettingsFile, RefusesWhatItCannotTrustAndBringsValuesIntoRange) {
    TempDir dir;
    const fs::path file = dir.path / "Settings.json";
    struct Case {
        const char* what;
        const char* text;
        bool taken;
        const char* because;
    } cases[] = {
        {"not JSON", "{\"version\": 1, \"musicVol", false, "not a settings file"},
        {"not an object", "[1, 2]", false, "not a settings file"},
        {"no version", "{\"musicVolume\": 0.5}", false, "no version"},
        {"newer", "{\"version\": 7, \"musicVolume\": 0.5}", false, "newer version"},
        {"ranges", "{\"version\": 1, \"musicVolume\": 4, \"voiceVolume\": -1, \"textSpeed\": 9}",
         true, ""},
        {"older fields missing", "{\"version\": 1, \"readAloud\": false}", true, ""},
    };
    for (const Case& c : cases) {
        WriteText(file, c.text);
        std::string problem;
        std::optional<GameSettings> read = GameSettings::Read(file, &problem);
        EXPECT_EQ(read.has_value(), c.taken) << c.what;
        // The reason is matched as a fragment, so the full message may say more than the table
        // does.
        EXPECT_NE(problem.find(c.because), std::string::npos) << c.what << ": " << problem;
    }
    WriteText(file, "{\"version\": 1, \"musicVolume\": 4, \"voiceVolume\": -1, \"textSpeed\": 9}");
    const GameSettings clamped = *GameSettings::Read(file);
    // Values out of range do not get the file refused; each goes to the nearest end: 4 becomes 1,
    // -1 becomes 0 and a text speed of 9 becomes kFast.
    EXPECT_EQ(clamped.musicVolume, 1.0f);
    EXPECT_EQ(clamped.voiceVolume, 0.0f);
    EXPECT_EQ(clamped.textSpeed, GameSettings::kFast);
    WriteText(file, "{\"version\": 1, \"readAloud\": false}");
    // A field the file lacks keeps its default, so the expected value is a default object with
    // only readAloud changed.
    GameSettings expected;
    expected.readAloud = false;
    EXPECT_EQ(*GameSettings::Read(file), expected);
}

TEST(GameSettingsFile, AKillWhileSavingLeavesTheSettingsBefore) {
    TempDir dir;
    const fs::path file = dir.path / "Settings.json";
    GameSettings before;
    before.musicVolume = 0.4f;
    // Write returns something that tests true on failure, so false here means the settings were
    // saved.
    ASSERT_FALSE(before.Write(file));
    // What a kill in the middle of the next write leaves: its temporary file, half full.
    WriteText(dir.path / "Settings.json.tmp-Ab12Cd", "{\"version\": 1, \"musicVol");
    // The half-written text sits under another name, so reading Settings.json still gives the
    // complete earlier settings.
    EXPECT_EQ(GameSettings::Read(file), before);
}

struct ParentsCornerWorld : ::testing::Test {
    // Declared before world on purpose: Start needs the path while world is being initialised, and
    // the folder must outlive the world that uses it.
    TempDir data;
    std::unique_ptr<TestWorld> world = Start();

    std::unique_ptr<TestWorld> Start() {
        auto w = std::make_unique<TestWorld>("content", data.path);
        w->Frames(3);
        w->Tap({700, 280});  // the privacy notice's 同意
        w->Frames(10);
        return w;
    }
    void Restart() {
        // The old world goes first. Assigning straight from Start() would build the new one while
        // the old was still alive, with two games behind singletons such as ParentsCorner.
        world.reset();
        world = Start();
    }
    // Looked up on each call, since Restart replaces the object and a kept reference would dangle.
    ParentsCorner& Corner() { return *ParentsCorner::Instance(); }
    Engine::SceneObject* Panel() { return world->Find("Canvas/MainUI/家长设置"); }
};

TEST_F(ParentsCornerWorld, OnlyALongHoldOpensIt) {
    // The short presses come before the long hold, while the panel is still closed; once it is
    // open they would prove nothing.
    world->Hold(kCorner, 30);  // half a second: a child's press
    world->Frames(2);
    EXPECT_FALSE(Panel()->activeSelf());
    world->Tap(kCorner);
    world->Frames(2);
    EXPECT_FALSE(Panel()->activeSelf());
    world->Hold(kCorner, 130);  // more than two seconds
    world->Frames(2);
    EXPECT_TRUE(Panel()->activeSelf());
}

TEST_F(ParentsCornerWorld, ChangesApplyAtOnceAndSurviveARestart) {
    world->Hold(kCorner, 130);
    world->Frames(2);
    ASSERT_TRUE(Panel()->activeSelf());
    world->Tap(kMusicDown, 2);
    world->Tap(kMusicDown, 2);
    world->Tap(kReadAloud, 2);
    world->Tap(kSpeedUp, 2);
    // Checked before the panel is closed: the settings and the parts that use them must already
    // agree.
    EXPECT_FLOAT_EQ(Corner().Settings().musicVolume, 0.6f);
    EXPECT_FLOAT_EQ(MusicCtrl::Instance()->volumnRatio, 0.6f);
    EXPECT_FALSE(ReadAloud::Instance()->enabled);
    EXPECT_EQ(Corner().Settings().textSpeed, GameSettings::kFast);
    world->Tap(kDone, 2);
    EXPECT_FALSE(Panel()->activeSelf());

    Restart();
    // The new world shares only the data folder with the old one, so these values can have come
    // from nowhere but the saved file.
    EXPECT_FLOAT_EQ(Corner().Settings().musicVolume, 0.6f);
    EXPECT_FLOAT_EQ(MusicCtrl::Instance()->volumnRatio, 0.6f);
    EXPECT_FALSE(ReadAloud::Instance()->enabled);
    // The text speed is checked where it takes effect, in the seconds the dialog box spends on a
    // sentence.
    auto& box = world->On<ViewCtrl::DialogBoxShow>("Canvas/DialogUI");
    EXPECT_FLOAT_EQ(box.sentenceSeconds,
                    GameSettings{.textSpeed = GameSettings::kFast}.SentenceSeconds());
}

TEST_F(ParentsCornerWorld, StartingAgainAsksFirst) {
    world->Hold(kCorner, 130);
    world->Frames(2);
    world->Tap(kStartAgain, 2);
    Engine::SceneObject* ask = world->Find("Canvas/MainUI/家长设置/再确认");
    ASSERT_TRUE(ask->activeSelf());
    world->Tap({1160, 410}, 2);  // 取消
    // Cancelling closes just the question and leaves the panel beneath it open.
    EXPECT_FALSE(ask->activeSelf());
    EXPECT_TRUE(Panel()->activeSelf());
}

TEST_F(ParentsCornerWorld, ACorruptOrNewerFileIsRefusedWithALogLineAndTheGamePlaysOn) {
    // The first text breaks off in the middle of the JSON; the second is well formed but carries a
    // version above the known one. Both must end in the same refusal.
    for (const char* text : {"{\"version\": 1, \"musicVol", "{\"version\": 99}"}) {
        WriteText(GameSettings::File(), text);
        // Capturing starts before Restart because the refusal is logged while the game starts up.
        Engine::LogCapture log;
        Restart();
        EXPECT_TRUE(log.Contains("settings refused")) << text;
        // Nothing is taken over from a refused file: the settings equal a default object.
        EXPECT_EQ(Corner().Settings(), GameSettings{}) << text;
        world->Tap({1390, 625}, 60);  // 新游戏: the story starts
        // Either screen counts as playing on, as the test does not fix how far the story has got
        // after 60 frames.
        EXPECT_TRUE(world->Find("Canvas/DialogUI")->activeSelf() ||
                    world->Find("Canvas/ExploreUI")->activeSelf());
    }
}

}  // namespace
