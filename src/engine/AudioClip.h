#pragma once
// A sound of the content: an OGG or WAV file, or samples synthesised from a
// small note description. The audio backend decodes and plays it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace Engine {

class AudioClip : public Asset {
public:
    static constexpr std::string_view kTypeName = "AudioClip";
    explicit AudioClip(std::string name = {}) : Asset(std::move(name)) {}

    std::string file;  // path of an OGG or WAV file; empty for synthesised clips
    // Synthesised clips: mono 16-bit samples at `sampleRate`.
    std::vector<std::int16_t> samples;
    int sampleRate = 44100;

    // Backend-owned decoded sound, created on first play.
    std::shared_ptr<void> chunk;
};

}  // namespace Engine
