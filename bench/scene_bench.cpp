// One frame step of a scene of 10,000 objects, each with one updating component.
// Goal: under 1 ms on the development machine.

#include <benchmark/benchmark.h>

#include "engine/Scene.h"

namespace {

class Spinner : public Engine::Component {
    BB_COMPONENT(Spinner)
public:
    float angle = 0;

protected:
    void Update() override { Object()->rotationZ = angle += 90 * Engine::Clock::deltaTime; }
};
void Spinner::Describe(Engine::TypeBuilder<Spinner>& b) { b.Field("angle", &Spinner::angle); }

void BM_FrameStep10000Objects(benchmark::State& state) {
    Engine::Scene scene;
    Engine::SceneObject* group = nullptr;
    for (int i = 0; i < 10000; ++i) {
        if (i % 100 == 0) group = scene.CreateObject("group" + std::to_string(i / 100));
        scene.CreateObject("object" + std::to_string(i), group)->AddComponent<Spinner>();
    }
    for (auto _ : state) scene.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameStep10000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
