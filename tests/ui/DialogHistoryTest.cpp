// The history panel of the dialog box on the game's own pack: the last lines with their
// speakers, opened from the box's 回看 button, scrolled by its arrows, closed with a tap,
// and the dialog stays on its line meanwhile.

#include <gtest/gtest.h>

#include "model/DialogData.h"
#include "support/RunnerProbe.h"
#include "support/TestWorld.h"
#include "ui/DialogBoxShow.h"

namespace {

constexpr Engine::Vec2 kNewGame{1390, 625};
constexpr Engine::Vec2 kReadOn{960, 60};
constexpr Engine::Vec2 kHistoryButton{780, 340};
constexpr Engine::Vec2 kOlder{1620, 740};

struct DialogHistoryTest : ::testing::Test {
    TestWorld world{"content"};
    ViewCtrl::DialogBoxShow* box = &world.On<ViewCtrl::DialogBoxShow>("Canvas/DialogUI");
    Engine::SceneObject* panel = world.Find("Canvas/DialogUI/历史记录");
    Engine::Text* words = &world.On<Engine::Text>("Canvas/DialogUI/历史记录/Panel/内容");

    void SetUp() override {
        world.Frames(3);
        world.Tap({700, 280});  // 同意
        world.Frames(10);
        world.Tap(kNewGame, 90);
        for (int i = 0; i < 3; ++i) world.Tap(kReadOn, 200);  // the opening, up to the name box
    }
};

TEST_F(DialogHistoryTest, ShowsTheLastLinesWithTheirSpeakersAndClosesWithATap) {
    ASSERT_GE(box->History().size(), 3u);
    const int line = RunnerProbe::LineIndex();
    world.Tap(kHistoryButton, 2);
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_NE(words->text.find("（早上，暖暖的阳光照进了病房。）"), std::string::npos)
        << words->text;
    EXPECT_NE(words->text.find("小熊：哈——欠——咦？"), std::string::npos) << words->text;
    EXPECT_NE(words->text.find("小熊：你叫什么名字呀？"), std::string::npos) << words->text;
    world.Tap({400, 800}, 2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(RunnerProbe::LineIndex(), line) << "the taps on the panel did not read on";
}

TEST(DialogHistoryPage, KeepsTheLastFortyLinesAndPagesBackToTheOldest) {
    TestWorld world{"content"};
    auto& box = world.On<ViewCtrl::DialogBoxShow>("Canvas/DialogUI");
    auto& data = world.Get<Model::DialogDataSo>("DialogData");
    EXPECT_EQ(box.HistoryPage(0), "（还没有说过的话）");
    world.Find("Canvas/DialogUI")->SetActive(true);
    for (int i = 0; i < 45; ++i) {
        data.dialogBoxData.talkRoleName = i % 2 ? "小熊" : "";
        data.dialogBoxData.dialogSentence = "第" + std::to_string(i) + "句";
        box.UpdateContent();
    }
    ASSERT_EQ(box.History().size(), ViewCtrl::DialogBoxShow::kHistoryLines);
    EXPECT_EQ(box.History().front().sentence, "第5句");
    EXPECT_EQ(box.HistoryPage(0),
              "小熊：第39句\n第40句\n小熊：第41句\n第42句\n小熊：第43句\n第44句");
    EXPECT_EQ(box.HistoryPage(6), "小熊：第5句\n第6句\n小熊：第7句\n第8句");
    // The arrows stop at the oldest page and at the newest.
    Engine::Text& words = world.On<Engine::Text>("Canvas/DialogUI/历史记录/Panel/内容");
    box.ShowHistory();
    for (int i = 0; i < 10; ++i) box.ScrollHistory(-1);
    EXPECT_EQ(words.text, box.HistoryPage(6));
    for (int i = 0; i < 10; ++i) box.ScrollHistory(1);
    EXPECT_EQ(words.text, box.HistoryPage(0));
    (void)kOlder;
}

}  // namespace
