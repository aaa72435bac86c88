#pragma once
// MiniGame13Infusion, game 13: the infusion. Five steps in their order: the tweezers, the
// alcohol cotton (taken with the tweezers), wiping the bear's arm clean, the needle, the
// tape. A tool at its turn is praised and the procedure goes on; a tool out of turn says
// why not, and the procedure stays where it was. The tape at its turn wins.
//
// Template: the tools on the tray and the wiping target on the arm pass their step to
// InfusionSteps ("Nipper", "Cotton", "Clean", "Needle", "Paste").

#include <span>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "minigames/MiniGameBase.h"

namespace ViewCtrl::MiniGames {

// One step of the procedure: the state it is right in, the state it leads to, and what
// the hint says when it is done at its turn or out of turn.
struct InfusionStep {
    std::string_view step;
    std::string_view state;
    std::string_view nextState;
    std::string_view rightHint;
    std::string_view wrongHint;
};

class MiniGame13Infusion : public MiniGameBase {
    BB_COMPONENT(MiniGame13Infusion)
  public:
    // "Start", "Nipper", "Cotton", "Clean", "Needle", then "Win".
    std::string infusionState = "Start";
    Engine::ObjectRef Nipper;      // the tweezers on the tray
    Engine::ObjectRef Cotton;      // the alcohol cotton balls (always shown)
    Engine::ObjectRef Clean;       // the wiping target on the arm; shown only in "Cotton"
    Engine::ObjectRef Needle;      // the needle on the tray
    Engine::ObjectRef Paste;       // the tape on the tray
    Engine::ObjectRef bearNeedle;  // the needle on the arm; hidden at first
    Engine::ObjectRef bearPaste;   // the tape on the arm; hidden at first

    // The five steps in their order.
    static std::span<const InfusionStep> Steps();

    // A tool (or the wiping target): the step's answer, then the pictures follow the
    // state; the tape at its turn wins. A name of no step does nothing. Ignored once ended.
    void InfusionSteps(std::string step);
    // In `state`: `rightHint`, the state becomes `nextState`, 正确. In any other state:
    // `wrongHint` and 错误. Hints are set at once. (Four arguments: called from code only.)
    void ClickWord(std::string_view state, std::string_view nextState, std::string_view rightHint,
                   std::string_view wrongHint);

  protected:
    GameEnd EndRule() const override;
};

}  // namespace ViewCtrl::MiniGames
