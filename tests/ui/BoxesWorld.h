#pragma once
// The boxes pack (tests/fixtures/packs/boxes) loaded for the box tests: the dialog,
// choice, item and badge boxes as the game authors them, the dialog runner, and one event
// object, s01_e01, whose script a test writes and plays. The posture 小熊_开心 is 120 × 80
// pixels, the picture 创可贴 90 × 60.

#include <gtest/gtest.h>

#include <string>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "model/BadgeData.h"
#include "model/DialogData.h"
#include "model/EventData.h"
#include "support/RunnerProbe.h"
#include "support/TestWorld.h"
#include "ui/DialogBadgeBoxShow.h"
#include "ui/DialogBoxShow.h"
#include "ui/DialogItemBoxShow.h"
#include "ui/DialogSelectionBoxShow.h"
#include "world/DialogSet.h"

namespace BoxTest {

inline constexpr Engine::Vec2 kOffTheBoxes{960, 540};

struct BoxesWorld : ::testing::Test {
    TestWorld world{"tests/fixtures/packs/boxes"};
    Model::DialogDataSo& dialogData = world.Get<Model::DialogDataSo>("DialogData");
    Model::EventDataSo& event = world.Get<Model::EventDataSo>("s01_e01");
    Engine::Sprite& posture = world.Get<Engine::Sprite>("小熊_开心");
    Engine::Sprite& icon = world.Get<Engine::Sprite>("创可贴");
    Engine::SceneObject* dialogUI = world.Find("Canvas/DialogUI");
    Engine::SceneObject* selectionUI = world.Find("Canvas/DialogSelectionBox");
    Engine::SceneObject* itemUI = world.Find("Canvas/DialogItemBox");
    Engine::SceneObject* badgeUI = world.Find("Canvas/DialogBadgeBox");
    Engine::SceneObject* eventObject = world.Find("Maps/s01/s01_e01");
    ViewCtrl::DialogBoxShow* dialogBox = &world.On<ViewCtrl::DialogBoxShow>("Canvas/DialogUI");
    ViewCtrl::DialogSelectionBoxShow* selectionBox =
        &world.On<ViewCtrl::DialogSelectionBoxShow>("Canvas/DialogSelectionBox");
    ViewCtrl::DialogItemBoxShow* itemBox =
        &world.On<ViewCtrl::DialogItemBoxShow>("Canvas/DialogItemBox");
    DialogBadgeBoxShow* badgeBox = &world.On<DialogBadgeBoxShow>("Canvas/DialogBadgeBox");

    void SetUp() override { Frame(); }

    System::GameStates State() const { return System::GameManager::Instance()->gameState; }
    void Frame() { world.Frame(); }
    void Frames(int n) { world.Frames(n); }
    // A frame in which the pointer goes down off the boxes.
    void Tap() { world.PressOnce(kOffTheBoxes); }

    // Plays the event's current section with `script` as its text, as a tap on the event
    // object would.
    void PlayEvent(std::string script) {
        world.Get<Engine::TextAsset>("s01_e01").text = std::move(script);
        RunnerProbe::SetPlayedEvent(eventObject);
        eventObject->GetComponent<ViewCtrl::DialogSet>()->PreLoadCurrentContent();
        RunnerProbe::StartFoundEvent(eventObject);
    }

    Engine::Button& OptionButton(int k) {
        return world.On<Engine::Button>("Canvas/DialogSelectionBox/" + std::to_string(k));
    }
    // The sentence widget, found in the layout (the box finds it only once it is active).
    Engine::Text* Content() { return dialogUI->Find("对话内容")->GetComponent<Engine::Text>(); }
    const std::string& Sentence() const { return dialogData.dialogBoxData.dialogSentence; }
    Engine::SceneObject* SentenceFrame() { return dialogUI->Find("框"); }
};

}  // namespace BoxTest
