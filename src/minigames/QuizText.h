#pragma once
// The quiz text of the forest quiz (game 22): questions cut at '|', one line a field
// "key：value" (the full-width colon):
//
//     角色：森林长老
//     问题：打针的时候，怎样做最勇敢？
//     提示：勇敢不是不害怕哦。
//     正确答案：0,1,0
//     #1：大声哭闹，乱动手臂：乱动会让针更难打哦。
//     #2：深呼吸，看看别的地方：对啦！深呼吸能让身体放松。
//     #3：把手藏起来：藏起来就打不了针啦。
//
// `角色` names who asks (森林长老, 蘑菇医生 or 大树先生); `正确答案` lists, per option
// place in order, "1" for a right option and anything else for a wrong one; an option
// line `#N` (N from 1 to 9) holds its text and the comment a tap on it shows. Lines with
// other keys are passed over; a later line of one key wins. Blank lines, and a block of
// blank lines only (such as after a last '|'), are no question.
//
// The game and the content check read quiz texts with this one reader. A text with a
// problem cannot be played as written: the game is won at once and check refuses it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ViewCtrl::MiniGames {

struct QuizOption {
    std::string line;     // the whole option line, cleaned of '\r', '\n' and '\t'
    std::string text;     // what the option says
    std::string comment;  // what a tap on it shows
};

struct QuizQuestion {
    int line = 0;  // the file's line the question begins on (its first line that is not blank)
    std::optional<std::string> role;      // who asks; any name (only the three have pictures)
    std::optional<std::string> question;  // the question's words
    std::optional<std::string> hint;      // the hint line's words
    std::vector<std::optional<QuizOption>> options;  // per option place; none where none
    std::vector<bool> right;                         // per option place
    std::vector<std::string> lines;                  // the block's lines that are not blank
};

// A mistake or a warning at a line of the file (counted from 1).
struct QuizNote {
    int line = 0;
    std::string text;
};

struct QuizText {
    std::vector<QuizQuestion> questions;
    std::vector<std::string> blocks;  // the text of each question, as cut at '|'
    std::vector<QuizNote> problems;   // the text cannot be played as written
    std::vector<QuizNote> warnings;   // played, but probably not as meant
};

// The three who ask, and their keys.
inline constexpr std::string_view kQuizOwl = "森林长老";
inline constexpr std::string_view kQuizMushroom = "蘑菇医生";
inline constexpr std::string_view kQuizTree = "大树先生";

// Reads `text` for a layout of `optionPlaces` option places. A problem: a line without
// "：", an option key other than # and a number from 1 to `optionPlaces` (and 9 at most),
// an option without its comment, an answer list longer than the places, a question with
// no 问题 line, with no right option or with a right option it has no line for, and a
// text with no question at all. A warning: a 角色 none of the three, a key the game does
// not know.
QuizText ReadQuizText(std::string_view text, std::size_t optionPlaces);

}  // namespace ViewCtrl::MiniGames
