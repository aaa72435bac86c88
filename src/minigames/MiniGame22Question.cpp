/*
 * Asks a quiz read from a text asset, one question at a time; a question is solved once its right
 * options have been tapped, and wrong taps cost nothing. Activation parses the text and shows the
 * question at currentIndex. CheckQuestion marks the taps and, when checkList equals rightList,
 * closes the input and starts the NextQuestion routine, which pauses, moves the index on and opens
 * the input again. waitForInput_ is the gate between these two phases. A quiz with problems skips
 * both: broken_ is set and Update wins the game.
 */
#include "minigames/MiniGame22Question.h"

#include <algorithm>

#include "engine/Binding.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "minigames/MiniGameSolver.h"

namespace ViewCtrl::MiniGames {

namespace {
using Sound = MusicCtrl::SoundType;

constexpr GameEnd kEnd{.leaveShowsWinSign = true,
                       .leavePlaysSuccess = true,
                       .removalDelay = 2,
                       .eventID = "s11_e01",
                       .section = 59,
                       .form = ReturnForm::指定事件};

constexpr std::string_view kCheck = "√";  // U+221A
constexpr std::string_view kCross = "×";  // U+00D7

bool Has(const std::string& text, std::string_view mark) {
    return text.find(mark) != std::string::npos;
}

void Mark(Engine::Text* widget, std::string_view mark) {
    // Testing first keeps repeated taps from piling up marks: "A" becomes "×A" and stays so.
    if (widget && !Has(widget->text, mark)) widget->text = std::string(mark) + widget->text;
}
}  // namespace

void MiniGame22Question::Describe(Engine::TypeBuilder<MiniGame22Question>& b) {
    b.Inherit<MiniGameBase>();
    b.Field("questionAsset", &MiniGame22Question::questionAsset);
    b.Field("roleImg", &MiniGame22Question::roleImg);
    b.Field("owl", &MiniGame22Question::owl);
    b.Field("mushroom", &MiniGame22Question::mushroom);
    b.Field("tree", &MiniGame22Question::tree);
    b.Field("questionText", &MiniGame22Question::questionText);
    b.Field("encourageText", &MiniGame22Question::encourageText);
    b.Field("questionTextList", &MiniGame22Question::questionTextList);
    b.Field("optionButtons", &MiniGame22Question::optionButtons);
    b.Field("currentIndex", &MiniGame22Question::currentIndex);
    b.Operation("CheckQuestion", &MiniGame22Question::CheckQuestion);
    b.Operation("PreloadAllContent", &MiniGame22Question::PreloadAllContent);
    b.Operation("NewQuestion", &MiniGame22Question::NewQuestion);
}

GameEnd MiniGame22Question::EndRule() const {
    return kEnd;
}

void MiniGame22Question::OnEnable() {
    MiniGameBase::OnEnable();
    if (HasEnded()) return;
    PreloadAllContent();
    // A pause cut short by hiding the game (its routine stopped) is played again.
    if (!broken_ && !waitForInput_) StartRoutine("NextQuestion", NextQuestion());
}

void MiniGame22Question::Update() {
    if (!broken_ || HasEnded()) return;
    // Here rather than at the activation: in story mode the dialog hands the game its
    // hold only after the activation, and the win needs it to go on with the story.
    BeginEnd();
    GameLeave();
}

void MiniGame22Question::PreloadAllContent() {
    const std::size_t places = questionTextList.size();
    quiz_ = ReadQuizText(questionAsset ? std::string_view(questionAsset->text) : "", places);
    const std::string name = questionAsset ? questionAsset->name : std::string("(no quiz text)");
    for (const QuizNote& note : quiz_.problems)
        Engine::Log::Write(Object()->name + ": " + name + ": line " + std::to_string(note.line) +
                           ": " + note.text);
    // One problem is enough to give up the whole quiz. The lists below are then not filled, which
    // is why CheckQuestion tests broken_ before it reads them.
    broken_ = !questionAsset || !quiz_.problems.empty();
    if (broken_) {
        Engine::Log::Write(Object()->name + ": the quiz cannot be played, so it is won at once");
        return;
    }
    allContent = quiz_.blocks;
    questionList.resize(places);
    rightList.resize(places, false);
    // resize, not assign: when the game is hidden and shown again in the middle of a question, the
    // right options already found stay counted.
    checkList.resize(places, false);
    UpdateList();
}

void MiniGame22Question::UpdateList() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(quiz_.questions.size())) return;
    const QuizQuestion& q = quiz_.questions[static_cast<std::size_t>(currentIndex)];
    currentContent = q.lines;
    // Role, question and hint are each optional: one that this question leaves out keeps what was
    // shown before.
    if (q.role) {
        if (Engine::Image* image = roleImg.Get()) {
            if (*q.role == kQuizOwl) image->sprite = owl;
            if (*q.role == kQuizMushroom) image->sprite = mushroom;
            if (*q.role == kQuizTree) image->sprite = tree;
            if (image->sprite) image->SetNativeSize();
        }
    }
    if (q.question) {
        question = *q.question;
        if (Engine::Text* widget = questionText.Get()) widget->text = question;
    }
    if (q.hint) {
        hint = *q.hint;
        SetHint(hint);
    }
    for (std::size_t i = 0; i < questionTextList.size(); ++i) {
        const std::optional<QuizOption>& option = q.options[i];
        // A missing option leaves questionList[i] as ResetAllList emptied it, and CheckQuestion
        // takes an empty line for no option.
        if (option) {
            questionList[i] = option->line;
            if (Engine::Text* widget = questionTextList[i].Get()) widget->text = option->text;
        }
        rightList[i] = q.right[i];
        // An option place this question does not use is hidden: what it showed belongs
        // to an earlier question.
        if (i < optionButtons.size() && optionButtons[i])
            optionButtons[i]->SetActive(option.has_value());
    }
}

void MiniGame22Question::CheckQuestion(int index) {
    // The input is closed during the pause, so a tap cannot solve the same question twice or start
    // the routine again.
    if (!waitForInput_ || HasEnded() || broken_) return;
    if (index < 1 || index > static_cast<int>(questionList.size())) {
        Engine::Log::Write(Object()->name + ": there is no option " + std::to_string(index));
        return;
    }
    // Buttons count from 1, the lists from 0: option 3 is entry 2.
    const std::size_t i = static_cast<std::size_t>(index - 1);
    if (questionList[i].empty()) {
        Engine::Log::Write(Object()->name + ": this question has no option " +
                           std::to_string(index));
        return;
    }
    Engine::Text* widget = i < questionTextList.size() ? questionTextList[i].Get() : nullptr;
    if (rightList[i]) {
        // A right option tapped again only repeats its sound and comment. Without a text widget
        // there is no mark to look for, yet the option still counts.
        if (!widget || !Has(widget->text, kCheck)) {
            Mark(widget, kCheck);
            checkList[i] = true;
        }
        PlaySound(Sound::正确);
    } else {
        Mark(widget, kCross);
        PlaySound(Sound::错误);
    }
    const std::optional<QuizOption>& option =
        quiz_.questions[static_cast<std::size_t>(currentIndex)].options[i];
    if (Engine::Text* comment = encourageText.Get(); comment && option)
        comment->text = option->comment;
    // Only right taps set checkList, so wrong ones cannot spoil the match. With rightList {true,
    // false, true}, tapping option 1 gives {true, false, false} and the question stays open;
    // option 3 then completes it.
    if (std::equal(checkList.begin(), checkList.end(), rightList.begin(), rightList.end()))
        SolvedQuestion();
}

void MiniGame22Question::SolvedQuestion() {
    waitForInput_ = false;
    StartRoutine("NextQuestion", NextQuestion());
}

Engine::Routine MiniGame22Question::NextQuestion() {
    // Whatever carries no check mark by now gets a cross, which stays up during the pause; Mark
    // leaves alone the options crossed earlier.
    for (const Engine::Ref<Engine::Text>& option : questionTextList)
        if (Engine::Text* widget = option.Get(); widget && !Has(widget->text, kCheck))
            Mark(widget, kCross);
    co_await Engine::WaitSeconds{kPauseSeconds};
    NewQuestion();
    // Set after NewQuestion, so that no tap meets the old lists. It turns true after the last
    // question as well, where HasEnded() in CheckQuestion keeps taps out.
    waitForInput_ = true;
}

void MiniGame22Question::NewQuestion() {
    if (HasEnded()) return;
    currentIndex += 1;
    // With 3 questions, index 2 is the last: the next step makes it 3 and the game is won.
    if (currentIndex >= static_cast<int>(quiz_.questions.size())) {
        BeginEnd();
        GameLeave();
        return;
    }
    // Must come before UpdateList, which writes lines only for the options the question has.
    ResetAllList();
    // The last comment answered the question before: it is not left under the new one.
    if (Engine::Text* comment = encourageText.Get()) comment->text.clear();
    UpdateList();
}

void MiniGame22Question::ResetAllList() {
    std::fill(questionList.begin(), questionList.end(), std::string());
    std::fill(rightList.begin(), rightList.end(), false);
    std::fill(checkList.begin(), checkList.end(), false);
}

// ---- the solver: every right option of each question left, a pause after each

namespace {
// The button under the game that calls CheckQuestion with `number`, shown or not (a
// later question shows the options it has).
const Engine::SceneObject* OptionButton(const Engine::SceneObject& object, const MiniGameBase& game,
                                        int number) {
    if (const auto* button = object.GetComponent<Engine::Button>())
        for (const Engine::Binding& binding : button->onClick) {
            const int* given = std::get_if<int>(&binding.argument);
            if (binding.target.Get() == &game && binding.operation == "CheckQuestion" && given &&
                *given == number)
                return &object;
        }
    // Depth first: the first button bound to this very game with this number is taken.
    for (const auto& child : object.Children())
        if (const Engine::SceneObject* found = OptionButton(*child, game, number)) return found;
    return nullptr;
}

GameMoves SolveMiniGame22Question(const MiniGameBase& base) {
    const auto& game = static_cast<const MiniGame22Question&>(base);
    // A pause a little longer than the game's, for the sums of frame times.
    const GameMove pause{GameMove::Kind::Wait, "", MiniGame22Question::kPauseSeconds + 0.1f};
    const QuizText& quiz = game.Quiz();
    if (!quiz.problems.empty() || !game.questionAsset)
        return {{GameMove::Kind::Wait, "", 0}};  // it wins by itself in its next frame
    GameMoves moves;
    const auto first = static_cast<std::size_t>(std::max(game.currentIndex, 0));
    // While the game is not asking, the current question is already solved: its pause runs out
    // first and the taps begin with the next one. At currentIndex 2 that is a pause, then the
    // question at index 3.
    if (!game.Asking()) moves.push_back(pause);
    for (std::size_t q = game.Asking() ? first : first + 1; q < quiz.questions.size(); ++q) {
        const QuizQuestion& question = quiz.questions[q];
        for (std::size_t i = 0; i < question.right.size(); ++i) {
            // checkList belongs to the current question only; for later ones each right option is
            // still to be tapped.
            const bool checked = q == first && i < game.checkList.size() && game.checkList[i];
            if (!question.right[i] || checked) continue;
            const Engine::SceneObject* button =
                OptionButton(*game.Object(), game, static_cast<int>(i) + 1);
            // A missing button gives no moves at all, not a list that would stall halfway.
            if (!button) return {};
            moves.push_back({GameMove::Kind::Tap, PathUnder(*game.Object(), *button)});
        }
        // Needed after the last question too: NewQuestion wins the game only once that pause is
        // over.
        moves.push_back(pause);
    }
    return moves;
}
const bool kSolver = RegisterSolver("MiniGame22Question", &SolveMiniGame22Question);
}  // namespace

}  // namespace ViewCtrl::MiniGames
