#pragma once
// MiniGame22Question, game 22: the forest quiz. Three forest friends (森林长老 the owl,
// 蘑菇医生 the mushroom, 大树先生 the tree) ask one question after the other, read from a
// quiz text (minigames/QuizText.h). A tap on a right option checks it (√) and plays 正确,
// on a wrong one crosses it (×) and plays 错误; either way the option's comment shows.
// When every right option of the question is checked, the other options are crossed and
// a second later the next question comes; after the last one the game is won.
//
// A quiz text that cannot be played as written (a broken line, a question without a right
// option, no question at all) is logged, and the game is won at once rather than left
// with nothing to win.
//
// Template: the option buttons pass their option number (1, 2, …) to CheckQuestion;
// `questionTextList` holds each option's text, `optionButtons` each option's button in
// the same order (a question shows only the options it has).

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "minigames/MiniGameBase.h"
#include "minigames/QuizText.h"

namespace ViewCtrl::MiniGames {

class MiniGame22Question : public MiniGameBase {
    BB_COMPONENT(MiniGame22Question)
  public:
    Engine::TextAsset* questionAsset = nullptr;  // the quiz text
    Engine::Ref<Engine::Image> roleImg;          // who asks
    Engine::Sprite* owl = nullptr;               // 森林长老
    Engine::Sprite* mushroom = nullptr;          // 蘑菇医生
    Engine::Sprite* tree = nullptr;              // 大树先生
    Engine::Ref<Engine::Text> questionText;
    Engine::Ref<Engine::Text> encourageText;  // the comment of the last option tapped
    std::vector<Engine::Ref<Engine::Text>> questionTextList;  // each option place's text
    std::vector<Engine::ObjectRef> optionButtons;             // each option place's button

    // Run-time state, per question.
    std::vector<std::string> allContent;      // each question's block of the quiz text
    std::vector<std::string> currentContent;  // the current question's lines
    int currentIndex = 0;                     // the current question, from 0
    std::string question;
    std::string hint;
    std::vector<std::string> questionList;  // per option place: its line, or empty
    std::vector<bool> rightList;            // per option place: a right option
    std::vector<bool> checkList;            // per option place: a right option tapped

    // An option button, numbered from 1. Taken only while the question is asked.
    void CheckQuestion(int index);
    // Reads the quiz text and shows the current question.
    void PreloadAllContent();
    // Shows question `currentIndex`.
    void UpdateList();
    // The next question, or the win after the last.
    void NewQuestion();
    void ResetAllList();

    // True while taps on the options count.
    bool Asking() const { return waitForInput_; }
    // The quiz as read at the last activation.
    const QuizText& Quiz() const { return quiz_; }
    // Seconds between the solving tap and the next question.
    static constexpr float kPauseSeconds = 1.0f;

  protected:
    GameEnd EndRule() const override;
    // Each activation reads the quiz text again and shows the current question.
    void OnEnable() override;
    // A quiz text that cannot be played wins in the first frame.
    void Update() override;

  private:
    Engine::Routine NextQuestion();
    void SolvedQuestion();

    QuizText quiz_;
    bool broken_ = false;       // the quiz text cannot be played
    bool waitForInput_ = true;  // taps are taken
};

}  // namespace ViewCtrl::MiniGames
