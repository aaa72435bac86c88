// The achievement box: it shows the achievement just finished and its confirm button
// releases the dialog line that holds on it.

#include <gtest/gtest.h>

#include "engine/Binding.h"
#include "world/BackpackWorld.h"

namespace {

struct AchievementBoxTest : BackpackTest::BackpackWorld {
    Engine::Text* Name() { return achievementBox->achievementName.Get(); }
};

TEST_F(AchievementBoxTest, ShowsTheFinishedAchievementsNameEachTimeItOpens) {
    Model::TaskDataSo* first = AddAchievement("A01", "不怕打针");
    Model::TaskDataSo* second = AddAchievement("A02", "按时吃药");
    dialogData.dialogAchievementData.achievement = first;
    achievementBoxPart->SetActive(true);
    EXPECT_EQ(Name()->text, "不怕打针");

    // Finished while the box is still open: the box follows at the next frame.
    dialogData.dialogAchievementData.achievement = second;
    Frame();
    EXPECT_EQ(Name()->text, "按时吃药");

    achievementBoxPart->SetActive(false);
    dialogData.dialogAchievementData.achievement = nullptr;
    achievementBoxPart->SetActive(true);
    EXPECT_EQ(Name()->text, "");
}

TEST_F(AchievementBoxTest, ConfirmHidesTheBoxReleasesTheRunnerAndJumpsALine) {
    RunnerProbe::SetLineIndex(3);
    RunnerProbe::HoldLine();  // as the command holds before it shows the box
    achievementBoxPart->SetActive(true);
    Engine::Binding confirm;  // as the confirm button calls it
    confirm.target.SetComponent(achievementBox);
    confirm.operation = "EnsureEvent";
    ASSERT_TRUE(Engine::Invoke(confirm, "confirm button"));
    EXPECT_FALSE(achievementBoxPart->activeSelf());
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(RunnerProbe::LineIndex(), 4);
}

TEST_F(AchievementBoxTest, AMissingNameWidgetIsLoggedOncePerAchievement) {
    Model::TaskDataSo* first = AddAchievement("A01", "不怕打针");
    achievementBox->achievementName = nullptr;
    dialogData.dialogAchievementData.achievement = first;
    Engine::LogCapture log;
    achievementBoxPart->SetActive(true);
    Frames(3);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("achievementName is not set"));
}

}  // namespace
