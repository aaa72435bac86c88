#pragma once
// A canvas with an event system, widgets made in one line, and frames fed with
// pointer input the way the window backend feeds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/UIEventSystem.h"
#include "engine/UIRect.h"

namespace PresentTest {

// Writes "name:Notification" for every notification it takes.
class PointerProbe : public Engine::Component, public Engine::PointerHandler {
    BB_COMPONENT(PointerProbe)
  public:
    std::vector<Engine::PointerNotification> takes;
    std::vector<std::string>* journal = nullptr;
    bool followPointer = false;  // a dragged probe moves its object to the pointer

    bool HandlesPointer(Engine::PointerNotification n) const override {
        for (auto t : takes)
            if (t == n) return true;
        return false;
    }
    void OnPointer(const Engine::PointerEvent& e) override {
        if (journal) journal->push_back(Object()->name + ":" + Engine::EnumName(e.notification));
        if (followPointer && e.notification == Engine::PointerNotification::Drag)
            Object()->SetWorldPosition({e.position.x, e.position.y, 0});
    }
};

inline void PointerProbe::Describe(Engine::TypeBuilder<PointerProbe>&) {}

struct UiFixture : ::testing::Test {
    Engine::Scene scene;
    Engine::SceneObject* canvas = nullptr;
    Engine::UIEventSystem* events = nullptr;
    std::vector<std::string> journal;

    void SetUp() override {
        Engine::Input::Reset();
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        events = scene.CreateObject("EventSystem")->AddComponent<Engine::UIEventSystem>();
    }
    void TearDown() override { Engine::Input::Reset(); }

    // An image widget of w x h pixels centred at (x, y) (positions relative to `parent`).
    Engine::SceneObject* Widget(std::string name, Engine::SceneObject* parent, float x, float y,
                                float w = 100, float h = 100) {
        Engine::SceneObject* o = scene.CreateObject(std::move(name), parent ? parent : canvas);
        o->localPosition = {x, y, 0};
        auto* r = o->AddComponent<Engine::UIRect>();
        r->width = w;
        r->height = h;
        o->AddComponent<Engine::Image>();
        return o;
    }
    PointerProbe* AddProbe(Engine::SceneObject* o, std::vector<Engine::PointerNotification> takes) {
        auto* p = o->AddComponent<PointerProbe>();
        p->takes = std::move(takes);
        p->journal = &journal;
        return p;
    }

    void Frame() {
        scene.Step(1.0f / 60);
        Engine::Input::BeginFrame();
    }
    void Press(Engine::Vec2 at) {
        Engine::Input::PointerPress(at);
        Frame();
    }
    void MoveTo(Engine::Vec2 at) {
        Engine::Input::PointerMove(at);
        Frame();
    }
    void Release(Engine::Vec2 at) {
        Engine::Input::PointerRelease(at);
        Frame();
    }
    void Tap(Engine::Vec2 at) {
        Engine::Input::PointerPress(at);
        Engine::Input::PointerRelease(at);
        Frame();
    }
};

}  // namespace PresentTest
