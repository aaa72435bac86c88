#include "app/GameLoop.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace App {

namespace {
constexpr float kFixedFrameTime = 1.0f / 60.0f;
}

int RunGame(const Options& options) {
    Engine::Scene scene;
    // Without a window the loop runs a second of frames unless told otherwise.
    long frames = options.frames.value_or(60);
    for (long i = 0; i < frames; ++i) scene.Step(kFixedFrameTime);
    Engine::Log::Write("brave-bear ran " + std::to_string(frames) + " frames");
    return 0;
}

}  // namespace App
