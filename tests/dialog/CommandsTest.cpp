// Continuing a dialog in another section, and the skip switch.

#include <gtest/gtest.h>

#include "dialog/Commands.h"
#include "dialog/RunnerWorld.h"
#include "dialog/SkipDialogue.h"

namespace {

using System::GameStates;

// Checks that story commands move a dialog to another section and that skip mode lasts for one
// dialog. Moving takes two steps in order: ForceChangeEventIndexCommand stores the index in the
// event's save data and hands the section's text to the runner, then ForceContinueDialogCommand
// plays whatever text was handed over. The tests run each step alone, placing the text through
// RunnerProbe where the first is left out. In scripts, | separates sections.
struct CommandsTest : RunnerTest::RunnerWorld {
    Engine::LogCapture log;
};

TEST_F(CommandsTest, ForceChangeEventIndexHandsTheSectionToTheRunner) {
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", "零|一|二");
    System::Commands().ForceChangeEventIndexCommand(set->Object(), 2);
    EXPECT_EQ(set->eventData->eventSaveData.eventIndex, 2);
    EXPECT_EQ(set->currentEventContent, "二");
    EXPECT_EQ(RunnerProbe::HandedSection(), "二");
}

TEST_F(CommandsTest, ForceChangeEventIndexBeyondTheLastSectionKeepsThePreviousContent) {
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", "零|一");
    System::Commands().ForceChangeEventIndexCommand(set->Object(), 5);
    // Index 5 is stored although only sections 0 and 1 exist. No text belongs to it, so the
    // content stays 零 and that is what the runner receives.
    EXPECT_EQ(set->eventData->eventSaveData.eventIndex, 5);
    EXPECT_EQ(RunnerProbe::HandedSection(), "零");
}

TEST_F(CommandsTest, ForceChangeEventIndexRefusesWhatIsNoEventOrNoSection) {
    ViewCtrl::DialogSet* set = AddEvent("s01_e01", "零|一");
    RunnerProbe::SetHandedSection("不变");
    System::Commands().ForceChangeEventIndexCommand(set->Object(), -1);
    EXPECT_EQ(set->eventData->eventSaveData.eventIndex, 0);
    System::Commands().ForceChangeEventIndexCommand(nullptr, 1);
    System::Commands().ForceChangeEventIndexCommand(map, 1);  // no DialogSet
    EXPECT_EQ(RunnerProbe::HandedSection(), "不变");
    // One line for each refusal: the negative index, the null object and the object without a
    // DialogSet.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(CommandsTest, ForceContinueReleasesAHeldChoiceAndStartsTheSectionAtLineZero) {
    AddEvent("s01_e01", "#_甲_x_1\n#_乙_x_1|新的一段\n第二行");
    StartByTap();
    ASSERT_TRUE(RunnerProbe::LineHeld());
    RunnerProbe::SetHandedSection("新的一段\n第二行");
    int updates = 0;
    System::GameEvents::updateEvents.SubscribeCallable(this,
                                                       std::function<void()>([&] { ++updates; }));

    System::Commands().ForceContinueDialogCommand();
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_TRUE(dialogData.dialogSelectionData.dialogSelections.empty());
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"新的一段", "第二行"}));
    EXPECT_EQ(State(), GameStates::Dialog);
    EXPECT_TRUE(PartActive("DialogUI"));
    EXPECT_TRUE(PartActive("DialogBox"));
    EXPECT_EQ(updates, 1);
    Frame();
    EXPECT_EQ(Sentence(), "新的一段");
}

TEST_F(CommandsTest, ForceContinueFromExploreEntersTheDialog) {
    ChangeState(GameStates::Explore);
    RunnerProbe::SetHandedSection("一句");
    System::Commands().ForceContinueDialogCommand();
    EXPECT_EQ(State(), GameStates::Dialog);
    EXPECT_FALSE(PartActive("ItemUI"));
    Frame();
    EXPECT_EQ(Sentence(), "一句");
}

TEST_F(CommandsTest, SkippingSwitchesSkipModeUntilTheDialogEnds) {
    auto* skip = &world.On<Utility::SkipDialogue>("SkipButton");
    AddEvent("s01_e01", "一\n二");
    StartByTap();
    log.Clear();
    skip->Skipping(true);
    EXPECT_TRUE(RunnerProbe::Skipping());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"true", "true"}));
    // The bound of 100 frames makes a dialog that does not end fail the next check instead of
    // hanging the test.
    for (int i = 0; i < 100 && State() == GameStates::Dialog; ++i) Frame();
    EXPECT_EQ(State(), GameStates::Explore);
    EXPECT_FALSE(RunnerProbe::Skipping());

    // The next dialog is read at the player's pace again.
    WaitCoolDown();
    Tap();
    Frames(40);
    EXPECT_EQ(State(), GameStates::Dialog);
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
}

TEST_F(CommandsTest, SkippingIsBindableByName) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Find("SkipDialogue");
    ASSERT_NE(type, nullptr);
    const Engine::OperationInfo* op = type->FindOperation("Skipping");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->arg, Engine::ArgKind::Bool);
    auto* skip = &world.On<Utility::SkipDialogue>("SkipButton");
    op->call(skip, Engine::OpArg(true));
    EXPECT_TRUE(RunnerProbe::Skipping());
}

}  // namespace
