#pragma once
// DialogCtrl: the dialog script runner (the single instance of its type).
//
// In Explore it finds the event object under the pointer and starts that event's
// dialog on a tap; in Dialog it reads the loaded lines one per frame at most, shows
// text lines and choices through the shared record `dialogData`, runs command lines,
// and moves on at a tap, when a box releases it, or at once after a command that
// moves on by itself. Past the last line it returns to Explore. It never draws:
// the boxes fill themselves from `dialogData`.
//
// Its run-time state is one plain value (`State()`, see DialogRunState.h) that only the
// runner and its commands change; the rest of the game reaches it through
// System::IDialog, which the runner installs while it is the scene's runner.
//
// Sections: phases - fields (authored order) - frame step and explore -
// dialog lifetime - line presentation - commands.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/DialogSpecialSigns.h"
#include "core/IDialog.h"
#include "core/SingleTon.h"
#include "dialog/DialogRunState.h"
#include "engine/Handle.h"
#include "model/BadgeData.h"
#include "model/DialogData.h"
#include "model/EventData.h"
#include "model/ItemData.h"
#include "model/TaskData.h"

namespace ViewCtrl {

// The runner's phases, named for the authors; the runner keeps no field of this type.
enum class DialogState { LoadingDialog = 0, AnalyzeDialog = 1, PlayerChoose = 2, EndDialog = 3 };

class DialogCtrl : public Utility::SingleTon<DialogCtrl>, public System::IDialog {
    BB_COMPONENT(DialogCtrl)
  public:
    // ---- authored fields, in authored order (the run-time ones are in State())
    DialogSpecialSigns dialogSpecialSign;        // the script's characters and words
    Model::DialogDataSo* dialogData = nullptr;   // shared with the boxes
    Model::EventPoolSo* allEventData = nullptr;  // all events and the speakers' postures
    Model::ItemPoolSo* itemPoolData = nullptr;   // all items
    Model::TaskPoolSo* taskPoolData = nullptr;   // to-dos and achievements
    Model::BadgePool* badgePoolData = nullptr;   // all badges
    float clickInternalCdMax = 0.3f;             // cool-down started by each accepted tap
    bool isRolling = false;                      // authored; nothing reads it
    Engine::ObjectRef newHint;                   // authored; nothing reads it
    Engine::ObjectRef HintTransform;             // parent of the marks ShowHint places
    Engine::ObjectRef interactHint;              // template of the hint mark
    Engine::ObjectRef clickHint;                 // authored; nothing reads it
    bool isCheckingLastDialog = false;           // authored; nothing reads it
    std::string lastTransport;                   // authored; nothing reads it

    // ---- the run-time state
    const DialogRunState& State() const { return state_; }
    // The state for the runner's own commands (src/dialog) and for tests that set a
    // runner up; the rest of the game uses System::IDialog.
    DialogRunState& Run() { return state_; }
    // Nothing holds the line any more (without moving on): the hold's token is spent.
    void LetGoOfTheHold() {
        state_.isWaitingForInput = false;
        state_.holdId = 0;
    }
    // Puts the runner back into a state it was in (a copy of State()).
    void Restore(const DialogRunState& state) { state_ = state; }

    // ---- System::IDialog
    System::DialogHold Hold(std::string_view holder) override;
    System::DialogHold CurrentHold() const override;
    bool Release(System::DialogHold hold, std::string_view holder) override;
    bool ContinueAt(System::DialogHold hold, Engine::SceneObject* event, int section,
                    std::string_view holder, System::DialogRestart restart) override;
    void Reset() override;
    Model::DialogDataSo* DialogRecord() const override { return dialogData; }
    Engine::SceneObject* CurrentEvent() const override { return state_.currentEvent.Get(); }
    void SetCurrentEvent(Engine::SceneObject* event) override { state_.currentEvent = event; }
    void HandOver(std::string section) override { state_.currentEventContent = std::move(section); }
    void SetCurrentMap(Engine::SceneObject* map) override { state_.currentMap = map; }
    void SetSentenceShown(bool shown) override { state_.isPopOutComplete = shown; }
    void RequestSave() override { state_.needSave = true; }

    // ---- frame step and explore
    // Plays the entry event of currentMap when it is automatic; nothing in Main.
    void LoadEnterSceneEvent();
    // currentEvent = the event object under the pointer (layer "InteractEvent"), or none
    // when a widget of the interface covers it there.
    void GetRayHit2D();
    // Has the backpack slot say now whether the pointer is on the backpack bar.
    void RefreshUsingItem();
    // Enters Dialog for currentEvent and clears its new mark.
    void StartDialog();
    // Appends the playable lines of currentEventContent to the loaded lines.
    void UpdateDialogBoxData();

    // ---- reading lines
    // The Dialog frame step: reads at most one new line, then handles a tap.
    void ReadLines();
    // Dispatches currentLine by its first character.
    void ReadSigns();
    // currentI + 1; with needInvoke, raises updateDialogBox and logs "NextLine" first.
    void NextLine(bool needInvoke);
    // currentI + 1 (the badge box calls it).
    void JumpLine();
    // The sentence is fully shown and nothing holds the line.
    bool IsReadyToNext() const;
    // The cool-down is over and the pointer went down this frame off any control (a
    // button's press is the button's), or skip mode is on.
    bool ClickOnDialogArea() const;

    // ---- dialog lifetime
    // Ends the dialog: clears it, saves when needSave, back to Explore.
    void ToExplore();
    // Leaves the story for the main menu, from a dialog or from the map: ends the dialog,
    // closes every box, panel and mini-game of the story, lets go of any hold and drops
    // the dialog's save request (the save files stay as they were).
    void ToMain();
    // Clears the line index, skip mode, the loaded lines and what the boxes show.
    void ResetDialogData();
    // Reloads the lines from currentEventContent and restarts at line 0, staying in Dialog.
    void ForcedContinueDialog();
    // Places a copy of interactHint at the pointer when currentEvent shows no picture.
    void ShowHint();

    // ---- line presentation
    // Shows currentLine as a text line with its colour marks as colour tags.
    void SendToDialogCurrentLine();
    // Offers the loaded section as a choice and holds the runner until one is picked.
    void SendToDialogSelections();
    // dialogPosture = the first posture whose name contains talkRoleName, or none.
    void MatchNameToThePosture();

    // ---- commands
    // Runs currentLine as a command line (see dialog/CommandTable.h).
    void ReadSpecialDialogActions();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    // ToMain's part: nothing of the story stays open or holds the runner.
    void CloseTheStory();
    // Lines read in a row that showed nothing and waited for nothing: past this many the
    // sections go round in a circle (two sections that continue in each other).
    static constexpr std::size_t kMostSilentLines = 200;
    // The line just read is counted as showing nothing until it shows something or holds.
    void NoteSilentLine();
    // Too many lines showed nothing in a row: logs the sections and ends the dialog.
    bool RanIntoACycle();
    void ForgetSilentLines();
    // `hold` is the hold in place (both empty counts); otherwise logs `what` was refused.
    bool HoldIsCurrent(System::DialogHold hold, std::string_view holder,
                       std::string_view what) const;
    // The loaded lines changed as a whole: the line at currentI is new, even at the same index.
    void ForgetReadLine() { state_.readIndex = -1; }

    DialogRunState state_;
    // The current run of lines that showed nothing: how many, and where they were read.
    struct SilentPlace {
        Engine::ObjectRef event;
        int section = -1;
        bool operator==(const SilentPlace&) const = default;
    };
    static constexpr std::size_t kPlacesNamed = 8;
    std::size_t silentLines_ = 0;
    std::vector<SilentPlace> silentPlaces_;
    bool pressIsTheMaps_ = true;   // this frame's press may start an event (see Update)
    std::uint64_t holdsMade_ = 0;  // outlives resets, so an old token never matches a new hold
    bool subscribed_ = false;
};

}  // namespace ViewCtrl

BB_ENUM_NAMES(ViewCtrl::DialogState, "LoadingDialog", "AnalyzeDialog", "PlayerChoose", "EndDialog");
