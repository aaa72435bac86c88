#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Threads.h"

// Sections: chunks and samples - opening the device - channels - playing.

namespace Engine {

// A decoded sound, with the converted samples it plays from when it was synthesised at
// another rate than the mixer's (the mixer reads them in place; a clip at the mixer's
// rate is read from its own samples, with no copy). `chunk` is null for a clip that
// could not be loaded, so it is not tried (and logged) again.
struct SdlAudio::Chunk {
    Mix_Chunk* chunk = nullptr;
    std::vector<Uint8> samples;
    std::weak_ptr<const int> device;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);  // stops any channel still playing it
    }
};

// ---- chunks and samples ----------------------------------------------------------------

namespace {

// Marks a clip's `chunk` as one of ours (read back with std::get_deleter).
struct ChunkDeleter {
    void operator()(void* chunk) const { delete static_cast<SdlAudio::Chunk*>(chunk); }
};

int ToMixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// True when the mixer takes mono 16-bit samples at `rate` as they are.
bool PlaysAsItIs(int rate) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) && frequency == rate &&
           format == AUDIO_S16SYS && channels == 1;
}

// Mono 16-bit samples at `rate` in the device's own format.
bool ConvertSamples(const std::vector<std::int16_t>& mono, int rate, std::vector<Uint8>& out) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || rate <= 0) return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, Uint8(channels), frequency) < 0) {
        return false;
    }
    cvt.len = int(mono.size() * sizeof(std::int16_t));
    out.assign(std::size_t(cvt.len) * std::size_t(cvt.len_mult), 0);
    std::memcpy(out.data(), mono.data(), std::size_t(cvt.len));
    if (cvt.needed) {
        cvt.buf = out.data();
        if (SDL_ConvertAudio(&cvt) != 0) return false;
        out.resize(std::size_t(cvt.len_cvt));
        out.shrink_to_fit();  // the conversion needed room for len_mult times the input
    } else {
        out.resize(std::size_t(cvt.len));
    }
    return true;
}

}  // namespace

SdlAudio::Chunk* SdlAudio::Load(AudioClip& clip) {
    auto* held = std::get_deleter<ChunkDeleter>(clip.chunk) ? static_cast<Chunk*>(clip.chunk.get())
                                                            : nullptr;
    bool mine = held && !held->device.owner_before(alive_) && !alive_.owner_before(held->device);
    if (mine) return held->chunk ? held : nullptr;

    auto* loaded = new Chunk;
    clip.chunk = std::shared_ptr<void>(loaded, ChunkDeleter{});
    loaded->device = alive_;
    if (!clip.file.empty()) {
        loaded->chunk = Mix_LoadWAV(clip.file.c_str());
        if (!loaded->chunk) {
            Say("audio clip \"" + clip.name + "\": cannot load " + clip.file + " (" +
                Mix_GetError() + "); it stays silent");
        }
    } else if (clip.samples.empty()) {
        Say("audio clip \"" + clip.name + "\" has neither a file nor samples; it stays silent");
    } else if (PlaysAsItIs(clip.sampleRate)) {
        loaded->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                          Uint32(clip.samples.size() * sizeof(std::int16_t)));
    } else if (!ConvertSamples(clip.samples, clip.sampleRate, loaded->samples)) {
        Say("audio clip \"" + clip.name + "\": cannot convert its samples at " +
            std::to_string(clip.sampleRate) + " Hz (" + SDL_GetError() + "); it stays silent");
    } else {
        loaded->chunk = Mix_QuickLoad_RAW(loaded->samples.data(), Uint32(loaded->samples.size()));
    }
    return loaded->chunk ? loaded : nullptr;
}

std::size_t SdlAudio::BytesHeld(const AudioClip& clip) const {
    std::lock_guard lock(mutex_);
    auto* held = std::get_deleter<ChunkDeleter>(clip.chunk) ? static_cast<Chunk*>(clip.chunk.get())
                                                            : nullptr;
    return held ? held->samples.capacity() : 0;
}

// ---- opening the device ------------------------------------------------------------------

SdlAudio::SdlAudio() {
    // Opening a device can take a tenth of a second, and longer to find there is none.
    if constexpr (kThreadsAvailable)
        opening_ = std::thread(&SdlAudio::OpenDevice, this);
    else
        OpenDevice();
}

void SdlAudio::OpenDevice() {
    std::string failure;  // empty once open
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
    } else {
        Mix_Init(MIX_INIT_OGG);
        // Mono 16-bit at the clips' rate, whatever the hardware takes (SDL converts as it
        // streams): synthesised clips then play from their own samples, 44 KB a second,
        // where a stereo float mixer would hold a converted copy eight times that size.
        if (Mix_OpenAudioDevice(AudioClip::kPlayRate, AUDIO_S16SYS, 1, 512, nullptr, 0) != 0) {
            failure = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            if (failure.empty()) failure = "the mixer did not open";
        }
    }
    if (failure.empty() && SDL_WasInit(SDL_INIT_AUDIO) == 0) failure = "no audio driver";
    {
        std::lock_guard lock(mutex_);
        onOpeningThread_ = true;
        if (!failure.empty()) {
            device_ = Device::None;
            Say("audio: no sound device (" + failure + "); playing silence");
        } else {
            device_ = Device::Open;
            Mix_AllocateChannels(inUse_.empty() ? 0 : std::max(int(inUse_.size()), 8));
            for (std::size_t channel = 0; channel < inUse_.size(); ++channel) {
                if (!inUse_[channel]) continue;
                Mix_Volume(int(channel), MIX_MAX_VOLUME);
                if (AudioClip* clip = waiting_[channel].clip)
                    Start(int(channel), *clip, waiting_[channel].volume, true);
            }
        }
        waiting_.assign(waiting_.size(), Waiting{});
        onOpeningThread_ = false;
    }
    SDL_TLSCleanup();  // SDL keeps its error text per thread: this one ends here
}

SdlAudio::~SdlAudio() {
    if (opening_.joinable()) opening_.join();
    {
        std::unique_lock lock(mutex_);
        WriteNews(lock);
    }
    alive_.reset();  // chunks of this device left in clips are freed by the clips
    if (device_ != Device::Open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::HasDevice() {
    if (opening_.joinable()) opening_.join();
    std::unique_lock lock(mutex_);
    WriteNews(lock);
    return device_ == Device::Open;
}

void SdlAudio::Say(std::string line) {
    if (onOpeningThread_)
        news_.push_back(std::move(line));
    else
        Log::Write(line);
}

void SdlAudio::WriteNews(std::unique_lock<std::mutex>& lock) {
    if (news_.empty()) return;
    std::vector<std::string> lines = std::move(news_);
    news_.clear();
    lock.unlock();
    for (const std::string& line : lines) Log::Write(line);
    lock.lock();
}

// ---- channels ---------------------------------------------------------------------------

bool SdlAudio::IsOpen(int channel) const {
    return channel >= 0 && std::size_t(channel) < inUse_.size() && inUse_[std::size_t(channel)];
}

int SdlAudio::OpenChannel() {
    std::unique_lock lock(mutex_);
    WriteNews(lock);
    const bool open = device_ == Device::Open;
    auto freeSlot = std::find(inUse_.begin(), inUse_.end(), false);
    int channel = int(freeSlot - inUse_.begin());
    if (freeSlot == inUse_.end()) {
        inUse_.push_back(true);
        waiting_.emplace_back();
        // The mixer's channels grow with the sources; their number only ever rises.
        int allocated = open ? Mix_AllocateChannels(-1) : 0;
        if (open && allocated < int(inUse_.size())) {
            Mix_AllocateChannels(std::max({int(inUse_.size()), 8, 2 * allocated}));
        }
    } else {
        *freeSlot = true;
    }
    if (open) Mix_Volume(channel, MIX_MAX_VOLUME);
    return channel;
}

void SdlAudio::CloseChannel(int channel) {
    std::unique_lock lock(mutex_);
    WriteNews(lock);
    BB_GUARD(IsOpen(channel), "CloseChannel: channel " + std::to_string(channel) +
                                  " is not open; close only what OpenChannel returned, once");
    if (device_ == Device::Open) Mix_HaltChannel(channel);
    inUse_[std::size_t(channel)] = false;
    waiting_[std::size_t(channel)] = {};
}

// ---- playing ----------------------------------------------------------------------------

void SdlAudio::Start(int channel, AudioClip& clip, float volume, bool loop) {
    clip.WaitReady();  // a sound source starts a clip once it is ready; others wait here
    Chunk* chunk = Load(clip);
    if (!chunk) return;
    Mix_Volume(channel, ToMixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0) < 0) {
        Say("audio clip \"" + clip.name + "\": cannot play (" + Mix_GetError() + ")");
    }
}

void SdlAudio::Play(int channel, AudioClip& clip, float volume, bool loop) {
    std::unique_lock lock(mutex_);
    WriteNews(lock);
    BB_GUARD(IsOpen(channel), "Play: channel " + std::to_string(channel) +
                                  " is not open; play on a channel from OpenChannel");
    if (device_ == Device::Opening) {
        // A short sound would come too late; a loop (music) starts once the device is open.
        waiting_[std::size_t(channel)] = loop ? Waiting{&clip, volume} : Waiting{};
        return;
    }
    if (device_ == Device::Open) Start(channel, clip, volume, loop);
}

void SdlAudio::Stop(int channel) {
    std::unique_lock lock(mutex_);
    WriteNews(lock);
    BB_GUARD(IsOpen(channel), "Stop: channel " + std::to_string(channel) + " is not open");
    waiting_[std::size_t(channel)] = {};
    if (device_ == Device::Open) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int channel) {
    std::unique_lock lock(mutex_);
    WriteNews(lock);
    if (device_ != Device::Open || !IsOpen(channel)) return false;
    return Mix_Playing(channel) != 0;
}

void SdlAudio::SetVolume(int channel, float volume) {
    std::unique_lock lock(mutex_);
    WriteNews(lock);
    BB_GUARD(IsOpen(channel), "SetVolume: channel " + std::to_string(channel) + " is not open");
    waiting_[std::size_t(channel)].volume = volume;
    if (device_ == Device::Open) Mix_Volume(channel, ToMixerVolume(volume));
}

}  // namespace Engine
