// A button whose click calls an operation bound by name, then a code listener.
#include <cstdio>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/UIEventSystem.h"

// Builds a one-button scene, feeds it a tap and prints what the click sets off. Menu publishes
// ChangePage under a string name in Describe, and the button's binding holds the component, that
// name and an argument, so the button needs no knowledge of the Menu type. The tap is only queued
// as input; the step after it delivers the click.
class Menu : public Engine::Component {
    BB_COMPONENT(Menu)
  public:
    void ChangePage(bool right) { std::printf("page turned %s\n", right ? "right" : "left"); }
};
void Menu::Describe(Engine::TypeBuilder<Menu>& b) {
    b.Operation("ChangeMiniGamePage", &Menu::ChangePage);
}

int main() {
    Engine::Scene scene;
    scene.CreateObject("EventSystem")->AddComponent<Engine::UIEventSystem>();
    Engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Menu* menu = canvas->AddComponent<Menu>();

    Engine::SceneObject* arrow = scene.CreateObject("RightArrow", canvas);
    arrow->localPosition = {1800, 540, 0};
    arrow->AddComponent<Engine::Image>();
    auto* button = arrow->AddComponent<Engine::Button>();
    Engine::Binding turn;
    turn.target = menu;
    // Must match the string given in Describe, not the C++ method name ChangePage.
    turn.operation = "ChangeMiniGamePage";
    turn.argument = true;
    button->onClick = {turn};
    button->clicked.Add([] { std::printf("and the listener heard it\n"); });

    scene.Step(1.0f / 60);
    Engine::Input::PointerPress({1800, 540});  // a tap, as the window would feed it
    Engine::Input::PointerRelease({1800, 540});
    scene.Step(1.0f / 60);
}
