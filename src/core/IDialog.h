#pragma once
// IDialog: the one way the rest of the game talks to the dialog runner.
//
// The runner lives above every subsystem that answers it (boxes, the backpack, the
// maps, the mini-games), so it installs itself here when it wakes, the way the map
// switcher plugs into the UI registry. Nobody else writes the runner's state: a box
// that holds a line takes the hold's token and lets go with that token only, so a late
// answer never moves on a line of another dialog.
//
//     System::DialogHold hold = System::Dialog()->CurrentHold();   // when shown
//     ...
//     if (System::IDialog* dialog = System::Dialog()) dialog->Release(hold, "DialogItemBox");
//
// Sections: the token - the interface - reaching it.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Installed.h"

namespace Engine {
class SceneObject;
}
namespace Model {
class DialogDataSo;
}

namespace System {

// A hold on the line the runner is on. Tokens are never reused in a run: a token from
// before a reset, an ended dialog or a later hold is stale. The empty token holds nothing.
struct DialogHold {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const DialogHold&) const = default;
};

// How the dialog picks up again in another section.
enum class DialogRestart {
    InPlace,  // the lines reload and reading starts again at line 0 (commands, mini-games)
    Reshown,  // as InPlace, and the dialog screen and box are shown again from empty (a
              // choice, the backpack's answer)
};

class IDialog {
  public:
    virtual ~IDialog() = default;

    // ---- holding the line
    // Holds the line being read: no further line is read until the hold is let go.
    // `holder` names it in log lines. Valid until Release, ContinueAt or the dialog ends.
    virtual DialogHold Hold(std::string_view holder) = 0;
    // The hold in place now; the empty token when nothing holds the dialog.
    virtual DialogHold CurrentHold() const = 0;
    // Lets go of `hold` and moves on past the held line. A stale or empty token is logged
    // with `holder` and changes nothing. True when it let go.
    virtual bool Release(DialogHold hold, std::string_view holder) = 0;
    // Moves `event` to section `section` of its script and goes on reading there. `hold`
    // is let go with it: it must be the hold in place, or empty when nothing holds the
    // dialog. A stale token, an event without a script or a section the script lacks is
    // logged with `holder` and the event and section; a valid hold is then let go past
    // its line so the story goes on. True when the dialog went on in the section.
    virtual bool ContinueAt(DialogHold hold, Engine::SceneObject* event, int section,
                            std::string_view holder, DialogRestart restart) = 0;
    // Ends whatever is being read and forgets it, holds included (a new game).
    virtual void Reset() = 0;

    // ---- what the rest of the game reads and tells the runner
    // The record the runner fills for the boxes (what is shown and asked); none unset.
    virtual Model::DialogDataSo* DialogRecord() const = 0;
    // The event object the dialog is about (the one tapped, or the one an item was dropped on).
    virtual Engine::SceneObject* CurrentEvent() const = 0;
    virtual void SetCurrentEvent(Engine::SceneObject* event) = 0;
    // The section text the next dialog plays, handed over by the event object that holds it.
    virtual void HandOver(std::string section) = 0;
    // The map shown now, whose entry event plays on entering it.
    virtual void SetCurrentMap(Engine::SceneObject* map) = 0;
    // The dialog box shows the whole sentence (or not yet).
    virtual void SetSentenceShown(bool shown) = 0;
    // The to-do text changed: the game is saved when the dialog ends.
    virtual void RequestSave() = 0;
};

// The runner of the scene, installed by it; none when there is none (a box tested alone).
inline IDialog* Dialog() {
    return Installed<IDialog>::Get();
}

}  // namespace System
