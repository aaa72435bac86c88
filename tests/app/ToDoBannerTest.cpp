// A new to-do is a moment the child sees: on the game's own pack, the tap after the
// nurse says what to do next brings the to-do up in a banner over the ward, so that tap
// visibly does something, and the next tap puts it away and goes on with the story.

#include <gtest/gtest.h>

#include <string>

#include "../support/Child.h"
#include "engine/Text.h"

namespace {

using System::GameStates;

constexpr const char* kBeforeTheToDo = "太棒了！我们的新任务是：去采血室抽血。";
constexpr const char* kAfterTheToDo = "点右边的";  // [箭头]…: the marks become colours
// The banner's place on the canvas, left, bottom, right, top.
constexpr int kLeft = 380, kBottom = 630, kRight = 1540, kTop = 860;

int Changed(const SdlTest::Shot& before, const SdlTest::Shot& after) {
    int changed = 0;
    for (int y = kBottom; y < kTop; ++y)
        for (int x = kLeft; x < kRight; ++x) {
            const SdlTest::Rgb a = before.At(x, y), b = after.At(x, y);
            changed += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    return changed;
}

TEST(ToDoBanner, TheTapAfterTheNewToDoShowsItAndTheNextPutsItAway) {
    TestWorld game("content");
    ASSERT_TRUE(game.Loaded());
    Child child{game};
    child.Agree();
    child.NewGameThroughTheOpening();
    child.TalkToTheNurseUntilTheChoice();
    child.TapOn("Canvas/DialogSelectionBox/1");
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogBadgeBox"); }));
    child.TapOn("Canvas/DialogBadgeBox/确定");
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogItemBox"); }));
    child.TapOn("Canvas/DialogItemBox/确定");
    ASSERT_TRUE(child.ReadUntil([&] { return child.Shown("Canvas/ItemUI/Present"); }));
    child.TapOn("Canvas/ItemUI/Present/送给它");
    ASSERT_TRUE(child.ReadUntil([&] { return child.Box("DialogItemBox"); }));
    child.TapOn("Canvas/DialogItemBox/确定");
    auto& box = RunnerProbe::Runner().dialogData->dialogBoxData;
    ASSERT_TRUE(child.ReadUntil(
        [&] { return box.dialogSentence == kBeforeTheToDo && RunnerProbe::TypedOut(); }));
    auto before = game.Shot("before-the-to-do");

    child.TapAt({Child::kFloorX, Child::kFloorY});
    auto banner = game.Shot("the-to-do");
    EXPECT_EQ(box.dialogSentence, kBeforeTheToDo) << "the to-do's line keeps the sentence";
    EXPECT_GT(Changed(*before, *banner), 100000) << "the tap changed nothing on the screen";
    Engine::SceneObject* words = game.Find("Canvas/TaskBanner/Banner/任务内容");
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->activeInHierarchy());
    EXPECT_EQ(words->GetComponent<Engine::Text>()->text, "去采血室抽血");

    child.TapAt({Child::kFloorX, Child::kFloorY});
    EXPECT_FALSE(words->activeInHierarchy()) << "the tap that reads it puts it away";
    EXPECT_TRUE(box.dialogSentence.starts_with(kAfterTheToDo)) << "and moves the story on";
    EXPECT_EQ(child.State(), GameStates::Dialog);
}

}  // namespace
