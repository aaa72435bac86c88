// The item-match table: which lines it keeps, and when a dropped item fits an event.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "world/BackpackWorld.h"

namespace {

using BackpackTest::BackpackWorld;
using System::GameStates;

// Checks how the text of the item-match table becomes rules and how an item is tried against the
// target event. A line holds four fields parted by "|": item id, script name, the step the event
// must be at and the step it moves to. Tests load a table, name the target with SetPlayedEvent and
// call ItemMatchEvent, which on a fit moves the event's step and opens its dialog. The fixture
// supplies one held item and one event with four steps, 0 to 3, in the Explore state.
struct ItemCtrlTest : BackpackWorld {
    Model::ItemDataSo* bandage = nullptr;
    ViewCtrl::DialogSet* door = nullptr;
    void SetUp() override {
        BackpackWorld::SetUp();
        bandage = AddItem("绷带", Model::ItemState::已获得);
        door = AddEvent("s01_e01", "门关着|门开了|门又关了|你包扎好了");
        // Rules name events by their script, which need not share the object's name.
        door->eventData->eventDefaultSet.dialog->name = "门诊";
        ChangeState(GameStates::Explore);
    }
    // The matcher works from the lines it split at its last load, so the new text has to be
    // followed by a load.
    void Table(const std::string& text) {
        matchTable.text = text;
        matcher->LoadItemAsset();
    }
    int Step() const { return door->eventData->eventSaveData.eventIndex; }
};

TEST_F(ItemCtrlTest, SkipsBlankLinesQuietlyAndNamesEachMalformedLine) {
    Engine::LogCapture log;
    Table(
        "绷带|门诊|0|1\r\n\n只有|两段\n绷带|门诊|一|2\n绷带|门诊|0|-1\n\t "
        "\r\n绷带|门诊|0|2|备注\n");
    EXPECT_EQ(matcher->allInfLines.size(), 8u) << "an empty line, even the last, counts as a line";
    auto named = [&](int line) {
        const std::string prefix = "ItemCtrl: item-match line " + std::to_string(line) + " ";
        return std::any_of(log.lines.begin(), log.lines.end(),
                           [&](const std::string& l) { return l.starts_with(prefix); });
    };
    for (int bad : {3, 4, 5}) EXPECT_TRUE(named(bad)) << "line " << bad << " is not named";
    EXPECT_FALSE(named(1)) << "a line ending in \\r is well formed";
    EXPECT_FALSE(named(7)) << "fields past the fourth are ignored";
    for (int blank : {2, 6, 8})
        EXPECT_FALSE(named(blank)) << "blank line " << blank << " holds no rule and no mistake";
    // One message for each malformed line and nothing else.
    EXPECT_EQ(log.lines.size(), 3u);

    // The skipped lines do not stop the lines after them from being tried.
    Table("只有|两段\n绷带|门诊|0|3");
    RunnerProbe::SetPlayedEvent(door->Object());
    EXPECT_TRUE(matcher->ItemMatchEvent(bandage));
    EXPECT_EQ(Step(), 3);
}

TEST_F(ItemCtrlTest, TheChaptersTableEndingInALineFeedReadsWithoutAWord) {
    std::ifstream file(std::string(BB_SOURCE_DIR) + "/content/texts/item_match.txt");
    ASSERT_TRUE(file);
    std::ostringstream text;
    text << file.rdbuf();
    // Makes sure the case is really tested: without the final line feed there would be no empty
    // last line to read quietly.
    ASSERT_TRUE(text.str().ends_with("\n"));
    Engine::LogCapture log;
    Table(text.str());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(ItemCtrlTest, TheFirstLineWhoseItemEventAndStepFitWins) {
    // At step 1 the first line fails, since it wants step 0. The second fits and moves the event
    // to 3. The third would fit too and give 2, but it is not tried, which is why the log below
    // holds two groups of three.
    door->eventData->eventSaveData.eventIndex = 1;
    Table("绷带|门诊|0|2\n绷带|门诊|1|3\n绷带|门诊|1|2");
    RunnerProbe::SetPlayedEvent(door->Object());
    Engine::LogCapture log;
    ASSERT_TRUE(matcher->ItemMatchEvent(bandage));
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(State(), GameStates::Dialog);
    EXPECT_EQ(Lines(), std::vector<std::string>{"你包扎好了"}) << "the new step's dialog is loaded";
    EXPECT_EQ(RunnerProbe::LineIndex(), 0);
    // Three lines for each line tried: item ids, steps, event names.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"绷带 绷带", "0 1", "s01_e01 门诊", "绷带 绷带",
                                                   "1 1", "s01_e01 门诊"}));
}

// Each case spoils one part of a rule that would otherwise fit. Ids are compared whole: "绷带1"
// contains "绷带" and still does not fit.
TEST_F(ItemCtrlTest, ALineThatDoesNotFitChangesNothing) {
    struct Case {
        const char* what;
        const char* table;
        int step;
    } cases[] = {
        {"another item", "糖果|门诊|0|3", 0},
        {"the object's name instead of the script's", "绷带|s01_e01|0|3", 0},
        {"the right item on the right event at another step", "绷带|门诊|0|3", 2},
        {"an item id that only contains the item's", "绷带1|门诊|0|3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one event, so its step is set afresh for each.
        door->eventData->eventSaveData.eventIndex = c.step;
        Table(c.table);
        RunnerProbe::SetPlayedEvent(door->Object());
        EXPECT_FALSE(matcher->ItemMatchEvent(bandage));
        EXPECT_EQ(Step(), c.step);
        EXPECT_EQ(State(), GameStates::Explore);
    }
}

TEST_F(ItemCtrlTest, NoTargetOrNoItemDoesNotFit) {
    Table("绷带|门诊|0|3");
    RunnerProbe::SetPlayedEvent(nullptr);
    EXPECT_FALSE(matcher->ItemMatchEvent(bandage));
    // The target is valid again, so the refusal below is due to the missing item alone.
    RunnerProbe::SetPlayedEvent(door->Object());
    EXPECT_FALSE(matcher->ItemMatchEvent(nullptr));
    RunnerProbe::SetPlayedEvent(map);  // an object without an event
    EXPECT_FALSE(matcher->ItemMatchEvent(bandage));
    EXPECT_EQ(Step(), 0);
}

TEST_F(ItemCtrlTest, TheTableIsReadAgainAtEachActivation) {
    Table("绷带|门诊|0|1");
    matchTable.text = "绷带|门诊|0|2";
    // Switching the object off and on is what loads the new text; the test does not call
    // LoadItemAsset itself. Step 2 comes from the new table, where the old one would give 1.
    matcher->Object()->SetActive(false);
    matcher->Object()->SetActive(true);
    RunnerProbe::SetPlayedEvent(door->Object());
    ASSERT_TRUE(matcher->ItemMatchEvent(bandage));
    EXPECT_EQ(Step(), 2);
}

}  // namespace
