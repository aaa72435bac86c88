// A hint typed in over one second and a cell flying to a point over two.
#include <cstdio>

#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"

int main() {
    Engine::Scene scene;
    auto* hint = scene.CreateObject("hintText")->AddComponent<Engine::Text>();
    Engine::Tween::Reveal(hint, "点一下<color=red>痛痛虫</color>！", 1.0f);

    Engine::SceneObject* cell = scene.CreateObject("cell");
    Engine::Tween* fly = Engine::Tween::Move(cell, {400, 300, 0}, 2.0f);
    fly->completed.Add([] { std::printf("the cell has landed\n"); });

    for (int frame = 1; frame <= 120; ++frame) {
        scene.Step(1.0f / 60);
        if (frame % 15 == 0) std::printf("frame %3d: %s\n", frame, hint->text.c_str());
    }
}
