#pragma once
// MiniGameBase: what every mini-game shares, so a game's own file holds only its rules.
//
//   - the hint line (`hintText`) with its three ways of writing: empty it, set it at
//     once, or type it in letter by letter;
//   - the win sign (`winSign`), inactive while the game runs;
//   - the end: a game ends once. Its own win sequence starts with `BeginEnd()` (false
//     when it has already ended: the caller then does nothing), and `GameLeave()` runs
//     the common part of the end once: the win sign and 成功 where the game's rule says
//     so, the removal of the game after the rule's delay, and in story mode the return
//     to the dialog at the rule's section.
//
// A game learns its mode only when it ends: in the choice-menu state (solo mode) the
// removal is all; in any other state the dialog that started it continues.
//
// The way out: in solo mode the game's back button (`backButton`, top left) removes it at
// once; in story mode the button is hidden, and the dialog's 首页 button, drawn above the
// games, closes the game with the rest of the story.
//
// The base describes the shared fields and operations once (`hintText`, `winSign`,
// `backButton`, `GameLeave`, `BackToChoice`); a game's Describe inherits them and lists only its
// own. A game's end is one `GameEnd` row in its own file, and its tool replies are rows answered by
// `AnswerTool` (minigames/ToolReplies.h).
//
// Sections: end rules - the base component.

#include <optional>
#include <string>
#include <string_view>

#include "audio/MusicCtrl.h"
#include "core/IDialog.h"
#include "engine/Component.h"
#include "engine/Fresh.h"
#include "engine/Handle.h"
#include "engine/Text.h"
#include "minigames/ToolReplies.h"

namespace ViewCtrl::MiniGames {

// ---- end rules

// Where a won game takes the story.
enum class ReturnForm {
    指定事件,  // the event object the rule names, looked up on the maps
    当前事件,  // the event whose script started the game (DialogCtrl.currentEvent)
};

// How one game ends: one row, kept as a constant in the game's own file.
struct GameEnd {
    bool leaveShowsWinSign = false;  // GameLeave activates winSign (else the game did)
    bool leavePlaysSuccess = false;  // GameLeave plays 成功 (else the game did, or none)
    float removalDelay = 2;          // seconds from GameLeave to the game's removal
    std::string_view eventID;        // the event of 指定事件; not read for 当前事件
    std::optional<int> section;      // where the dialog continues; none: the hold is released
    ReturnForm form = ReturnForm::当前事件;
};

// ---- the base component

class MiniGameBase : public Engine::Component {
    BB_COMPONENT(MiniGameBase)
  public:
    Engine::Ref<Engine::Text> hintText;  // guidance, praise and error messages
    Engine::ObjectRef winSign;           // inactive while the game runs
    Engine::ObjectRef backButton;        // the way out in solo mode; hidden in story mode

    // Ends the game, the first time only: win sign and 成功 as the rule says, removal
    // after the rule's delay, and outside the choice menu the return to the dialog.
    void GameLeave();
    // Story mode's hand-back: section `eventIndex` of event `eventID` (指定事件) or of
    // the current event (当前事件, `eventID` not read), as the game's rule says. It takes
    // two arguments, and a binding passes one: it is called from code, never bound.
    void GameToDialog(std::string eventID, int eventIndex);
    // The dialog's hold on the line that started this game in story mode; the game lets
    // go of it (or continues the dialog with it) when it ends.
    void TakeStoryHold(System::DialogHold hold) { storyHold_.value = hold; }
    // The back button: in solo mode the game goes at once, unwon, and the choice menu is
    // there again. In story mode (where the dialog's 首页 stays above the game) nothing.
    void BackToChoice();
    // True from the first step of the game's end on.
    bool HasEnded() const { return ended_.value; }
    // This game's row of the end table: where a win takes the story (the content check
    // reads it too).
    GameEnd FixedEnd() const { return EndRule(); }
    // True for a game that draws, as it opens, which way the story goes after it (the
    // story walk tries each draw).
    virtual bool OutcomeIsDrawn() const { return false; }

    // A tool button's answer: empties the hint, then writes the hint of `tool`'s row
    // (typed in over a second, or at once, as `replies` says) and plays its sound. A
    // name of no row only plays `replies.otherSound`, if any. Returns the row, or none.
    const ToolReply* AnswerTool(const ToolReplies& replies, std::string_view tool);

    // True while the mini-game choice menu is the game state (solo mode).
    static bool IsSoloMode();

  protected:
    MiniGameBase() = default;

    // This game's row of the end table: a constant of the game's own file.
    virtual GameEnd EndRule() const = 0;

    // Each activation shows the back button in solo mode only. A game with its own
    // activation hook calls this one first.
    void OnEnable() override;

    // Marks the start of the game's own win sequence; false when it has ended already.
    bool BeginEnd();

    // The hint line: emptied, set at once, or typed in over `seconds` (rich text on).
    // Each cuts short a hint still being typed, so it never writes over the new one.
    void ClearHint();
    void SetHint(std::string text);
    void TypeHint(std::string text, float seconds);

    // One of the four interaction sounds; nothing without a MusicCtrl.
    static void PlaySound(MusicCtrl::SoundType sound);
    // Shows `object` (or hides it), when there is one.
    static void Activate(const Engine::ObjectRef& object, bool shown = true);

  private:
    void StopTyping();

    Engine::Fresh<bool> ended_;  // the end sequence has begun
    Engine::Fresh<bool> left_;   // GameLeave has run
    Engine::Fresh<System::DialogHold> storyHold_;
};

}  // namespace ViewCtrl::MiniGames

BB_ENUM_NAMES(ViewCtrl::MiniGames::ReturnForm, "指定事件", "当前事件");
