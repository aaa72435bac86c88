/*
 * Builds the whole scene in code and lets a test play a script through it one frame at a time. The
 * runner and the dialog, choice and item boxes share one dialog data record, which is how a line
 * reaches the box that shows it. PlayEvent writes the script text and starts the runner; after
 * that, Tap and Frames move the dialog on. Input and game events are global state, so they are
 * cleared before and after each test.
 */
#pragma once
// A dialog scene made in code: the game state holder, the dialog runner, the UI part
// registry with the dialog, choice, item and badge boxes (inactive until shown), and
// one event object whose script the runner plays. Frames are 1/60 s; taps are fed
// the way the window backend feeds them.

#include <gtest/gtest.h>

#include <string>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/UIParts.h"
#include "dialog/DialogCtrl.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "model/BadgeData.h"
#include "model/DialogData.h"
#include "model/EventData.h"
#include "ui/DialogBadgeBoxShow.h"
#include "ui/DialogBoxShow.h"
#include "ui/DialogItemBoxShow.h"
#include "ui/DialogSelectionBoxShow.h"
#include "world/DialogSet.h"

namespace BoxTest {

constexpr float kFrame = 1.0f / 60;
// 0.3 s at 60 frames a second is 18 frames, and one more gets past the limit.
constexpr int kCoolDownFrames = 19;  // just past the runner's 0.3 s between taps

// The pointers below are null until SetUp fills them, and what they point to belongs to the scene;
// tests must not delete any of it.
struct BoxScene : ::testing::Test {
    // Content first, so it outlives the scene.
    Model::DialogDataSo dialogData{"dialogData"};
    Model::EventPoolSo eventPool{"eventPool"};
    Engine::Sprite posture{"小熊_开心"};
    Engine::TextAsset script{"s01_e01", ""};
    Model::EventDataSo event{"s01_e01"};
    Engine::Scene scene;

    System::GameManager* manager = nullptr;
    ViewCtrl::DialogCtrl* runner = nullptr;
    ViewCtrl::UIParts* parts = nullptr;
    Engine::SceneObject* dialogUI = nullptr;
    ViewCtrl::DialogBoxShow* dialogBox = nullptr;
    Engine::SceneObject* selectionUI = nullptr;
    ViewCtrl::DialogSelectionBoxShow* selectionBox = nullptr;
    Engine::Button* optionButtons[4] = {};
    Engine::SceneObject* itemUI = nullptr;
    ViewCtrl::DialogItemBoxShow* itemBox = nullptr;
    Engine::SceneObject* badgeUI = nullptr;
    DialogBadgeBoxShow* badgeBox = nullptr;
    Engine::SceneObject* eventObject = nullptr;

    void SetUp() override {
        // Handlers and pointer state left by an earlier test in the same process would otherwise
        // reach this scene.
        System::GameEvents::ClearAll();
        Engine::Input::Reset();
        posture.width = 120;
        posture.height = 80;
        eventPool.allPostures = {&posture};
        // The event points at the script asset rather than holding text, so PlayEvent can change
        // the text later without wiring anything again.
        event.eventDefaultSet.dialog = &script;

        // Objects are created and their fields filled between BeginLoad and EndLoad, so the wiring
        // is complete before the first frame runs.
        scene.BeginLoad();
        manager = scene.CreateObject("GameManager")->AddComponent<System::GameManager>();
        runner = scene.CreateObject("DialogCtrl")->AddComponent<ViewCtrl::DialogCtrl>();
        runner->dialogData = &dialogData;
        runner->allEventData = &eventPool;

        Engine::SceneObject* canvas = scene.CreateObject("Canvas");
        dialogUI = Part("DialogUI", canvas);
        dialogBox = dialogUI->AddComponent<ViewCtrl::DialogBoxShow>();
        dialogBox->dialogData = &dialogData;
        Child<Engine::Image>("头像", dialogUI);
        Child<Engine::Text>("姓名", dialogUI);
        Child<Engine::Text>("对话内容", dialogUI);
        // The frame starts hidden inside its box, so a test that finds it active knows that
        // something turned it on.
        scene.CreateObject("框", dialogUI)->SetActive(false);

        selectionUI = Part("DialogSelectionBox", canvas);
        selectionBox = selectionUI->AddComponent<ViewCtrl::DialogSelectionBoxShow>();
        selectionBox->dialogData = &dialogData;
        // Options are named and numbered from 1 while the array starts at 0: option 3 passes 3 to
        // EnsureSelection and is kept in optionButtons[2].
        for (int k = 1; k <= 4; ++k) {
            Engine::SceneObject* option = scene.CreateObject(std::to_string(k), selectionUI);
            Child<Engine::Text>("选项内容", option);
            Engine::Button* button = option->AddComponent<Engine::Button>();
            Engine::Binding pick;
            pick.target.SetComponent(selectionBox);
            pick.operation = "EnsureSelection";
            pick.argument = k;
            button->onClick.push_back(pick);
            optionButtons[k - 1] = button;
        }

        itemUI = Part("DialogItemBox", canvas);
        itemBox = itemUI->AddComponent<ViewCtrl::DialogItemBoxShow>();
        itemBox->dialogData = &dialogData;
        Child<Engine::Image>("图片", itemUI);
        Child<Engine::Text>("名称", itemUI);
        Child<Engine::Text>("提示", itemUI);

        badgeUI = Part("DialogBadgeBox", canvas);
        badgeBox = badgeUI->AddComponent<DialogBadgeBoxShow>();
        // The badge box is given its widgets through fields, whereas the other boxes get only the
        // dialog data here and their widgets are plain named children. Renaming one of those
        // children also breaks the lookups by name at the end of this fixture.
        badgeBox->badgeImg = Child<Engine::Image>("徽章图", badgeUI);
        badgeBox->badgeName = Child<Engine::Text>("徽章名", badgeUI);

        Engine::SceneObject* registry = scene.CreateObject("UIParts");
        parts = registry->AddComponent<ViewCtrl::UIParts>();
        // The registry holds the four boxes, all of them still inactive at this point.
        for (Engine::SceneObject* part : {dialogUI, selectionUI, itemUI, badgeUI})
            parts->uIpartsGameObject.emplace_back(part);

        Engine::SceneObject* map = scene.CreateObject("s01");
        eventObject = scene.CreateObject("s01_e01", map);
        eventObject->AddComponent<ViewCtrl::DialogSet>()->eventData = &event;
        scene.EndLoad();
        // One frame runs before the test body, so tests start from a scene that has already been
        // stepped.
        Frame();
    }
    void TearDown() override {
        Engine::Input::Reset();
        System::GameEvents::ClearAll();
    }

    // The part is made inactive before its box component is added, so a box is not shown until
    // something activates it.
    Engine::SceneObject* Part(const char* name, Engine::SceneObject* parent) {
        Engine::SceneObject* part = scene.CreateObject(name, parent);
        part->SetActive(false);
        return part;
    }
    template <class W>
    W* Child(const char* name, Engine::SceneObject* parent) {
        return scene.CreateObject(name, parent)->AddComponent<W>();
    }

    // BeginFrame has to come before the step and before any input for that frame: it clears the
    // press and release edges, so a press fed ahead of it would be lost.
    void Frame() {
        Engine::Input::BeginFrame();
        scene.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A frame in which the pointer goes down on the screen.
    void Tap() {
        Engine::Input::BeginFrame();
        Engine::Input::PointerPress({960, 540});
        scene.Step(kFrame);
        // The release is fed without a step, so no frame sees it as an edge: the next Frame()
        // clears it first. One tap therefore costs one frame of game time, and a test still has to
        // wait kCoolDownFrames before the runner takes another.
        Engine::Input::BeginFrame();
        Engine::Input::PointerRelease({960, 540});
    }

    // Plays the event's current section, as a tap on the event object would.
    void PlayEvent(std::string text) {
        // The order matters: the text must be in the asset before the section is preloaded, and
        // the current event must be set and announced before the box data is updated and the
        // dialog starts.
        script.text = std::move(text);
        runner->Run().currentEvent = eventObject;
        eventObject->GetComponent<ViewCtrl::DialogSet>()->PreLoadCurrentContent();
        System::GameEvents::findTheEvent.Raise(eventObject);
        runner->UpdateDialogBoxData();
        runner->StartDialog();
    }

    // The sentence widget, found in the layout (the box finds it only once it is active).
    Engine::Text* Content() { return dialogUI->Find("对话内容")->GetComponent<Engine::Text>(); }
    // Reads the sentence from the shared data, while Content() gives the widget, so a test can
    // tell what the runner has stored from what the box displays.
    const std::string& Sentence() const { return dialogData.dialogBoxData.dialogSentence; }
    Engine::SceneObject* SentenceFrame() { return dialogUI->Find("框"); }
};

}  // namespace BoxTest
