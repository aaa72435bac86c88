#pragma once
// The sound table on SDL_mixer: one mixer channel for each open audio source. Without
// a sound device everything is silent and nothing plays (logged once, at start).

#include <memory>
#include <vector>

#include "engine/Backend.h"

namespace Engine {

class SdlAudio final : public AudioBackend {
  public:
    // Opens the sound device, mixing mono 16-bit at AudioClip::kPlayRate; silent when
    // there is none.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const { return open_; }
    // The bytes of converted sound this table holds for `clip` besides the clip itself
    // (0 for a clip it plays from the clip's own samples, or has not loaded).
    std::size_t BytesHeld(const AudioClip& clip) const;

    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) override;
    void SetVolume(int channel, float volume) override;

    struct Chunk;  // what a clip's `chunk` holds once played

  private:
    bool IsOpen(int channel) const;
    // The decoded sound of `clip` for this device, loading it on first use; null when
    // it cannot be loaded (logged once per clip).
    Chunk* Load(AudioClip& clip);

    bool open_ = false;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    std::vector<bool> inUse_;  // by channel number
};

}  // namespace Engine
