// Scripts with mistakes in them, played on the dialog fixture with the nurse's script
// replaced: a jump to a section the script lacks, two sections that continue in each
// other, a tap that lands in the frame of a line that moves on by itself. None of them
// may freeze the dialog or lose a line, and each mistake is logged with its event.

#include <filesystem>
#include <fstream>
#include <memory>

#include "../support/RunnerProbe.h"
#include "../support/TestWorld.h"
#include "core/GameManager.h"
#include "core/IDialog.h"
#include "dialog/DialogCtrl.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "model/EventData.h"
#include "model/TriggerData.h"

namespace {

using System::GameStates;

constexpr float kNurseX = 528, kNurseY = 486;  // the nurse on the fixture's map
constexpr int kCoolDown = 20;                  // frames, longer than the tap cool-down

// The dialog fixture in a folder of its own, with the nurse's script set by the test.
struct NurseScript {
    std::filesystem::path dir;
    explicit NurseScript(const std::string& script) {
        static int made = 0;
        dir = std::filesystem::temp_directory_path() /
              ("bb-nurse-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::copy(std::filesystem::path(BB_SOURCE_DIR) / "tests/fixtures/packs/dialog",
                              dir, std::filesystem::copy_options::recursive);
        std::ofstream(dir / "texts/s01_e01.txt", std::ios::trunc) << script;
    }
    ~NurseScript() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

struct DialogFaults : ::testing::Test {
    std::unique_ptr<NurseScript> pack;
    std::unique_ptr<TestWorld> game;

    void Play(const std::string& script) {
        game.reset();  // one game at a time
        pack = std::make_unique<NurseScript>(script);
        game = std::make_unique<TestWorld>(pack->dir.string());
        ASSERT_TRUE(game->Loaded());
        game->Frames(5);
        game->Tap(960, 700, kCoolDown);  // past the entry narration
        ASSERT_EQ(State(), GameStates::Explore);
    }
    GameStates State() { return System::GameManager::Instance()->gameState; }
    ViewCtrl::DialogCtrl& Runner() { return *ViewCtrl::DialogCtrl::Instance(); }
    Model::EventSaveData& Nurse() {
        return game->Pack().Find<Model::EventDataSo>("s01_e01")->eventSaveData;
    }
    std::string Shown() {
        return game->Find("Canvas/DialogUI/对话内容")->GetComponent<Engine::Text>()->text;
    }
    int Hugs() {
        for (const Model::Triggers& t :
             game->Pack().Find<Model::TriggerPoolSo>("AllTriggers")->allTriggers.triggerPool)
            if (t.id == "抱抱") return t.triggerStep;
        return -1;
    }
    void TapNurse() { game->Tap(kNurseX, kNurseY, kCoolDown); }
    void TapScreen() { game->Tap(960, 700, kCoolDown); }
};

TEST_F(DialogFaults, AJumpToAMissingSectionIsRefusedAndTheDialogGoesOn) {
    struct Case {
        const char* line;
        const char* logged;
    } cases[] = {
        {">DH_9_继续", "has no section 9"},  // used to re-run itself every frame
        {">DH_9_结束", "has no section 9"},  // used to save 9 with the event
        {">DH_9_等", "has no section 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Play(std::string("第一句\n") + c.line + "\n后来的一句\n|第二段");
        TapNurse();
        game->Frames(70);  // typed out
        TapScreen();       // on to the jump, which is refused; the next line follows
        game->Frames(70);
        EXPECT_EQ(State(), GameStates::Dialog);
        EXPECT_EQ(Shown(), "后来的一句");
        EXPECT_EQ(Nurse().eventIndex, 0) << "a missing section is never stored";
        EXPECT_TRUE(game->Log().Contains("s01_e01")) << "the event is named";
        EXPECT_TRUE(game->Log().Contains(c.logged));
        EXPECT_TRUE(game->Log().Contains(c.line)) << "the line is named";
    }
}

TEST_F(DialogFaults, AChoiceLeadingToAMissingSectionIsNotOffered) {
    Play("#选项_去找医生_x_1\n#选项_去不存在的地方_x_9\n|医生在这里");
    TapNurse();
    game->Frames(5);
    const auto& offered = Runner().dialogData->dialogSelectionData.dialogSelections;
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], "去找医生");
    EXPECT_TRUE(game->Log().Contains("has no section 9"));
    EXPECT_EQ(Nurse().eventIndex, 0);
}

TEST_F(DialogFaults, SectionsThatContinueInEachOtherEndTheDialogWithALogLine) {
    Play(">DH_1_继续\n|>触发_抱抱_+1\n>DH_0_继续");
    TapNurse();
    game->Frames(1200);
    EXPECT_EQ(State(), GameStates::Explore) << "the dialog froze";
    EXPECT_TRUE(game->Log().Contains("go round in a circle"));
    EXPECT_TRUE(game->Log().Contains("s01_e01 section 0, s01_e01 section 1"));
    // The child can play on: the nurse starts again.
    TapNurse();
    EXPECT_EQ(State(), GameStates::Dialog);
}

TEST_F(DialogFaults, ALongRunOfCommandsIsNoCycle) {
    std::string script;
    for (int i = 0; i < 150; ++i) script += ">触发_抱抱_+1\n";
    Play(script + "一百五十次抱抱");
    TapNurse();
    game->Frames(200);
    EXPECT_EQ(Hugs(), 150);
    EXPECT_EQ(State(), GameStates::Dialog);
    EXPECT_FALSE(game->Log().Contains("go round in a circle"));
}

TEST_F(DialogFaults, ATapInTheFrameOfALineThatMovesOnByItselfLosesNoLine) {
    Play(">触发_抱抱_1\n>触发_抱抱_+1\n>触发_抱抱_+1\n完");
    // Skip mode taps every frame the cool-down allows: the first command line is read in
    // the frame after the tap that started the dialog, with the cool-down over.
    game->Frame([] { Engine::Input::PointerPress({kNurseX, kNurseY}); });
    RunnerProbe::SetSkipping(true);
    game->Frames(30);
    EXPECT_EQ(Hugs(), 3) << "a command line was passed over unread";
}

TEST_F(DialogFaults, AStaleHoldIsIgnoredAndLogged) {
    Play("第一句\n第二句\n第三句");
    TapNurse();
    System::IDialog& dialog = *System::Dialog();
    const System::DialogHold first = dialog.Hold("the test");
    EXPECT_EQ(dialog.CurrentHold(), first);
    ASSERT_TRUE(dialog.Release(first, "the test"));
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    EXPECT_FALSE(dialog.CurrentHold());

    // Let go twice, or after the dialog held again: the second answer changes nothing.
    const System::DialogHold second = dialog.Hold("the test");
    EXPECT_NE(second, first);
    EXPECT_FALSE(dialog.Release(first, "a late box"));
    EXPECT_TRUE(game->Log().Contains("a late box"));
    EXPECT_EQ(dialog.CurrentHold(), second);
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);

    // A reset forgets every hold; a token from before it never matches again.
    dialog.Reset();
    EXPECT_FALSE(dialog.CurrentHold());
    EXPECT_FALSE(dialog.Release(second, "a box from the last game"));
    const System::DialogHold third = dialog.Hold("the test");
    EXPECT_NE(third, second);
    EXPECT_FALSE(dialog.ContinueAt(second, Runner().CurrentEvent(), 0, "a mini-game",
                                   System::DialogRestart::InPlace));
    EXPECT_EQ(dialog.CurrentHold(), third);
}

TEST_F(DialogFaults, TheStateIsAPlainValueThatCanBeRestored) {
    Play("第一句\n第二句\n第三句");
    TapNurse();
    TapScreen();
    const ViewCtrl::DialogRunState before = Runner().State();
    TapScreen();
    TapScreen();
    EXPECT_NE(Runner().State(), before);
    Runner().Restore(before);
    EXPECT_EQ(Runner().State(), before);
}

}  // namespace
