/*
 * Turns each line of text into a clip rendered in the background and keeps at most one clip
 * current. A new line, a stop or a change of voice raises a shared generation counter, which the
 * rendering job compares with the number it was given; the clip being replaced waits in a retired
 * list until its job ends. The per-frame update empties that list and moves the music's gain.
 */
#include "audio/ReadAloud.h"

#include <algorithm>

#include "audio/MusicCtrl.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Utf8.h"

void ReadAloud::Describe(Engine::TypeBuilder<ReadAloud>& b) {
    b.Field("voiceSource", &ReadAloud::voiceSource);
    b.Field("enabled", &ReadAloud::enabled);
    b.Field("volume", &ReadAloud::volume);
    b.Field("musicDuck", &ReadAloud::musicDuck);
    b.Field("wordsPerMinute", &ReadAloud::wordsPerMinute);
    b.Operation("Speak", &ReadAloud::Speak);
    b.Operation("Stop", &ReadAloud::Stop);
}

void ReadAloud::Speak(const std::string& text) {
    // Stop comes before the switch is looked at, so a call made while switched off still silences
    // the line before.
    Stop();
    lastSpoken_.clear();
    if (!enabled) return;
    std::string said = Audio::SpeakableText(text);
    if (said.empty()) {
        Engine::Log::Write("read-aloud: nothing to say in \"" + text + "\"; skipped");
        return;
    }
    if (said.size() < Audio::SpeakableText(text, std::string::npos).size())
        Engine::Log::Write("read-aloud: the line is clipped to \"" + said + "\"");
    lastSpoken_ = said;
    // Without a sound card (headless, the story walker) nobody hears it: only the first
    // line is made, so that a missing library is still found and said once.
    if (!Engine::Platform::Audio() && (lines_ > 0 || voice_->Tried())) {
        if (!problemSaid_) {
            if (std::string problem = voice_->Problem(); !problem.empty())
                Engine::Log::Write(problem);
            problemSaid_ = true;
        }
        return;
    }
    clip_ = std::make_unique<Engine::AudioClip>("read-aloud " + std::to_string(++lines_));
    const unsigned mine = ++*generation_;
    auto generation = generation_;
    Audio::SpeechVoice* voice = voice_;
    const int wpm = wordsPerMinute;
    clip_->MakeInBackground([voice, said, wpm, generation, mine](Engine::AudioClip& clip) {
        Audio::SpeechVoice::Result r =
            voice->Synthesize(said, wpm, [&] { return generation->load() != mine; });
        clip.samples = std::move(r.samples);
        clip.sampleRate = r.sampleRate > 0 ? r.sampleRate : Engine::AudioClip::kPlayRate;
    });
    if (Engine::AudioSource* source = voiceSource.Get()) {
        source->clip = clip_.get();
        source->volume = std::clamp(volume, 0.0f, 1.0f);
        source->Play();  // starts in the first frame the speech is ready
        playing_ = true;
    }
}

void ReadAloud::Stop() {
    ++*generation_;
    if (Engine::AudioSource* source = voiceSource.Get()) {
        source->Stop();
        if (source->clip == clip_.get()) source->clip = nullptr;
    }
    playing_ = false;
    // The job may still be writing into the clip, so it is kept alive here; Update drops it once
    // it is ready.
    if (clip_) retired_.push_back(std::move(clip_));
}

void ReadAloud::UseVoice(Audio::SpeechVoice* voice) {
    // Jobs hold a bare pointer to the old voice. Stop makes them give up early, which keeps the
    // wait below short.
    Stop();
    for (const auto& clip : retired_) clip->WaitReady();
    retired_.clear();
    voice_ = voice ? voice : &Audio::SpeechVoice::Shared();
    problemSaid_ = false;
}

bool ReadAloud::IsSpeaking() const {
    if (!clip_) return false;
    // A clip still being made counts as speech, so the music starts to go down before the voice is
    // heard.
    if (!clip_->Ready()) return true;
    const Engine::AudioSource* source = voiceSource.Get();
    return playing_ && source && source->IsPlaying();
}

void ReadAloud::Update() {
    // Clips cut short go once their thread has let go of them.
    std::erase_if(retired_, [](const auto& clip) { return clip->Ready(); });
    if (!problemSaid_ && lines_ > 0) {
        if (std::string problem = voice_->Problem(); !problem.empty()) {
            Engine::Log::Write(problem);
            problemSaid_ = true;
        }
    }
    if (Engine::AudioSource* source = voiceSource.Get())
        source->volume = std::clamp(volume, 0.0f, 1.0f);
    Duck(IsSpeaking());
}

void ReadAloud::OnDisable() {
    Stop();
    Duck(false);
}

void ReadAloud::Duck(bool speaking) {
    MusicCtrl* music = MusicCtrl::Instance();
    Engine::AudioSource* bgm = music ? music->bgmSource.Get() : nullptr;
    if (!bgm) return;
    // Down quickly, back up gently: about a fifth and a half of a second.
    const float target = speaking ? std::clamp(musicDuck, 0.0f, 1.0f) : 1.0f;
    // In a frame of 0.02 s the gain falls by 0.12 or rises by 0.04; max and min stop it at the
    // target.
    const float step = (speaking ? 6.0f : 2.0f) * Engine::Clock::deltaTime;
    if (bgm->gain > target)
        bgm->gain = std::max(target, bgm->gain - step);
    else
        bgm->gain = std::min(target, bgm->gain + step);
}
