// The quiz text reader shared by the forest quiz (game 22) and the content check: what a
// sound text gives, and every way a text cannot be played, each at its line.

#include <gtest/gtest.h>

#include <string>

#include "minigames/QuizText.h"

using ViewCtrl::MiniGames::QuizText;
using ViewCtrl::MiniGames::ReadQuizText;

namespace {

TEST(QuizText, ASoundTextGivesEachQuestionItsWordsOptionsAndRightOnes) {
    const QuizText quiz = ReadQuizText(
        "角色：蘑菇医生\r\n问题：\t哪个好？\r\n提示：想一想\n正确答案：0,1,0,1\n"
        "#1：糖：少吃哦\n#2：菜：对啦\n#4：蛋：对啦！\n未知行也有：值\n|\n\n"
        "问题：第二题\n问题：第二题真的\n正确答案：1,1\n正确答案：0\n#1：甲：一\n#2：乙：二\n|",
        4);
    ASSERT_TRUE(quiz.problems.empty()) << quiz.problems[0].text;
    ASSERT_EQ(quiz.questions.size(), 2u);  // the block after the last '|' is blank
    ASSERT_EQ(quiz.blocks.size(), 2u);
    const auto& first = quiz.questions[0];
    EXPECT_EQ(first.line, 1);
    EXPECT_EQ(first.role, "蘑菇医生");
    EXPECT_EQ(first.question, "哪个好？");  // cleaned of the tab and the "\r"
    EXPECT_EQ(first.hint, "想一想");
    EXPECT_EQ(first.right, (std::vector<bool>{false, true, false, true}));
    ASSERT_TRUE(first.options[3]);
    EXPECT_EQ(first.options[3]->text, "蛋");
    EXPECT_EQ(first.options[3]->comment, "对啦！");
    EXPECT_EQ(first.options[3]->line, "#4：蛋：对啦！");
    EXPECT_FALSE(first.options[2]);
    ASSERT_EQ(quiz.warnings.size(), 1u);  // the key the game does not know
    EXPECT_EQ(quiz.warnings[0].line, 8);

    const auto& second = quiz.questions[1];
    EXPECT_EQ(second.line, 11);                // line numbers run on across the blocks
    EXPECT_EQ(second.question, "第二题真的");  // a later line of one key wins
    // The shorter answer list sets only its own places: option 2 stays right.
    EXPECT_EQ(second.right, (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(second.role);
}

TEST(QuizText, ARoleWithoutAPictureIsAWarningOnly) {
    const QuizText quiz = ReadQuizText("角色：小狐狸\n问题：好吗？\n正确答案：1\n#1：好：好", 2);
    EXPECT_TRUE(quiz.problems.empty());
    ASSERT_EQ(quiz.warnings.size(), 1u);
    EXPECT_EQ(quiz.warnings[0].line, 1);
    EXPECT_NE(quiz.warnings[0].text.find("小狐狸"), std::string::npos);
}

TEST(QuizText, EveryTextThatCannotBePlayedIsAProblemAtItsLine) {
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* because;
    };
    const Case cases[] = {
        {"no colon", "问题：好吗？\n正确答案：1\n#1：好：好\n问题好吗", 4, "no \"：\""},
        {"half-width colon", "问题:好吗？\n正确答案：1\n#1：好：好", 1, "no \"：\""},
        {"option without a comment", "问题：好吗？\n正确答案：1\n#1：好", 3, "no comment"},
        {"option number zero", "问题：好吗？\n正确答案：1\n#1：好：好\n#0：坏：坏", 4, "\"#0\""},
        {"option past the places", "问题：好吗？\n正确答案：1\n#1：好：好\n#5：坏：坏", 4,
         "1 to 4"},
        {"option key of letters", "问题：好吗？\n正确答案：1\n#1：好：好\n#a：坏：坏", 4, "\"#a\""},
        {"option key too long", "问题：好吗？\n正确答案：1\n#1：好：好\n#12：坏：坏", 4, "\"#12\""},
        {"answers past the places", "问题：好吗？\n正确答案：1,0,0,0,0\n#1：好：好", 2,
         "5 options"},
        {"no right option", "问题：好吗？\n正确答案：0,0\n#1：好：好\n#2：坏：坏", 2,
         "no right option"},
        {"no answer line", "问题：好吗？\n#1：好：好", 1, "no right option"},
        {"full-width commas", "问题：好吗？\n正确答案：1，0\n#1：好：好\n#2：坏：坏", 2,
         "no right option"},
        {"right option without its line", "问题：好吗？\n正确答案：0,1\n#1：好：好", 2,
         "no line #2"},
        {"no question line",
         "问题：好吗？\n正确答案：1\n#1：好：好\n|\n提示：嗯\n正确答案：1\n#1：好：好", 5,
         "no 问题"},
        {"empty text", "", 1, "no question"},
        {"only blank blocks", " \n|\r\n|\t", 1, "no question"},
    };
    for (const Case& c : cases) {
        const QuizText quiz = ReadQuizText(c.text, 4);
        ASSERT_FALSE(quiz.problems.empty()) << c.name;
        EXPECT_EQ(quiz.problems[0].line, c.line) << c.name;
        EXPECT_NE(quiz.problems[0].text.find(c.because), std::string::npos)
            << c.name << ": " << quiz.problems[0].text;
    }
}

}  // namespace
