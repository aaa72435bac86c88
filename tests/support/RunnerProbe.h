#pragma once
// Test support: every look into the dialog runner's run-time state, and every push a test
// gives it, goes through this file, so tests name what they mean ("the line is held",
// "the line index") instead of the runner's fields:
//
//     EXPECT_TRUE(RunnerProbe::LineHeld());
//     RunnerProbe::TypeOut();           // the dialog box's part: the sentence is whole
//     EXPECT_EQ(RunnerProbe::LineIndex(), 2);
//
// All of them act on the registered runner (`DialogCtrl::Instance()`).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "dialog/DialogCtrl.h"
#include "engine/SceneObject.h"

namespace RunnerProbe {

inline ViewCtrl::DialogCtrl& Runner() {
    ViewCtrl::DialogCtrl* runner = ViewCtrl::DialogCtrl::Instance();
    EXPECT_NE(runner, nullptr) << "no dialog runner in the scene";
    return *runner;
}

// ---- reading

// The seconds the runner waits after an accepted tap before it takes the next one, as
// the scene authored it (the runner type's own default when the scene has no runner).
inline float CoolDownSeconds() {
    if (ViewCtrl::DialogCtrl* runner = ViewCtrl::DialogCtrl::Instance())
        return runner->clickInternalCdMax;
    return ViewCtrl::DialogCtrl{}.clickInternalCdMax;
}
// Seconds of the cool-down still to run (at or below 0 once a tap is taken again).
inline float CoolDownLeft() {
    return Runner().State().clickInternalCd;
}
inline int LineIndex() {
    return Runner().State().currentI;
}
// The lines of the dialog being played, as loaded from its sections.
inline const std::vector<std::string>& LoadedLines() {
    return Runner().dialogData->dialogBoxData.dialogCurrentLines;
}
// The text of the line read last, as the script has it.
inline const std::string& ScriptLine() {
    return Runner().State().currentLine;
}
// The dialog box shows the whole sentence.
inline bool TypedOut() {
    return Runner().State().isPopOutComplete;
}
// A box, a panel or a mini-game holds the line.
inline bool LineHeld() {
    return Runner().State().isWaitingForInput;
}
inline Engine::SceneObject* PlayedEvent() {
    return Runner().State().currentEvent.Get();
}
inline std::string PlayedEventName() {
    Engine::SceneObject* e = PlayedEvent();
    return e ? e->name : std::string("none");
}
inline Engine::SceneObject* MapOfTheRunner() {
    return Runner().State().currentMap.Get();
}
// The to-do changed during this dialog, so the game is saved at its end.
inline bool SaveAsked() {
    return Runner().State().needSave;
}
inline bool PanelOpen() {
    return Runner().State().isOpeningPanel;
}
inline bool PointerOnBackpack() {
    return Runner().State().isUsingItem;
}
inline bool Skipping() {
    return Runner().State().skipping;
}
// The section text the played event handed over.
inline const std::string& HandedSection() {
    return Runner().State().currentEventContent;
}
inline bool InTeamDialog() {
    return Runner().State().isTeamDialog;
}

// ---- pushing

// The dialog box's part of the handshake: the shown sentence counts as whole (or not).
inline void TypeOut(bool whole = true) {
    Runner().Run().isPopOutComplete = whole;
}
// Holds the line as a box's command does (a fresh hold), or lets go of any hold without
// moving on.
inline void HoldLine(bool held = true) {
    if (held) {
        Runner().Hold("a test");
    } else {
        Runner().LetGoOfTheHold();
    }
}
inline void ReleaseLine() {
    HoldLine(false);
}
inline void SetLineIndex(int i) {
    Runner().Run().currentI = i;
}
inline void SetPointerOnBackpack(bool on) {
    Runner().Run().isUsingItem = on;
}
inline void SetSkipping(bool on) {
    Runner().Run().skipping = on;
}
inline void SetMapOfTheRunner(Engine::SceneObject* map) {
    Runner().Run().currentMap = map;
}
// The line the runner reads next as a command or text line, as if the script had it.
inline void SetScriptLine(const std::string& line) {
    Runner().Run().currentLine = line;
}
// "DH" lines move `team` instead of the played event until the dialog ends.
inline void SetTeamEvent(Model::EventDataSo* team) {
    Runner().Run().currentTeamData = team;
    Runner().Run().isTeamDialog = team != nullptr;
}
// The section text the runner holds as handed over by an event.
inline void SetHandedSection(const std::string& content) {
    Runner().Run().currentEventContent = content;
}
inline void SetPlayedEvent(Engine::SceneObject* event) {
    Runner().Run().currentEvent = event;
}

// Starts `event`'s section `content` as a tap on the event would, from a cleared runner:
// the lines are loaded and the runner enters Dialog (line 0 is read in the next frame).
inline void StartEvent(Engine::SceneObject* event, const std::string& content) {
    ViewCtrl::DialogCtrl& r = Runner();
    r.ResetDialogData();
    r.LetGoOfTheHold();
    r.Run().currentEvent = event;
    r.Run().currentEventContent = content;
    r.UpdateDialogBoxData();
    r.StartDialog();
}
// Starts the section `event` hands over when it is found, as a tap on it would; the runner
// enters Dialog (line 0 is read in the next frame).
inline void StartFoundEvent(Engine::SceneObject* event) {
    ViewCtrl::DialogCtrl& r = Runner();
    r.Run().currentEvent = event;
    System::GameEvents::findTheEvent.Raise(event);
    r.UpdateDialogBoxData();
    r.StartDialog();
}
// Ends the dialog as its last line does: cleared, saved when asked, back to Explore.
inline void EndDialog() {
    Runner().ToExplore();
}
// Leaves the story for the main menu, as the home button does.
inline void GoHome() {
    Runner().ToMain();
}

}  // namespace RunnerProbe
