// A bell that swings for half a second and glows until the end of its second.
#include <cstdio>

#include "engine/Scene.h"
#include "engine/TimelinePlayer.h"

int main() {
    Engine::Scene scene;
    Engine::SceneObject* swing = scene.CreateObject("Swing");
    Engine::SceneObject* glow = scene.CreateObject("Glow");
    // Both objects start switched off, so whatever the loop reports as on was switched on by the
    // player.
    swing->SetActive(false);
    glow->SetActive(false);

    auto* bell = scene.CreateObject("bell")->AddComponent<Engine::TimelinePlayer>();
    bell->duration = 1;
    // The spans overlap from 0.25 to 0.5 s: the line printed at 0.33 s should show both on, the
    // one at 0.67 s only the glow.
    bell->tracks = {{swing, 0, 0.5f}, {glow, 0.25f, 1}};
    bell->ended.Add([] { std::printf("the bell is quiet again\n"); });
    bell->Play();

    for (int frame = 1; frame <= 60; ++frame) {
        scene.Step(1.0f / 60);
        if (frame % 10 == 0)
            std::printf("%.2f s: swing %s, glow %s\n", bell->Time(),
                        swing->activeSelf() ? "on" : "off", glow->activeSelf() ? "on" : "off");
    }
}
