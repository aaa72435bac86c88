// A camera, a sprite display and a 3D text label: the world as a map shows it.
#include <cstdio>

#include "engine/Camera.h"
#include "engine/DrawScene.h"
#include "engine/Scene.h"
#include "engine/SpriteDisplay.h"
#include "engine/TextLabel.h"

int main() {
    Engine::Scene scene;
    auto* camera = scene.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    Engine::Sprite bear("bear");
    bear.source = Engine::Sprite::Source::Emoji;
    bear.emoji = "🧸";
    bear.width = bear.height = 128;

    Engine::SceneObject* event = scene.CreateObject("s01_e01");
    event->localPosition = {2, 1, 0};
    event->AddComponent<Engine::SpriteDisplay>()->sprite = &bear;
    auto* label = scene.CreateObject("Tag", event)->AddComponent<Engine::TextLabel>();
    label->text = "小熊";
    label->Object()->localPosition = {0, -1, 0};

    scene.Step(1.0f / 60);
    Engine::DrawScene(scene);  // draws when a renderer is installed
    Engine::Vec2 at = camera->WorldToCanvas(event->WorldPosition());
    std::printf("the bear stands at canvas pixel (%.0f, %.0f)\n", at.x, at.y);
}
