/*
 * Parses quiz text into questions: blocks are parted by "|", and each line of a block is a key and
 * its value. ReadQuizText passes the blocks in order to one Reader, which appends to a shared
 * QuizText. A line that cannot be read is noted with its line number and skipped, so reading goes
 * on to the end, and a question with problems is still kept.
 */
#include "minigames/QuizText.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace ViewCtrl::MiniGames {

namespace {

constexpr std::string_view kColon = "：";  // U+FF1A
// An option's number is a single digit, so #9 is the highest that can be written.
constexpr std::size_t kMostOptions = 9;

// Lines are split at \n only, so text with \r\n ends leaves a \r on the last field; kept, it would
// make the last answer "1\r" differ from "1". Spaces stay.
std::string Cleaned(std::string field) {
    std::erase(field, '\r');
    std::erase(field, '\n');
    std::erase(field, '\t');
    return field;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

class Reader {
  public:
    Reader(QuizText& quiz, std::size_t places) : quiz_(quiz), places_(places) {}

    // One block, beginning on the file's line `firstLine`.
    void Block(const std::string& block, int firstLine) {
        const std::vector<std::string> lines = Engine::Utf8::Split(block, "\n");
        QuizQuestion q;
        // Both lists get their full size up front, so answers and options can be stored by number
        // in whatever order their lines come. Places without a line stay empty and not right.
        q.options.resize(places_);
        q.right.assign(places_, false);
        int answersLine = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (IsBlank(lines[i])) continue;
            const int at = firstLine + static_cast<int>(i);
            // Zero means no line seen yet, which works because line numbers start at 1.
            if (q.line == 0) q.line = at;
            q.lines.push_back(Cleaned(lines[i]));
            // Remembers the last answers line that was read, so that problems with the answers
            // point there; without one they point to the question's first line.
            if (Line(q, lines[i], at)) answersLine = at;
        }
        if (q.line == 0) return;  // blank: no question
        Whole(q, answersLine ? answersLine : q.line);
        // Added together with the question, so the same index finds a question and its source
        // block.
        quiz_.blocks.push_back(block);
        quiz_.questions.push_back(std::move(q));
    }

  private:
    void Problem(int line, std::string text) { quiz_.problems.push_back({line, std::move(text)}); }
    void Warn(int line, std::string text) { quiz_.warnings.push_back({line, std::move(text)}); }

    // Reads one line into `q`; true for a line of the answers that was read.
    bool Line(QuizQuestion& q, const std::string& raw, int at) {
        std::vector<std::string> fields = Engine::Utf8::Split(raw, kColon);
        for (std::string& field : fields) field = Cleaned(std::move(field));
        if (fields.size() < 2) {
            Problem(
                at,
                "a quiz line is key：value (with the full-width colon), this one has no \"：\"");
            return false;
        }
        const std::string& key = fields[0];
        const std::string& value = fields[1];
        if (key == "角色") {
            if (value != kQuizOwl && value != kQuizMushroom && value != kQuizTree)
                Warn(at, "角色 is 森林长老, 蘑菇医生 or 大树先生; \"" + value +
                             "\" has no picture, the one before stays");
            // The name is stored even when it was warned about.
            q.role = value;
        } else if (key == "问题") {
            q.question = value;
        } else if (key == "提示") {
            q.hint = value;
        } else if (key == "正确答案") {
            return Answers(q, value, at);
        } else if (key.find('#') != std::string::npos) {
            // A # anywhere in the key leads here, so a slip such as "1#" is reported as a bad
            // option key and not passed over as an unknown one.
            Option(q, fields, Cleaned(raw), at);
        } else {
            Warn(at, "the quiz knows the keys 角色, 问题, 提示, 正确答案 and #1 to #9; \"" + key +
                         "\" is passed over");
        }
        return false;
    }

    // "0,1,0" marks the second option as right. Only an item that is exactly "1" counts, so " 1"
    // with a space does not.
    bool Answers(QuizQuestion& q, const std::string& value, int at) {
        const std::vector<std::string> items = Engine::Utf8::Split(value, ",");
        // Checked before anything is stored, since `right` has just `places_` entries; a shorter
        // list is accepted.
        if (items.size() > places_) {
            Problem(at, "正确答案 lists " + std::to_string(items.size()) +
                            " options, but the game has " + std::to_string(places_) +
                            " option places");
            return false;
        }
        for (std::size_t i = 0; i < items.size(); ++i) q.right[i] = items[i] == "1";
        return true;
    }

    void Option(QuizQuestion& q, const std::vector<std::string>& fields, std::string line, int at) {
        const std::string& key = fields[0];
        const char32_t digit = Engine::Utf8::At(key, 1);
        // With 4 places the highest key is #4; with 12 it is still #9.
        const std::size_t most = std::min(places_, kMostOptions);
        // The character '3' gives 3, and zero stands for no valid digit.
        const std::size_t number = (digit >= U'1' && digit <= U'9') ? digit - U'0' : 0;
        // The length is counted in characters and must be 2, so "#12" is refused and not read as
        // #1.
        if (Engine::Utf8::Length(key) != 2 || key[0] != '#' || number == 0 || number > most) {
            Problem(at, "an option's key is # and its number, from 1 to " + std::to_string(most) +
                            ", not \"" + key + "\"");
            return;
        }
        if (fields.size() < 3) {
            Problem(at, "an option line is " + key + "：text：comment; this one has no comment");
            return;
        }
        // Numbers count from 1 and the list from 0: #3 fills options[2]. A later line with the
        // same number replaces the earlier one.
        q.options[number - 1] = QuizOption{std::move(line), fields[1], fields[2]};
    }

    // What a question needs as a whole: its words and a right option to tap.
    void Whole(const QuizQuestion& q, int answersLine) {
        if (!q.question) Problem(q.line, "the question has no 问题 line");
        bool anyRight = false;
        for (std::size_t i = 0; i < places_; ++i) {
            if (!q.right[i]) continue;
            anyRight = true;
            if (!q.options[i])
                Problem(answersLine, "option " + std::to_string(i + 1) +
                                         " is right, but the question has no line #" +
                                         std::to_string(i + 1));
        }
        if (!anyRight)
            Problem(answersLine, "the question has no right option (正确答案 marks one with 1)");
    }

    QuizText& quiz_;
    std::size_t places_;
};

}  // namespace

QuizText ReadQuizText(std::string_view text, std::size_t optionPlaces) {
    QuizText quiz;
    Reader reader(quiz, optionPlaces);
    int line = 1;
    for (const std::string& block : Engine::Utf8::Split(text, "|")) {
        reader.Block(block, line);
        line += static_cast<int>(std::count(block.begin(), block.end(), '\n'));
    }
    // Blank blocks are dropped without a note, so a text of nothing else would otherwise come back
    // empty and unexplained.
    if (quiz.questions.empty() && quiz.problems.empty())
        quiz.problems.push_back({1, "the quiz has no question"});
    return quiz;
}

}  // namespace ViewCtrl::MiniGames
