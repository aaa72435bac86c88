// The one answer every tool button gets (MiniGameBase::AnswerTool): the hint of the tool's
// row, typed in or set at once, and its sound; a name of no row empties the hint and plays
// only the table's sound for other names. Played on a real game that holds the hint line.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ShippedGamesPack.h"
#include "minigames/MiniGame01Blood.h"
#include "minigames/ToolReplies.h"

using ViewCtrl::MiniGames::MiniGame01Blood;
using ViewCtrl::MiniGames::ToolReplies;
using ViewCtrl::MiniGames::ToolReply;
using Sound = MusicCtrl::SoundType;

namespace {

constexpr ToolReply kRows[] = {
    {"勺子", "不是勺子哦。", Sound::错误},
    {"勺子柄", "就是它！", Sound::正确, true},
    {"铃铛", "叮当！", Sound::钟声},
};

struct Case {
    const char* what;
    ToolReplies::Hint way;
    std::optional<Sound> otherSound;
    const char* tool;
    const char* hintAtOnce;  // the hint right after the answer
    const char* hintAfter;   // the hint a second later
    const char* clip;        // the one clip played, or none
    const char* row;         // the row answered, or none
};

TEST(ToolReplies, EveryToolGetsItsRowsHintTheRowsWayAndItsSoundOthersOnlyTheOtherSound) {
    using H = ToolReplies::Hint;
    const Case cases[] = {
        {"typed in over a second", H::Typed, std::nullopt, "勺子", "", "不是勺子哦。", "错误",
         "勺子"},
        {"a longer name is its own row", H::Typed, std::nullopt, "勺子柄", "", "就是它！", "点击",
         "勺子柄"},
        {"set at once", H::AtOnce, std::nullopt, "铃铛", "叮当！", "叮当！", "钟声", "铃铛"},
        {"a part of a name is no name", H::Typed, std::nullopt, "勺", "", "", nullptr, nullptr},
        {"other names play the other sound", H::AtOnce, Sound::正确, "帽子", "", "", "点击",
         nullptr},
        {"the other sound is not for rows", H::AtOnce, Sound::正确, "勺子", "不是勺子哦。",
         "不是勺子哦。", "错误", "勺子"},
    };
    for (const Case& c : cases) {
        MiniGameTest::SoloGame world{"MiniGame01Blood"};  // any game answers by the rows given
        auto* game = world.Get<MiniGame01Blood>();
        ASSERT_NE(game, nullptr);
        world.hint->text = "上一句";
        const ToolReplies replies{.rows = kRows, .way = c.way, .otherSound = c.otherSound};
        world.log.Clear();
        const ToolReply* row = game->AnswerTool(replies, c.tool);
        EXPECT_EQ(world.Hint(), c.hintAtOnce) << c.what;
        EXPECT_EQ(world.Sounds(), c.clip ? 1 : 0) << c.what;
        if (c.clip) {
            EXPECT_EQ(world.Played(c.clip), 1) << c.what;
        }
        ASSERT_EQ(row != nullptr, c.row != nullptr) << c.what;
        if (row) {
            EXPECT_EQ(row->tool, c.row) << c.what;
        }
        world.Frames(61);
        EXPECT_EQ(world.Hint(), c.hintAfter) << c.what;
    }
}

TEST(ToolReplies, TheRightRowIsTheOneMarkedRight) {
    const ToolReplies replies{
        .rows = kRows, .way = ToolReplies::Hint::Typed, .otherSound = std::nullopt};
    ASSERT_NE(replies.Right(), nullptr);
    EXPECT_EQ(replies.Right()->tool, "勺子柄");
    const ToolReplies none{.rows = {}, .way = ToolReplies::Hint::Typed, .otherSound = std::nullopt};
    EXPECT_EQ(none.Right(), nullptr);
}

}  // namespace
