// A vertical scrollbar whose handle is dragged from the top to the middle.
#include <cstdio>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Scrollbar.h"
#include "engine/UIEventSystem.h"
#include "engine/UIRect.h"

// The drag goes through the pointer calls alone, and the script never sets the value again after
// the start.
int main() {
    Engine::Scene scene;
    scene.CreateObject("EventSystem")->AddComponent<Engine::UIEventSystem>();
    Engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();

    Engine::SceneObject* bar = scene.CreateObject("Slider", canvas);
    bar->localPosition = {1700, 540, 0};
    auto* rect = bar->AddComponent<Engine::UIRect>();
    rect->width = 30;
    rect->height = 600;
    bar->AddComponent<Engine::Image>()->color = {0.8f, 0.8f, 0.8f, 1};
    Engine::SceneObject* handle = scene.CreateObject("Handle", bar);
    handle->AddComponent<Engine::Image>()->color = {0.3f, 0.5f, 0.9f, 1};
    auto* scroll = bar->AddComponent<Engine::Scrollbar>();
    scroll->handle = handle;
    scroll->size = 0.25f;
    scroll->SetValue(1);  // the top, as a freshly fitted text wants
    // Added after SetValue, so the starting value isn't printed; only later changes are.
    scroll->valueChanged.Add([](float v) { std::printf("value %.2f\n", v); });

    // Step comes before BeginFrame, so a pointer call made between two frames reaches the next
    // Step with no BeginFrame in between.
    auto frame = [&] {
        scene.Step(1.0f / 60);
        Engine::Input::BeginFrame();
    };
    frame();
    // The bar spans y 240 to 840 and the handle takes a quarter of it, 150, so at the top its
    // centre is 840 - 75 = 765.
    Engine::Input::PointerPress({1700, 765});  // the handle's centre
    frame();
    Engine::Input::PointerMove({1700, 540});
    frame();
    Engine::Input::PointerRelease({1700, 540});
    frame();
}
