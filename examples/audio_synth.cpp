// A tune written as notes, played by an audio source (silent without an audio backend).
#include <cstdio>

#include "engine/AudioSource.h"
#include "engine/Scene.h"
#include "engine/Synth.h"

int main() {
    Engine::AudioClip win("成功");
    for (const std::string& problem :
         Engine::Synth::Fill(win, "tempo=140 voice=triangle C5/8 E5/8 G5/8 r/16 C6/2."))
        std::printf("problem: %s\n", problem.c_str());
    std::printf("%zu samples: %.2f s\n", win.samples.size(),
                double(win.samples.size()) / win.sampleRate);

    Engine::Scene scene;
    auto* source = scene.CreateObject("Sound")->AddComponent<Engine::AudioSource>();
    source->clip = &win;
    source->volume = 0.7f;
    source->Play();
    std::printf("playing: %s\n", source->IsPlaying() ? "yes" : "no (no audio backend installed)");
}
