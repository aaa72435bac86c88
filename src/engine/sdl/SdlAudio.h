#pragma once
// The sound table on SDL_mixer: one mixer channel for each open audio source. The sound
// device opens on a thread of its own, so the first frame does not wait for it; until it
// is open nothing sounds, and a looping sound played meanwhile starts once it is. Without
// a sound device everything is silent and nothing plays (logged once).

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Backend.h"

namespace Engine {

class SdlAudio final : public AudioBackend {
  public:
    // Starts opening the sound device, mixing mono 16-bit at AudioClip::kPlayRate.
    SdlAudio();
    ~SdlAudio() override;  // waits for the opening to end
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Waits for the opening to end; true when there is a device.
    bool HasDevice();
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
    enum class Device { Opening, Open, None };
    // What a channel was told to loop before the device was open.
    struct Waiting {
        AudioClip* clip = nullptr;
        float volume = 1;
    };

    void OpenDevice();  // on the opening thread
    // Writes what the opening thread had to say; on the caller's (main) thread.
    void WriteNews(std::unique_lock<std::mutex>& lock);
    bool IsOpen(int channel) const;
    void Start(int channel, AudioClip& clip, float volume, bool loop);
    // The decoded sound of `clip` for this device, loading it on first use; null when
    // it cannot be loaded (logged once per clip).
    Chunk* Load(AudioClip& clip);
    void Say(std::string line);  // logs now on the main thread, later from the opening one

    mutable std::mutex mutex_;  // everything below, and every call into the mixer
    Device device_ = Device::Opening;
    std::thread opening_;
    bool onOpeningThread_ = false;
    std::vector<std::string> news_;  // lines for the log, said while opening
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    std::vector<bool> inUse_;       // by channel number
    std::vector<Waiting> waiting_;  // by channel number: loops to start once open
};

}  // namespace Engine
