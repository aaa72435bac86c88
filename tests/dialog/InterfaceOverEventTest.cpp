// Taps on the interface over the map: a widget that covers an event takes the press, so
// the event behind it neither opens nor sounds; a press on a button during a dialog is
// the button's and does not move the dialog on. An event drawn as a widget is not
// covered by its own picture.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dialog/RunnerWorld.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/UIEventSystem.h"
#include "engine/UIRect.h"
#include "world/FreeJuicy.h"

namespace {

using RunnerTest::kBlank;
using RunnerTest::kOnEvent;
using System::GameStates;

struct InterfaceOverEventTest : RunnerTest::RunnerWorld {
    Engine::SceneObject* canvas = nullptr;
    int clicks = 0;

    void SetUp() override {
        RunnerWorld::SetUp();
        canvas = Copy("templates/interface.json", "Interface", nullptr);
        Copy("templates/event_system.json", "EventSystem", nullptr);
    }

    // A picture of 200 x 200 pixels centred on the event; with `button`, a button that
    // counts its clicks.
    Engine::SceneObject* Widget(const std::string& name, bool button,
                                Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* o =
            Copy(button ? "templates/button.json" : "templates/widget.json", name,
                 parent ? parent : canvas, {}, [](Engine::SceneObject& w) {
                     w.SetWorldPosition({kOnEvent.x, kOnEvent.y, 0});
                 });
        if (button) o->GetComponent<Engine::Button>()->clicked.Add([this] { ++clicks; });
        return o;
    }

    // Presses and releases at the event, then lets the cool-down run out.
    void TapTheEvent() {
        Tap();
        Frame();
        WaitCoolDown();
    }
};

// What lies over the event at the pointer, and who takes the tap.
enum class Cover { Button, Picture, PassThroughPicture, HiddenButton, Nothing };

struct CoverCase {
    const char* name;
    Cover cover;
    bool eventOpens;
    int clicks;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.name;
}

struct WhatCoversTheEvent : InterfaceOverEventTest, ::testing::WithParamInterface<CoverCase> {};

TEST_P(WhatCoversTheEvent, DecidesWhoTakesTheTap) {
    const CoverCase& c = GetParam();
    ViewCtrl::DialogSet* door = AddEvent("s01_e01", "门开了");
    door->eventData->eventSaveData.isNew = true;
    switch (c.cover) {
        case Cover::Button:
            Widget("按钮", true);
            break;
        case Cover::Picture:
            Widget("图片", false);
            break;
        case Cover::PassThroughPicture:
            Widget("图片", false)->GetComponent<Engine::Image>()->raycastTarget = false;
            break;
        case Cover::HiddenButton:
            Widget("按钮", true)->SetActive(false);
            break;
        case Cover::Nothing:
            break;
    }
    ChangeState(GameStates::Explore);
    Frames(2);
    EXPECT_EQ(RunnerProbe::PlayedEvent() == door->Object(), c.eventOpens)
        << "the event is under the pointer only where nothing of the interface covers it";

    TapTheEvent();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(State(), c.eventOpens ? GameStates::Dialog : GameStates::Explore);
    EXPECT_NE(door->eventData->eventSaveData.isNew, c.eventOpens);
    if (!c.eventOpens) {
        EXPECT_EQ(interactSource->clip, nullptr) << "the covered event does not sound";
        auto* punch = door->GetComponent<FreeJuicy>();
        ASSERT_NE(punch, nullptr);
        EXPECT_FALSE(punch->IsRoutineRunning("PunchImg")) << "nor does it punch";
    }
}

INSTANTIATE_TEST_SUITE_P(
    InterfaceOverEvent, WhatCoversTheEvent,
    ::testing::Values(CoverCase{"ButtonRunsTheButtonOnly", Cover::Button, false, 1},
                      CoverCase{"PictureTakesThePress", Cover::Picture, false, 0},
                      CoverCase{"PictureThePointerPassesThrough", Cover::PassThroughPicture, true,
                                0},
                      CoverCase{"HiddenButton", Cover::HiddenButton, true, 0},
                      CoverCase{"Nothing", Cover::Nothing, true, 0}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

TEST_F(InterfaceOverEventTest, AnEventDrawnAsAWidgetIsNotCoveredByItself) {
    // An event on the interface: its own picture, and a picture on a child of it, lie
    // under the pointer where its collider does.
    // (Its collider's offset takes it back to world (0, 0), the centre of the screen.)
    Model::EventDataSo* data = AddRecord("s01_e02", "这是你的徽章");
    Engine::SceneObject* badge =
        Copy("templates/ui_event.json", "s01_e02", canvas, {}, [data](Engine::SceneObject& o) {
            o.SetWorldPosition({kOnEvent.x, kOnEvent.y, 0});
            o.GetComponent<ViewCtrl::DialogSet>()->eventData = data;
        });
    auto* set = badge->GetComponent<ViewCtrl::DialogSet>();
    Widget("Shine", false, badge);
    ASSERT_TRUE(set->isUI);

    ChangeState(GameStates::Explore);
    Frames(2);
    EXPECT_EQ(RunnerProbe::PlayedEvent(), badge);
    TapTheEvent();
    EXPECT_EQ(State(), GameStates::Dialog);
}

TEST_F(InterfaceOverEventTest, APressOnAButtonDoesNotMoveTheDialogOn) {
    AddEvent("s01_e01", "第一句\n第二句\n第三句");
    Engine::SceneObject* button = Widget("按钮", true);
    button->SetActive(false);  // shown only once the dialog runs, as the dialog's buttons are
    StartByTap();
    ASSERT_EQ(State(), GameStates::Dialog);
    ASSERT_EQ(Sentence(), "第一句");
    WaitCoolDown(kBlank);
    button->SetActive(true);

    TapTheEvent();  // on the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(RunnerProbe::LineIndex(), 0) << "the button's press is not a tap on the dialog";
    EXPECT_EQ(forceClicks, 0);

    Tap(kBlank);  // beside it, on the dialog
    Frame(false, kBlank);
    EXPECT_EQ(RunnerProbe::LineIndex(), 1);
    EXPECT_EQ(Sentence(), "第二句");
}

}  // namespace
