// One headless frame at 1920x1080: 200 world sprites and 20 text widgets of mixed Chinese
// and emoji text, drawn through the SDL software renderer. Still, the compositor lays only
// what changed (nothing); moving, every sprite moves a pixel each frame, so the whole
// frame is laid again, as when a map scrolls.
// Goal: under 3 ms median for both.

#include <benchmark/benchmark.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawScene.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SpriteDisplay.h"
#include "engine/Text.h"
#include "engine/UIRect.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

void Frame200Sprites20Texts(benchmark::State& state, bool moving) {
    auto platform = Engine::SdlPlatform::Create({.headless = true});
    if (!platform) {
        state.SkipWithError("no headless platform");
        return;
    }
    Engine::Scene scene;
    scene.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    const char* glyphs[] = {"🧸", "🦠", "💉", "🩹", "🍎"};
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    for (const char* g : glyphs) {
        auto s = std::make_unique<Engine::Sprite>(g);
        s->source = Engine::Sprite::Source::Emoji;
        s->emoji = g;
        s->width = s->height = 96;
        sprites.push_back(std::move(s));
    }
    for (int i = 0; i < 200; ++i) {
        auto* o = scene.CreateObject("sprite" + std::to_string(i));
        o->localPosition = {-8.5f + (i % 20) * 0.9f, -4.5f + (i / 20) * 0.9f, 0};
        o->rotationZ = float(i * 7 % 360);
        auto* d = o->AddComponent<Engine::SpriteDisplay>();
        d->sprite = sprites[i % sprites.size()].get();
        d->sortingOrder = i % 3;
    }
    auto* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    for (int i = 0; i < 20; ++i) {
        auto* o = scene.CreateObject("text" + std::to_string(i), canvas);
        o->localPosition = {480.0f + (i % 2) * 960, 60.0f + (i / 2) * 100, 0};
        auto* rect = o->AddComponent<Engine::UIRect>();
        rect->width = 900;
        rect->height = 90;
        auto* t = o->AddComponent<Engine::Text>();
        t->fontSize = 36;
        t->text =
            "小熊第" + std::to_string(i) +
            "次打败<color=red>痛痛虫</color>🦠，真<color=#58E4FF>勇敢</color>！🧸";
    }
    scene.Step(1.0f / 60);
    Engine::DrawScene(scene);  // warm the glyph and picture caches
    std::vector<Engine::SceneObject*> moved;
    for (int i = 0; i < 200; ++i) moved.push_back(scene.Find("sprite" + std::to_string(i)));
    float step = 0.01f;  // about a pixel at 108 pixels a world unit
    for (auto _ : state) {
        if (moving) {
            for (Engine::SceneObject* o : moved) o->localPosition.x += step;
            step = -step;
        }
        scene.Step(1.0f / 60);
        Engine::DrawScene(scene);
    }
}

void BM_HeadlessFrame200Sprites20Texts(benchmark::State& state) {
    Frame200Sprites20Texts(state, false);
}
void BM_HeadlessFrame200Sprites20TextsMoving(benchmark::State& state) {
    Frame200Sprites20Texts(state, true);
}
BENCHMARK(BM_HeadlessFrame200Sprites20Texts)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessFrame200Sprites20TextsMoving)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
