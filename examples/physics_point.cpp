// Finding the event object under the pointer on the "InteractEvent" layer.
#include <cstdio>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"

// Converts two canvas points to world space and asks which collider on one layer lies under each.
// The door is on that layer; the larger background is not, so it never counts as a hit.
int main() {
    Engine::Scene scene;
    auto* camera = scene.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    int layer = scene.DefineLayer("InteractEvent");

    Engine::SceneObject* door = scene.CreateObject("s01_e02");
    door->layer = layer;
    door->localPosition = {-3, 0, 0};
    door->AddComponent<Engine::BoxCollider2D>()->size = {2, 4};
    scene.CreateObject("Background")->AddComponent<Engine::BoxCollider2D>()->size = {18, 10};

    // At 108 pixels a world unit from the centre (960, 540), 700 gives x = -2.4, inside the door's
    // -4 to -2; 1500 gives x = 5, over the background alone, so it prints "nothing".
    for (Engine::Vec2 pointer : {Engine::Vec2{700, 540}, Engine::Vec2{1500, 540}}) {
        Engine::Vec3 world = camera->CanvasToWorld(pointer);
        Engine::BoxCollider2D* hit =
            Engine::Physics2D::RaycastPoint(scene, world.xy(), "InteractEvent");
        std::printf("pointer (%.0f, %.0f): %s\n", pointer.x, pointer.y,
                    hit ? hit->Object()->name.c_str() : "nothing");
    }
}
