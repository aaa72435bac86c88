/*
 * Drives one backend channel from the component's life cycle. Play opens the channel on first use
 * and either starts the clip or marks it as waiting; Update then starts a waiting clip and passes
 * on volume changes. Stop silences the channel but keeps it for the next Play, and only OnDestroy
 * gives it back.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace Engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip);
    b.Field("volume", &AudioSource::volume);
    b.Field("gain", &AudioSource::gain);
    b.Field("loop", &AudioSource::loop);
    b.Field("playOnEnable", &AudioSource::playOnEnable);
    b.Operation("Play", &AudioSource::Play);
    b.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    AudioBackend* audio = Platform::Audio();
    if (!audio) return;
    if (!clip) {
        Log::Write("AudioSource on \"" + Object()->Path() + "\" has no clip to play");
        return;
    }
    Channel& ch = channel_.value;
    // An id of -1 means no channel yet. A failed open leaves it negative, so the next Play tries
    // again.
    if (ch.id < 0) ch.id = audio->OpenChannel();
    if (ch.id < 0) {
        Log::Write("AudioSource on \"" + Object()->Path() + "\": no free sound channel");
        return;
    }
    // Both factors are clamped before multiplying: volume 0.8 with gain 0.5 gives 0.4, and volume
    // 3 counts as 1.
    ch.volume = std::clamp(volume, 0.0f, 1.0f) * std::clamp(gain, 0.0f, 1.0f);
    // A clip still being synthesised starts in the first frame it is ready (Update).
    ch.waiting = !clip->Ready();
    if (!ch.waiting) audio->Play(ch.id, *clip, ch.volume, loop);
}

void AudioSource::Stop() {
    // Cleared even without a backend or channel; otherwise Update would start the clip after it
    // was stopped.
    channel_->waiting = false;
    if (AudioBackend* audio = Platform::Audio(); audio && channel_->id >= 0)
        audio->Stop(channel_->id);
}

bool AudioSource::IsPlaying() const {
    AudioBackend* audio = Platform::Audio();
    return audio && channel_->id >= 0 && (channel_->waiting || audio->IsPlaying(channel_->id));
}

void AudioSource::OnEnable() {
    // Checking the clip here keeps an empty source from logging a problem each time it is enabled.
    if (playOnEnable && clip) Play();
}

void AudioSource::Update() {
    AudioBackend* audio = Platform::Audio();
    float v = std::clamp(volume, 0.0f, 1.0f) * std::clamp(gain, 0.0f, 1.0f);
    if (Channel& ch = channel_.value; ch.waiting && audio && ch.id >= 0 && clip && clip->Ready()) {
        ch.waiting = false;
        ch.volume = v;
        audio->Play(ch.id, *clip, v, loop);
    }
    // Comparing with the last volume sent means the backend is called only on a change; a clip
    // started just above already has v.
    if (audio && channel_->id >= 0 && v != channel_->volume) {
        audio->SetVolume(channel_->id, v);
        channel_->volume = v;
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (AudioBackend* audio = Platform::Audio(); audio && channel_->id >= 0)
        audio->CloseChannel(channel_->id);
    // With the id back at -1, a later Stop or Update cannot touch a channel that was given back.
    channel_->id = -1;
    channel_->waiting = false;
}

}  // namespace Engine
