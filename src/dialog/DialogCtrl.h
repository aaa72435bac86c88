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
// Other components write its public fields directly (isWaitingForInput, currentI,
// currentEvent, currentEventContent, isPopOutComplete, isUsingItem, isOpeningPanel,
// needSave, skipping).
//
// Sections: phases - fields (authored order) - frame step and explore -
// dialog lifetime - line presentation - commands.

#include <string>

#include "core/SingleTon.h"
#include "dialog/DialogSpecialSigns.h"
#include "engine/Handle.h"
#include "model/BadgeData.h"
#include "model/DialogData.h"
#include "model/EventData.h"
#include "model/ItemData.h"
#include "model/TaskData.h"

namespace ViewCtrl {

// The runner's phases, named for the authors; the runner keeps no field of this type.
enum class DialogState { LoadingDialog = 0, AnalyzeDialog = 1, PlayerChoose = 2, EndDialog = 3 };

class DialogCtrl : public Utility::SingleTon<DialogCtrl> {
    BB_COMPONENT(DialogCtrl)
  public:
    // ---- fields, in authored order
    DialogSpecialSigns dialogSpecialSign;           // the script's characters and words
    Model::DialogDataSo* dialogData = nullptr;      // shared with the boxes
    Model::EventPoolSo* allEventData = nullptr;     // all events and the speakers' postures
    Model::ItemPoolSo* itemPoolData = nullptr;      // all items
    Engine::ObjectRef currentEvent;                 // under the pointer / being played
    Engine::ObjectRef currentMap;                   // the map shown; changed by the scene command
    Model::EventDataSo* currentTeamData = nullptr;  // "DH" target while isTeamDialog
    Model::TaskPoolSo* taskPoolData = nullptr;      // to-dos and achievements
    Model::BadgePool* badgePoolData = nullptr;      // all badges
    float clickInternalCd = 0;          // seconds left of the tap cool-down; may go below 0
    float clickInternalCdMax = 0.3f;    // cool-down started by each accepted tap
    std::string currentEventContent;    // section text handed over by the event object
    std::string currentLine;            // text of the line read last
    int currentI = 0;                   // index of the current line in the loaded lines
    bool isPopOutComplete = false;      // the dialog box shows the whole sentence
    bool isWaitingForInput = false;     // a box or mini-game holds the line
    bool isRolling = false;             // authored; nothing reads it
    bool isTeamDialog = false;          // redirects "DH" to currentTeamData
    Engine::ObjectRef newHint;          // authored; nothing reads it
    Engine::ObjectRef HintTransform;    // parent of the marks ShowHint places
    Engine::ObjectRef interactHint;     // template of the hint mark
    Engine::ObjectRef clickHint;        // authored; nothing reads it
    bool skipping = false;              // every frame after the cool-down is a tap
    bool isCheckingLastDialog = false;  // authored; nothing reads it
    std::string lastTransport;          // authored; nothing reads it
    bool isUsingItem = false;           // the pointer is on the shown backpack's slot
    bool isOpeningPanel = false;        // the task or badge panel is open
    bool needSave = false;              // the to-do text changed: save at the end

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
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    // ToMain's part: nothing of the story stays open or holds the runner.
    void CloseTheStory();
    // The loaded lines changed as a whole: the line at currentI is new, even at the same index.
    void ForgetReadLine() { readIndex_ = -1; }

    int readIndex_ = -1;  // index of the loaded line read last; -1 after the lines were reloaded
    bool subscribed_ = false;
};

}  // namespace ViewCtrl

BB_ENUM_NAMES(ViewCtrl::DialogState, "LoadingDialog", "AnalyzeDialog", "PlayerChoose", "EndDialog");
