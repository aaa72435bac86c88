// An input field: click it, type, press Return.
#include <cstdio>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "engine/UIEventSystem.h"
#include "engine/UIRect.h"

// Scripts a user naming the bear: a click on the box, some typing, then Return, with a frame run
// after each so that the field handles them in that order. The field shows its content through one
// child text and its prompt through another, and hands the finished name to the endEdited
// listener.
int main() {
    Engine::Scene scene;
    scene.CreateObject("EventSystem")->AddComponent<Engine::UIEventSystem>();
    Engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();

    Engine::SceneObject* box = scene.CreateObject("DialogNameInputBox", canvas);
    box->localPosition = {960, 540, 0};
    box->AddComponent<Engine::UIRect>()->width = 600;
    box->AddComponent<Engine::Image>();
    auto* field = box->AddComponent<Engine::InputField>();
    field->characterLimit = 6;
    field->textComponent = scene.CreateObject("Text", box)->AddComponent<Engine::Text>();
    auto* placeholder = scene.CreateObject("Placeholder", box)->AddComponent<Engine::Text>();
    placeholder->text = "给小熊起个名字";
    field->placeholder = placeholder;
    field->endEdited.Add(
        [](const std::string& name) { std::printf("the bear is called %s\n", name.c_str()); });

    auto frame = [&] {
        scene.Step(1.0f / 60);
        Engine::Input::BeginFrame();
    };
    frame();
    // Press and release at the box's centre within one frame make the click that has to come
    // before the typing.
    Engine::Input::PointerPress({960, 540});
    Engine::Input::PointerRelease({960, 540});
    frame();
    // Seven characters against a limit of 6; in UTF-8 they take 21 bytes.
    Engine::Input::Type("勇敢的小熊熊熊");  // one character over the limit
    frame();
    Engine::Input::KeyPress("Return");
    frame();
}
