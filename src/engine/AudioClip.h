#pragma once
// A sound of the content: an OGG or WAV file, or samples synthesised from a
// small note description. The audio backend decodes and plays it.
//
// A synthesised clip may be made on a thread of its own (MakeInBackground): until
// Ready(), its samples are being written and only WaitReady() makes them readable.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace Engine {

class AudioClip : public Asset {
  public:
    static constexpr std::string_view kTypeName = "AudioClip";
    // The rate the sound table mixes at (mono 16-bit): a synthesised clip at this rate
    // plays from its own samples, one at any other rate is converted on its first play.
    static constexpr int kPlayRate = 22050;

    explicit AudioClip(std::string name = {}) : Asset(std::move(name)) {}
    ~AudioClip() override;  // waits for a background job that is still writing

    std::string file;  // path of an OGG or WAV file; empty for synthesised clips
    // Synthesised clips: mono 16-bit samples at `sampleRate`. They stay as they are once
    // played: the backend may play straight from them.
    std::vector<std::int16_t> samples;
    int sampleRate = 44100;

    // Backend-owned decoded sound, created on first play. Declared after `samples`, so it
    // goes (and stops its playing) before they do.
    std::shared_ptr<void> chunk;

    // Runs `make` (which fills `samples` and `sampleRate`) on a thread of its own; when
    // no thread can be started it runs here and now. One job per clip.
    void MakeInBackground(std::function<void(AudioClip&)> make);
    // True unless a background job is still writing the samples.
    bool Ready() const;
    // Waits until Ready(); the samples may be read after it.
    void WaitReady() const;

  private:
    std::future<void> making_;
};

}  // namespace Engine
