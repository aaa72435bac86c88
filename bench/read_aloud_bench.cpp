// The frame while a line is read aloud: a scene with the read-aloud voice on a capturing
// sound card steps frames while each new line is synthesised on its own thread (a line
// every 30 frames, so a synthesis is always under way), against the same frames with
// read-aloud off. The two figures should match: no frame waits for the speech. A third
// figure is the time one line takes to be ready (under a line's typing time).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "audio/ReadAloud.h"
#include "audio/SpeechVoice.h"
#include "core/GameEvents.h"
#include "engine/AudioSource.h"
#include "engine/Backend.h"
#include "engine/CaptureAudio.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace {

constexpr float kFrame = 1.0f / 60;
const char* const kLines[] = {"早上好，小熊！早上好，小朋友！",
                              "我是护士姐姐，今天由我来照顾你们。",
                              "别担心，医生和护士会帮你打败痛痛虫的。"};

void FramesWhileSpeaking(benchmark::State& state, bool speak) {
    System::GameEvents::ClearAll();
    Engine::CaptureAudio card;
    Engine::Platform::Install(nullptr, &card);
    {
        Engine::Scene scene;
        scene.BeginLoad();
        Engine::SceneObject* audio = scene.CreateObject("Audio");
        auto* voiceSource = scene.CreateObject("Voice", audio)->AddComponent<Engine::AudioSource>();
        auto* voice = audio->AddComponent<ReadAloud>();
        voice->voiceSource = voiceSource;
        voice->enabled = speak;
        scene.EndLoad();
        Audio::SpeechVoice::Shared().Available();  // the library opens before the clock runs
        std::int64_t frame = 0;
        for (auto _ : state) {
            if (frame++ % 30 == 0) voice->Speak(kLines[(frame / 30) % 3]);
            Engine::Clock::deltaTime = kFrame;
            scene.Step(kFrame);
            card.Advance(kFrame);
        }
        voice->Stop();
    }
    Engine::Platform::Install(nullptr, nullptr);
}

void BM_FrameWhileALineIsSynthesised(benchmark::State& state) {
    if (!Audio::SpeechVoice::Shared().Available()) {
        state.SkipWithError("libespeak-ng is not installed");
        return;
    }
    FramesWhileSpeaking(state, true);
}
void BM_FrameWithReadAloudOff(benchmark::State& state) {
    FramesWhileSpeaking(state, false);
}

void BM_LineReadyToSpeak(benchmark::State& state) {
    Audio::SpeechVoice& voice = Audio::SpeechVoice::Shared();
    if (!voice.Available()) {
        state.SkipWithError("libespeak-ng is not installed");
        return;
    }
    for (auto _ : state) {
        auto r = voice.Synthesize(Audio::SpeakableText(kLines[1]));
        benchmark::DoNotOptimize(r.samples.data());
    }
}

}  // namespace

BENCHMARK(BM_FrameWhileALineIsSynthesised)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithReadAloudOff)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineReadyToSpeak)->Unit(benchmark::kMillisecond);
