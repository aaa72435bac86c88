// Dragging an item out of its slot and dropping it on a target, through pointer bindings.
#include <cstdio>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/PointerBindings.h"
#include "engine/Scene.h"
#include "engine/UIEventSystem.h"

// Plays a whole drag by script: press on the item, move in steps to the target, release there. The
// item's three listeners carry it along and put it back, while the target's own listener reports
// the drop. Both sides share the item's raycastTarget flag, which is off for as long as the drag
// lasts.
int main() {
    Engine::Scene scene;
    scene.CreateObject("EventSystem")->AddComponent<Engine::UIEventSystem>();
    Engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();

    Engine::SceneObject* target = scene.CreateObject("Target", canvas);
    target->localPosition = {1400, 540, 0};
    target->AddComponent<Engine::Image>();
    target->AddComponent<Engine::PointerBindings>()->AddListener(
        Engine::PointerNotification::Drop, [](const Engine::PointerEvent& e) {
            std::printf("dropped on the target at (%.0f, %.0f)\n", e.position.x, e.position.y);
        });

    Engine::SceneObject* item = scene.CreateObject("Item", canvas);
    item->localPosition = {400, 540, 0};
    auto* image = item->AddComponent<Engine::Image>();
    auto* drag = item->AddComponent<Engine::PointerBindings>();
    drag->AddListener(Engine::PointerNotification::BeginDrag, [image](auto&) {
        image->raycastTarget = false;  // let the drop see what lies under the item
    });
    drag->AddListener(Engine::PointerNotification::Drag, [item](const Engine::PointerEvent& e) {
        item->SetWorldPosition({e.position.x, e.position.y, 0});  // follow the pointer
    });
    // Undoes both changes of the drag. With raycastTarget left off, a second drag could not pick
    // the item up.
    drag->AddListener(Engine::PointerNotification::EndDrag, [item, image](auto&) {
        item->localPosition = {400, 540, 0};  // back home
        image->raycastTarget = true;
    });

    // Input is fed between calls, so the step sees it before BeginFrame opens the next input
    // frame.
    auto frame = [&] {
        scene.Step(1.0f / 60);
        Engine::Input::BeginFrame();
    };
    frame();
    Engine::Input::PointerPress({400, 540});
    frame();
    // Ten moves, 500 to 1400, each with its own frame; the last one ends at the target's centre,
    // where the release follows.
    for (float x = 500; x <= 1400; x += 100) {
        Engine::Input::PointerMove({x, 540});
        frame();
    }
    Engine::Input::PointerRelease({1400, 540});
    frame();
}
