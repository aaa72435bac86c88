#include "audio/MusicCtrl.h"

#include <random>

#include <algorithm>
#include <cmath>

#include "core/GameEvents.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace {

// The track the debug key switches to.
constexpr const char* kDebugTrack = "宁静悠远的 又名 黄昏中的归乡人";

// A source keeps any volume it is given within 0..1, so the fades can never aim past it.
float SourceVolume(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void MusicCtrl::Describe(Engine::TypeBuilder<MusicCtrl>& b) {
    b.Field("bgmSource", &MusicCtrl::bgmSource);
    b.Field("envSoundSource", &MusicCtrl::envSoundSource);
    b.Field("interactSoundSource", &MusicCtrl::interactSoundSource);
    b.Field("bgms", &MusicCtrl::bgms);
    b.Field("sounds", &MusicCtrl::sounds);
    b.Field("volumnRatio", &MusicCtrl::volumnRatio);
    b.Field("_soundLoop", &MusicCtrl::_soundLoop);
    b.Field("_nextMusic", &MusicCtrl::_nextMusic);
    b.Field("_nextVolume", &MusicCtrl::_nextVolume);
    b.Operation("ClearInteractSound", &MusicCtrl::ClearInteractSound);
    b.Operation("StopSound", &MusicCtrl::StopSound);
    b.Operation("AutoEnvSound", &MusicCtrl::AutoEnvSound);
}

std::string MusicCtrl::SoundClipName(SoundType type) {
    switch (type) {
        case SoundType::正确:
            return "点击";
        case SoundType::错误:
            return "错误";
        case SoundType::成功:
            return "胜利";
        case SoundType::钟声:
            return "钟声";
    }
    return {};
}

// ---- life cycle --------------------------------------------------------------------

void MusicCtrl::Start() {
    DicTheMusic(bgms, bgmDic);
    DicTheMusic(sounds, soundDic);
    // The music the scene starts with plays at its authored volume, as if asked for it.
    if (bgmSource) askedVolume_ = bgmSource->volume;
}

void MusicCtrl::Update() {
    if (Engine::Input::KeyDown("A")) SwitchBgm(kDebugTrack, 0.1f);
}

void MusicCtrl::OnDisable() {
    System::GameEvents::enterScene.Unsubscribe(this, &MusicCtrl::AutoEnvSound);
}

void MusicCtrl::DicTheMusic(const std::vector<Engine::AudioClip*>& theMusics,
                            std::map<std::string, Engine::AudioClip*>& theDic) {
    for (Engine::AudioClip* clip : theMusics) {
        if (!clip) {
            Engine::Log::Write("MusicCtrl: an empty entry in a clip list is skipped");
            continue;
        }
        if (!theDic.emplace(clip->name, clip).second) {
            Engine::Log::Write("MusicCtrl: two clips are named \"" + clip->name +
                               "\"; the clips after the first of them are not indexed");
            return;
        }
    }
}

Engine::AudioClip* MusicCtrl::FindSound(const std::string& name, const char* who) const {
    auto it = soundDic.find(name);
    if (it != soundDic.end()) return it->second;
    Engine::Log::Write(std::string("MusicCtrl.") + who + ": no sound named \"" + name +
                       "\" in sounds; nothing plays");
    return nullptr;
}

// ---- interaction sounds ----------------------------------------------------------------

void MusicCtrl::PlayInteractSound(SoundType soundType) {
    std::string name = SoundClipName(soundType);
    if (name.empty()) {
        Engine::Log::Write("MusicCtrl.PlayInteractSound: soundType " +
                           std::to_string(static_cast<int>(soundType)) +
                           " is none of 正确, 错误, 成功, 钟声; nothing plays");
        return;
    }
    Engine::AudioClip* clip = FindSound(name, "PlayInteractSound");
    if (!clip) return;
    Engine::AudioSource* source = interactSoundSource.Get();
    if (!source) {
        Engine::Log::Write("MusicCtrl.PlayInteractSound: interactSoundSource is not set");
        return;
    }
    source->clip = clip;
    Engine::Log::Write(clip->name);
    source->Play();
}

void MusicCtrl::ClearInteractSound() {
    if (Engine::AudioSource* source = interactSoundSource.Get()) source->clip = nullptr;
}

// ---- music ---------------------------------------------------------------------------------

void MusicCtrl::SwitchBgm(const std::string& nextMusic, float nextVolume) {
    auto it = bgmDic.find(nextMusic);
    if (it == bgmDic.end()) return;
    Engine::AudioSource* source = bgmSource.Get();
    if (!source) {
        Engine::Log::Write("MusicCtrl.SwitchBgm: bgmSource is not set");
        return;
    }
    _nextMusic = it->second;
    askedVolume_ = nextVolume;
    _nextVolume = SourceVolume(nextVolume * volumnRatio);
    if (source->clip == _nextMusic)
        StartRoutine("JustChangeVolume", JustChangeVolume());
    else
        StartRoutine("SwitchBgmInFade", SwitchBgmInFade());
}

// ---- ambient sound ---------------------------------------------------------------------------

void MusicCtrl::PlayEnvSound(const std::string& theSound, bool isLoop, float gap, int subSound) {
    _soundLoop = isLoop;
    Engine::AudioClip* clip = FindSound(theSound, "PlayEnvSound");
    if (!clip) return;
    Engine::AudioSource* source = envSoundSource.Get();
    if (!source) {
        Engine::Log::Write("MusicCtrl.PlayEnvSound: envSoundSource is not set");
        return;
    }
    if (isLoop && source->clip == clip) return;  // the running repetition goes on
    source->clip = clip;
    source->Play();
    if (_soundLoop) {
        // One repetition at a time: a second one would restart the sound twice as often.
        StopRoutine("LoopSound");
        StartRoutine("LoopSound", LoopSound(gap, subSound));
    }
}

void MusicCtrl::StopSound(int) {
    _soundLoop = false;
    if (Engine::AudioSource* source = envSoundSource.Get()) source->Stop();
}

void MusicCtrl::longEnvSound(const std::string& soundName, int) {
    Engine::AudioClip* clip = FindSound(soundName, "longEnvSound");
    if (!clip) return;
    Engine::AudioSource* source = envSoundSource.Get();
    if (!source) {
        Engine::Log::Write("MusicCtrl.longEnvSound: envSoundSource is not set");
        return;
    }
    if (source->clip == clip) return;
    source->clip = clip;
    source->loop = true;
    source->Play();
}

void MusicCtrl::AutoEnvSound() {
    // Its own numbers: which sound plays on a return to the menu must not change what a
    // game draws next (a replay with a 首页 and 继续 in it plays as the walk played it).
    static std::minstd_rand sounds(std::random_device{}());
    const int n = std::uniform_int_distribution<int>(1, 4)(sounds);
    Engine::AudioClip* clip = FindSound("环境音" + std::to_string(n), "AutoEnvSound");
    if (!clip) return;
    Engine::AudioSource* source = envSoundSource.Get();
    if (!source) {
        Engine::Log::Write("MusicCtrl.AutoEnvSound: envSoundSource is not set");
        return;
    }
    source->clip = clip;
    source->loop = true;
    source->Play();
    Engine::Log::Write("enter");
}

// ---- settings ------------------------------------------------------------------------------

void MusicCtrl::ChangeVolume(const std::string& musicType, float volume) {
    if (musicType == "音乐") {
        volumnRatio = volume;
        // The music playing follows the setting now, not only from the next switch on.
        Engine::AudioSource* source = bgmSource.Get();
        if (!source || !source->clip || askedVolume_ < 0) return;
        _nextVolume = SourceVolume(askedVolume_ * volumnRatio);
        // A fade under way heads for the new volume by itself.
        if (!IsRoutineRunning("SwitchBgmInFade"))
            StartRoutine("JustChangeVolume", JustChangeVolume());
    } else if (musicType == "音效") {
        if (Engine::AudioSource* env = envSoundSource.Get()) env->volume = volume;
        if (Engine::AudioSource* interact = interactSoundSource.Get())
            interact->volume = 0.2f * volume;
    }
}

// ---- routines ----------------------------------------------------------------------------

// Steps of 0.1 a frame until within 0.05 of the target; a step may land on the far side.
Engine::Routine MusicCtrl::JustChangeVolume() {
    for (;;) {
        Engine::AudioSource* source = bgmSource.Get();
        if (!source) co_return;
        float difference = _nextVolume - source->volume;
        if (std::fabs(difference) <= 0.05f) co_return;
        source->volume = SourceVolume(source->volume + (difference > 0 ? 0.1f : -0.1f));
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MusicCtrl::SwitchBgmInFade() {
    co_await FadeOut();
    co_await FadeIn();
}

Engine::Routine MusicCtrl::FadeOut() {
    for (;;) {
        Engine::AudioSource* source = bgmSource.Get();
        if (!source || source->volume <= 0) co_return;
        source->volume = SourceVolume(source->volume - 30 * Engine::Clock::deltaTime);
        co_await Engine::NextFrame{};
    }
}

// The last step may pass the target: it ends between the target and one step above it.
Engine::Routine MusicCtrl::FadeIn() {
    Engine::AudioSource* source = bgmSource.Get();
    if (!source) co_return;
    source->clip = _nextMusic;
    source->Play();
    for (;;) {
        source = bgmSource.Get();
        if (!source || source->volume >= _nextVolume) co_return;
        source->volume = SourceVolume(source->volume + 30 * Engine::Clock::deltaTime);
        co_await Engine::NextFrame{};
    }
}

// Restarts the ambient clip now and then every `gap` seconds while _soundLoop holds.
Engine::Routine MusicCtrl::LoopSound(float gap, int) {
    for (;;) {
        if (!_soundLoop) co_return;
        Engine::AudioSource* source = envSoundSource.Get();
        if (!source) co_return;
        source->Play();
        Engine::Log::Write("1");
        co_await Engine::WaitSeconds{gap};
    }
}
