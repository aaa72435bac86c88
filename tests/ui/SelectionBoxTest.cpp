// The choice box: which options show, and a pick that sends the event to its section.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "ui/BoxesWorld.h"

using BoxTest::BoxesWorld;

namespace {
// Drives the choice box both directly, by filling the dialog data and raising the update event,
// and through a played event whose option lines carry jump indexes. The options are looked up as
// children of the selection UI named by their number, counted from 1, while the answer and jump
// lists count from 0. A valid pick moves the event to another section and releases the held line;
// an invalid one must leave all of that as it was.
struct SelectionBoxTest : BoxesWorld {
    Engine::SceneObject* Option(int k) { return selectionUI->Find(std::to_string(k)); }
    std::string OptionText(int k) {
        return Option(k)->Find("选项内容")->GetComponent<Engine::Text>()->text;
    }
};
}  // namespace

TEST_F(SelectionBoxTest, ShowsTheFilledOptionsAndHidesTheRest) {
    struct Case {
        std::vector<std::string> answers;
        std::vector<bool> shown;
    };
    // The rows cover a short list, a blank in the middle that hides only its own option, more
    // answers than the four options, and no answers.
    const std::vector<Case> cases = {
        {{"抱抱小熊", "讲故事"}, {true, true, false, false}},
        {{"抱抱小熊", "", "拿出创可贴"}, {true, false, true, false}},
        {{"一", "二", "三", "四", "五"}, {true, true, true, true}},
        {{}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Every option is switched on first, so one expected to be hidden must have been hidden by
        // this update and not by the case before.
        for (int k = 1; k <= 4; ++k) Option(k)->SetActive(true);
        selectionUI->SetActive(true);
        dialogData.dialogSelectionData.dialogSelections = c.answers;
        System::GameEvents::updateDialogSelection.Raise();
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(Option(k)->activeSelf(), c.shown[k - 1]) << "option " << k;
            // The text is compared only for shown options, as the list may be shorter than four:
            // an empty one has no answers[0].
            if (c.shown[k - 1]) {
                EXPECT_EQ(OptionText(k), c.answers[k - 1]);
            }
        }
    }
}

TEST_F(SelectionBoxTest, PickingOptionTwoJumpsToTheSecondJumpIndex) {
    // The jump indexes 1, 3, 2 differ from the option order on purpose. Option 2 jumps to section
    // 3, the bear story; taking the option's own number as the section would give the song line
    // instead.
    PlayEvent(
        "#选项_抱抱小熊_x_1\n#选项_讲故事_x_3\n#选项_唱首歌_x_2\n"
        "|抱抱！\n|我们唱歌吧。\n|从前有一只小熊。\n");
    Frame();  // the choice section is read and offered
    ASSERT_TRUE(selectionUI->activeSelf());
    ASSERT_TRUE(RunnerProbe::LineHeld());
    EXPECT_EQ(OptionText(2), "讲故事");
    EXPECT_FALSE(Option(4)->activeSelf());

    OptionButton(2).Click();  // bound to EnsureSelection(2)
    EXPECT_EQ(event.eventSaveData.eventIndex, 3);
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_FALSE(selectionUI->activeSelf());
    // The new section starts from its first line, but its sentence is checked only after the next
    // frame.
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);

    Frame();
    EXPECT_TRUE(dialogUI->activeSelf());
    EXPECT_EQ(Sentence(), "从前有一只小熊。");
}

TEST_F(SelectionBoxTest, OptionWithoutAJumpIndexIsLoggedAndIgnored) {
    selectionUI->SetActive(true);
    dialogData.dialogSelectionData.dialogSelections = {"抱抱小熊"};
    dialogData.dialogSelectionData.dialogJumpIndex = {1};
    RunnerProbe::HoldLine();
    Engine::LogCapture log;
    // Both lists hold one entry, so option 3 lies past their end. The pick must change nothing:
    // line held, box open, event index still 0.
    selectionBox->EnsureSelection(3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("option 3"), std::string::npos);
    EXPECT_TRUE(RunnerProbe::LineHeld());
    EXPECT_TRUE(selectionUI->activeSelf());
    EXPECT_EQ(event.eventSaveData.eventIndex, 0);
}
