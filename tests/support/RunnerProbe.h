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
    return Runner().clickInternalCd;
}
inline int LineIndex() {
    return Runner().currentI;
}
// The lines of the dialog being played, as loaded from its sections.
inline const std::vector<std::string>& LoadedLines() {
    return Runner().dialogData->dialogBoxData.dialogCurrentLines;
}
// The text of the line read last, as the script has it.
inline const std::string& ScriptLine() {
    return Runner().currentLine;
}
// The dialog box shows the whole sentence.
inline bool TypedOut() {
    return Runner().isPopOutComplete;
}
// A box, a panel or a mini-game holds the line.
inline bool LineHeld() {
    return Runner().isWaitingForInput;
}
inline Engine::SceneObject* PlayedEvent() {
    return Runner().currentEvent.Get();
}
inline std::string PlayedEventName() {
    Engine::SceneObject* e = PlayedEvent();
    return e ? e->name : std::string("none");
}
inline Engine::SceneObject* MapOfTheRunner() {
    return Runner().currentMap.Get();
}
// The to-do changed during this dialog, so the game is saved at its end.
inline bool SaveAsked() {
    return Runner().needSave;
}
inline bool PanelOpen() {
    return Runner().isOpeningPanel;
}
inline bool PointerOnBackpack() {
    return Runner().isUsingItem;
}
inline bool Skipping() {
    return Runner().skipping;
}
// The section text the played event handed over.
inline const std::string& HandedSection() {
    return Runner().currentEventContent;
}
inline bool InTeamDialog() {
    return Runner().isTeamDialog;
}

// ---- pushing

// The dialog box's part of the handshake: the shown sentence counts as whole (or not).
inline void TypeOut(bool whole = true) {
    Runner().isPopOutComplete = whole;
}
inline void HoldLine(bool held = true) {
    Runner().isWaitingForInput = held;
}
inline void ReleaseLine() {
    HoldLine(false);
}
inline void SetLineIndex(int i) {
    Runner().currentI = i;
}
inline void SetPointerOnBackpack(bool on) {
    Runner().isUsingItem = on;
}
inline void SetSkipping(bool on) {
    Runner().skipping = on;
}
inline void SetMapOfTheRunner(Engine::SceneObject* map) {
    Runner().currentMap = map;
}
// The line the runner reads next as a command or text line, as if the script had it.
inline void SetScriptLine(const std::string& line) {
    Runner().currentLine = line;
}
// "DH" lines move `team` instead of the played event until the dialog ends.
inline void SetTeamEvent(Model::EventDataSo* team) {
    Runner().currentTeamData = team;
    Runner().isTeamDialog = team != nullptr;
}
// The section text the runner holds as handed over by an event.
inline void SetHandedSection(const std::string& content) {
    Runner().currentEventContent = content;
}
inline void SetPlayedEvent(Engine::SceneObject* event) {
    Runner().currentEvent = event;
}

// Starts `event`'s section `content` as a tap on the event would, from a cleared runner:
// the lines are loaded and the runner enters Dialog (line 0 is read in the next frame).
inline void StartEvent(Engine::SceneObject* event, const std::string& content) {
    ViewCtrl::DialogCtrl& r = Runner();
    r.ResetDialogData();
    r.isWaitingForInput = false;
    r.currentEvent = event;
    r.currentEventContent = content;
    r.UpdateDialogBoxData();
    r.StartDialog();
}
// Starts the section `event` hands over when it is found, as a tap on it would; the runner
// enters Dialog (line 0 is read in the next frame).
inline void StartFoundEvent(Engine::SceneObject* event) {
    ViewCtrl::DialogCtrl& r = Runner();
    r.currentEvent = event;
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
