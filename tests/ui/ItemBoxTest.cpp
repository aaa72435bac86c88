// The item box and the badge box: what they show, and their confirm buttons, which
// release the runner and move it on one line.

#include <gtest/gtest.h>

#include "engine/Binding.h"
#include "engine/Log.h"
#include "engine/UIRect.h"
#include "ui/BoxesWorld.h"

using BoxTest::BoxesWorld;

namespace {
struct ItemBoxTest : BoxesWorld {};
using BadgeBoxTest = ItemBoxTest;

void ExpectNativeSize(const Engine::Image& image, float w, float h) {
    auto* rect = image.Object()->GetComponent<Engine::UIRect>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->width, w);
    EXPECT_EQ(rect->height, h);
}
}  // namespace

TEST_F(ItemBoxTest, ShowsTheItemAtItsOwnSizeWithItsHint) {
    itemUI->SetActive(true);
    dialogData.dialogItemData.itemIcon = &icon;
    dialogData.dialogItemData.itemName = "创可贴";
    dialogData.dialogItemData.itemHint = "道具";
    Engine::LogCapture log;
    System::GameEvents::updateDialogItem.Raise();
    EXPECT_EQ(log.lines, std::vector<std::string>{"Item"});
    EXPECT_EQ(itemBox->itemIcon->sprite, &icon);
    ExpectNativeSize(*itemBox->itemIcon, 90, 60);
    EXPECT_EQ(itemBox->itemName->text, "创可贴");
    EXPECT_EQ(itemBox->itemHint->text, "道具");
}

TEST_F(ItemBoxTest, ConfirmReleasesTheRunnerAndMovesOnOneLine) {
    RunnerProbe::SetLineIndex(4);
    RunnerProbe::HoldLine();  // as the command holds before it shows the box
    itemUI->SetActive(true);
    Engine::Binding confirm;  // as the confirm button calls it
    confirm.target.SetComponent(itemBox);
    confirm.operation = "EnsureEvent";
    ASSERT_TRUE(Engine::Invoke(confirm, "confirm button"));
    EXPECT_FALSE(itemUI->activeSelf());
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(RunnerProbe::LineIndex(), 5);
}

TEST_F(BadgeBoxTest, ShowsTheBadgeAwardedWhileActive) {
    Model::BadgeDataSo& badge =
        world.Get<Model::BadgeDataSo>("勇气徽章");  // 勇气, the 创可贴 picture
    System::GameEvents::updateBadge.Raise(&badge);  // not subscribed while hidden
    EXPECT_EQ(badgeBox->badgeName->text, "");

    badgeUI->SetActive(true);
    System::GameEvents::updateBadge.Raise(&badge);
    EXPECT_EQ(badgeBox->badgeImg->sprite, &icon);
    ExpectNativeSize(*badgeBox->badgeImg, 90, 60);
    EXPECT_EQ(badgeBox->badgeName->text, "勇气");

    Engine::LogCapture log;
    System::GameEvents::updateBadge.Raise(nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(badgeBox->badgeName->text, "勇气");
}

TEST_F(BadgeBoxTest, ConfirmReleasesTheRunnerAndJumpsALine) {
    RunnerProbe::SetLineIndex(2);
    RunnerProbe::HoldLine();  // as the command holds before it shows the box
    badgeUI->SetActive(true);
    badgeBox->EnsureEvent();
    EXPECT_FALSE(badgeUI->activeSelf());
    EXPECT_FALSE(RunnerProbe::LineHeld());
    EXPECT_EQ(RunnerProbe::LineIndex(), 3);
}
