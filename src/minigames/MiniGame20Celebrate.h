#pragma once
// MiniGame20Celebrate, game 20: the celebration at the end of the story. The friends the
// child met on the way greet the child one by one, a greeting for each press anywhere
// (the speaker's picture beside it); then the child rings the bell, a word for each
// ring; after the last word the photo of the bear and its friends and the thanks stay.
//
//   问候 (greetings) -> 敲钟 (the bell) -> 结束 (photo and thanks)
//
// The game has no end of its own: it neither removes itself nor hands the story back.
// The ending screen in its template (an EndClickShow) leaves it on a press once the
// thanks are up: in story mode that is the end of the story and the main menu comes
// back; in solo mode the choice menu is there again. The back button leaves at any time
// in solo mode.
//
// The greetings, words and thanks call the child by the name given at the start
// ("{名字}" in the template's texts): the typed name, or 小朋友 when the child gave none.
//
// Template: `hintContent` and `hintRoles` are parallel lists (a greeting and its
// speaker's picture); the bell's button calls KnockTheBell; `bell` swings the bell.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Fresh.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TimelinePlayer.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

class MiniGame20Celebrate : public MiniGameBase {
    BB_COMPONENT(MiniGame20Celebrate)
  public:
    static constexpr std::string_view kGreetings = "问候";
    static constexpr std::string_view kBell = "敲钟";
    static constexpr std::string_view kOver = "结束";
    // Where a text calls the child by name.
    static constexpr std::string_view kNameMark = "{名字}";
    // What the child is called without a name of its own.
    static constexpr std::string_view kNoName = "小朋友";

    Engine::Ref<Engine::Image> hintRole;       // the speaking character
    std::vector<std::string> hintContent;      // the greetings, one a press
    std::vector<Engine::Sprite*> hintRoles;    // each greeting's speaker
    std::vector<std::string> wordContent;      // the bell's words, one a ring
    Engine::Ref<Engine::TimelinePlayer> bell;  // the bell's swing
    std::string celebrateState = std::string(kGreetings);
    Engine::ObjectRef photo;   // the bear and its friends; hidden at first
    Engine::ObjectRef thanks;  // the thanks; hidden at first

    // The next greeting and its speaker; after the last one the bell waits.
    void NextHint();
    // The next bell word; after the last one the photo and the thanks come.
    void NextWord();
    // The bell's button: in the bell state only, swings the bell, says the next word and
    // rings (钟声). The tap whose press brought the last greeting does not ring it.
    void KnockTheBell();

    int Greeted() const { return i_.value; }  // greetings shown
    int Rung() const { return j_.value; }     // bell words shown

    // What the texts call the child: `name` (blanks at either end cut off), or 小朋友
    // when it is empty.
    static std::string ChildCalled(std::string_view name);
    // `text` with every name mark replaced by `called`.
    static std::string WithName(std::string_view text, std::string_view called);
    // `text` for the child playing now (the name in the player's record).
    static std::string ForThePlayer(std::string_view text);

  protected:
    // No end row: the game never calls GameLeave. The row only says so.
    GameEnd EndRule() const override;
    // Each frame: a press during the greetings shows the next; at the end the photo and
    // the thanks are shown.
    void Update() override;

  private:
    void SetState(std::string_view state);

    Engine::Fresh<int> i_;  // the next greeting
    Engine::Fresh<int> j_;  // the next bell word
    // The press that brought the last greeting is still down (its release is no ring).
    Engine::Fresh<bool> greetingPress_;
};

}  // namespace ViewCtrl::MiniGames
