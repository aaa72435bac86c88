// The forest quiz (game 22) on its own: marks, sounds and comments of a tap, when a
// question is solved, the pause before the next one, the win after the last, and a quiz
// text that cannot be played.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamesPack.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/UIRect.h"
#include "minigames/MiniGame22Question.h"

using System::GameStates;
using ViewCtrl::MiniGames::MiniGame22Question;

namespace {

// Two questions: one right option, then two right options of four.
const char* const kTwoQuestions =
    "角色：森林长老\n问题：第一题\n提示：一\n正确答案：0,1,0\n"
    "#1：甲：甲不对\n#2：乙：乙对啦\n#3：丙：丙不对\n|"
    "角色：大树先生\n问题：第二题\n提示：二\n正确答案：0,1,0,1\n"
    "#1：子：子不对\n#2：丑：丑对啦\n#3：寅：寅不对\n#4：卯：卯对啦\n";

constexpr int kPauseFrames = 60;  // the game's second between two questions

// The pack's quiz game with `text` as its quiz, shown.
struct QuizWorld {
    explicit QuizWorld(const std::string& text)
        : pack(MiniGameTest::kGamesPack, {{"texts/quiz.txt", text}}),
          world(GameStates::MiniGameChoice, pack.Dir()) {
        game = world.Start<MiniGame22Question>("MiniGame22Question");
        role = &world.world.On<Engine::Image>("MiniGameUI/MiniGame22Question/Role");
        owl = &world.world.Get<Engine::Sprite>("森林长老");   // 300 wide
        tree = &world.world.Get<Engine::Sprite>("大树先生");  // 260 wide
        world.log.Clear();
    }

    std::string Option(int n) const { return game->questionTextList[n - 1]->text; }
    bool Shown(int n) const { return game->optionButtons[n - 1]->activeSelf(); }
    std::string Question() const { return game->questionText->text; }
    std::string Comment() const { return game->encourageText->text; }
    Engine::SceneObject* Root() { return world.world.Find("MiniGameUI/MiniGame22Question"); }

    PackVariant pack;
    MiniGameTest::PartsWorld world;
    MiniGame22Question* game = nullptr;
    Engine::Image* role = nullptr;
    Engine::Sprite* owl = nullptr;
    Engine::Sprite* tree = nullptr;
};

TEST(QuizGame, TheFirstQuestionShowsWhoAsksTheWordsTheHintAndItsOptionsOnly) {
    QuizWorld quiz(kTwoQuestions);
    EXPECT_EQ(quiz.Question(), "第一题");
    EXPECT_EQ(quiz.world.Hint(), "一");
    EXPECT_EQ(quiz.role->sprite, quiz.owl);
    EXPECT_EQ(quiz.role->Object()->GetComponent<Engine::UIRect>()->width, 300);
    EXPECT_EQ(quiz.Option(1), "甲");
    EXPECT_EQ(quiz.Option(3), "丙");
    EXPECT_TRUE(quiz.Shown(3));
    EXPECT_FALSE(quiz.Shown(4));  // the first question has three options
    EXPECT_TRUE(quiz.game->Asking());
}

TEST(QuizGame, ATapMarksOnceButPlaysAndCommentsEveryTime) {
    struct Case {
        int option;
        const char* text;  // after two taps
        const char* sound;
        const char* comment;
    };
    // The last question has two right options, so one tap on either does not solve it.
    const Case cases[] = {
        {2, "√丑", "点击", "丑对啦"},
        {1, "×子", "错误", "子不对"},
        {4, "√卯", "点击", "卯对啦"},
    };
    for (const Case& c : cases) {
        QuizWorld quiz(kTwoQuestions);
        quiz.game->CheckQuestion(2);
        quiz.world.Frames(kPauseFrames + 2);
        ASSERT_EQ(quiz.Question(), "第二题");
        quiz.world.log.Clear();
        quiz.game->CheckQuestion(c.option);
        quiz.game->CheckQuestion(c.option);
        EXPECT_EQ(quiz.Option(c.option), c.text) << c.option;
        EXPECT_EQ(quiz.world.Played(c.sound), 2) << c.option;
        EXPECT_EQ(quiz.Comment(), c.comment) << c.option;
        EXPECT_TRUE(quiz.game->Asking()) << c.option;
    }
}

TEST(QuizGame, TwoRightOptionsSolveTheQuestionInEitherOrderWhateverWrongTapsComeBetween) {
    const std::vector<std::vector<int>> orders = {{2, 4}, {4, 2}, {1, 2, 3, 1, 4}, {4, 3, 3, 2}};
    for (const std::vector<int>& taps : orders) {
        QuizWorld quiz(kTwoQuestions);
        quiz.game->CheckQuestion(2);
        quiz.world.Frames(kPauseFrames + 2);
        for (std::size_t i = 0; i < taps.size(); ++i) {
            EXPECT_TRUE(quiz.game->Asking()) << "before tap " << i;
            quiz.game->CheckQuestion(taps[i]);
        }
        EXPECT_FALSE(quiz.game->Asking());
        // Solved: every option not checked is crossed.
        EXPECT_EQ(quiz.Option(1), "×子");
        EXPECT_EQ(quiz.Option(2), "√丑");
        EXPECT_EQ(quiz.Option(3), "×寅");
        EXPECT_EQ(quiz.Option(4), "√卯");
    }
}

TEST(QuizGame, TapsDuringThePauseDoNothingAndASecondLaterTheNextQuestionComes) {
    QuizWorld quiz(kTwoQuestions);
    quiz.game->CheckQuestion(2);
    EXPECT_EQ(quiz.Option(1), "×甲");
    EXPECT_EQ(quiz.Option(2), "√乙");
    quiz.world.Frames(kPauseFrames - 5);
    quiz.world.log.Clear();
    quiz.game->CheckQuestion(1);
    quiz.game->CheckQuestion(2);
    EXPECT_EQ(quiz.world.Sounds(), 0);
    EXPECT_EQ(quiz.Option(1), "×甲");
    EXPECT_EQ(quiz.Comment(), "乙对啦");
    EXPECT_EQ(quiz.Question(), "第一题");
    quiz.world.Frames(7);
    EXPECT_TRUE(quiz.game->Asking());
    EXPECT_EQ(quiz.Question(), "第二题");
    EXPECT_EQ(quiz.world.Hint(), "二");
    EXPECT_EQ(quiz.role->sprite, quiz.tree);
    EXPECT_EQ(quiz.role->Object()->GetComponent<Engine::UIRect>()->width, 260);
    // The new question writes its options over the old ones, marks and all.
    EXPECT_EQ(quiz.Option(1), "子");
    EXPECT_EQ(quiz.Option(2), "丑");
    EXPECT_TRUE(quiz.Shown(4));
    EXPECT_EQ(quiz.Comment(), "");  // the comment on the first question is gone
}

TEST(QuizGame, AQuestionWithFewerOptionsHidesThePlacesItDoesNotUse) {
    QuizWorld quiz(std::string(kTwoQuestions) + "|问题：第三题\n正确答案：1\n#1：好：好\n");
    for (int tap : {2, 0, 2, 4}) {
        if (tap)
            quiz.game->CheckQuestion(tap);
        else
            quiz.world.Frames(kPauseFrames + 2);
    }
    quiz.world.Frames(kPauseFrames + 2);
    ASSERT_EQ(quiz.Question(), "第三题");
    EXPECT_TRUE(quiz.Shown(1));
    for (int n : {2, 3, 4}) EXPECT_FALSE(quiz.Shown(n)) << n;
    quiz.world.log.Clear();
    quiz.game->CheckQuestion(4);  // not an option of this question: nothing
    EXPECT_EQ(quiz.world.Sounds(), 0);
    EXPECT_TRUE(quiz.game->Asking());
    quiz.game->CheckQuestion(9);  // no such place at all: nothing either
    EXPECT_EQ(quiz.world.Sounds(), 0);
}

TEST(QuizGame, TheLastSolvedQuestionWinsOnceAndTheGameGoesTwoSecondsLater) {
    // The blank block after the last '|' is no fourth question.
    QuizWorld quiz(std::string(kTwoQuestions) + "|问题：第三题\n正确答案：1\n#1：好：好\n|\n");
    for (int tap : {2, 0, 2, 4, 0, 1}) {
        if (tap)
            quiz.game->CheckQuestion(tap);
        else
            quiz.world.Frames(kPauseFrames + 2);
    }
    quiz.world.Frames(kPauseFrames - 2);
    EXPECT_FALSE(quiz.game->HasEnded());
    quiz.world.log.Clear();
    quiz.world.Frames(4);
    EXPECT_TRUE(quiz.game->HasEnded());
    EXPECT_EQ(quiz.game->currentIndex, 3);
    EXPECT_TRUE(quiz.world.win->activeSelf());
    EXPECT_EQ(quiz.world.Played("胜利"), 1);
    quiz.game->CheckQuestion(1);
    quiz.game->NewQuestion();
    quiz.world.Frames(100);
    EXPECT_EQ(quiz.world.Played("胜利"), 1);
    EXPECT_EQ(quiz.world.Sounds(), 1);
    ASSERT_NE(quiz.Root(), nullptr);
    quiz.world.Frames(30);
    EXPECT_EQ(quiz.Root(), nullptr);
}

TEST(QuizGame, HiddenDuringThePauseTheGameStillGoesOnWhenShownAgain) {
    QuizWorld quiz(kTwoQuestions);
    quiz.game->CheckQuestion(2);
    quiz.game->Object()->SetActive(false);
    quiz.world.Frames(kPauseFrames + 2);
    quiz.game->Object()->SetActive(true);
    quiz.world.Frames(kPauseFrames + 2);
    EXPECT_TRUE(quiz.game->Asking());
    EXPECT_EQ(quiz.Question(), "第二题");
}

TEST(QuizGame, AQuizTextThatCannotBePlayedIsLoggedAndWonInTheFirstFrame) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"a broken line", "问题：好吗？\n正确答案：1\n#1好好\n", "quiz: line 3:"},
        {"no right option", "问题：好吗？\n正确答案：0\n#1：好：好\n", "no right option"},
        {"no question at all", "|\n|", "no question"},
    };
    for (const Case& c : cases) {
        QuizWorld quiz(c.text);
        // The reader's report came at the activation, before the log was cleared: read again.
        quiz.game->PreloadAllContent();
        EXPECT_TRUE(quiz.world.log.Contains(c.logged)) << c.name;
        EXPECT_TRUE(quiz.world.log.Contains("the quiz cannot be played")) << c.name;
        quiz.world.Frames(1);
        EXPECT_TRUE(quiz.game->HasEnded()) << c.name;
        EXPECT_TRUE(quiz.world.win->activeSelf()) << c.name;
        EXPECT_EQ(quiz.world.Played("胜利"), 1) << c.name;
        quiz.game->CheckQuestion(1);
        EXPECT_EQ(quiz.world.Played("胜利"), 1) << c.name;
    }
}

}  // namespace
