#pragma once
// An audio backend without a device that mixes what plays into memory, as a sound card
// would hear it: headless runs and tests install it to hear the game. Time moves only
// when Advance is called (once a frame, with the frame time). Sounds made of samples
// (synthesised clips, speech) are mixed at AudioClip::kPlayRate; a clip from a file is
// not decoded here: it plays silent, a looping one until stopped, another for no time.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace Engine {

class CaptureAudio final : public AudioBackend {
  public:
    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) override;
    void SetVolume(int channel, float volume) override;

    // Mixes `seconds` of every playing channel onto the end of Output().
    void Advance(float seconds);
    // Everything heard so far: mono 16-bit at AudioClip::kPlayRate.
    const std::vector<std::int16_t>& Output() const { return output_; }
    // The volume of `channel` as last set (0 when it is not open).
    float Volume(int channel) const;
    // Names of the clips played, in order (a clip played twice is named twice).
    const std::vector<std::string>& Played() const { return played_; }

  private:
    struct Channel {
        bool open = false;
        const AudioClip* clip = nullptr;
        std::size_t position = 0;  // in samples of the clip
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };
    std::vector<Channel> channels_;
    std::vector<std::int16_t> output_;
    std::vector<std::string> played_;
    double carry_ = 0;  // the part of a sample Advance could not mix yet
};

}  // namespace Engine
