/*
 * Mixes channels into one growing run of samples. A channel number is an index into channels_:
 * Play fills the slot, and Advance reads it and moves its position on. A slot holds a pointer to
 * the clip, not a copy, so the clip must outlive its playback.
 */
#include "engine/CaptureAudio.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int CaptureAudio::OpenChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].open) {
            channels_[i] = Channel{};
            channels_[i].open = true;
            return static_cast<int>(i);
        }
    channels_.push_back(Channel{});
    channels_.back().open = true;
    return static_cast<int>(channels_.size() - 1);
}

void CaptureAudio::CloseChannel(int channel) {
    // The slot is reset in place, not erased, since erasing would renumber the channels after it.
    // OpenChannel reuses it later.
    if (channel >= 0 && channel < static_cast<int>(channels_.size())) channels_[channel] = {};
}

void CaptureAudio::Play(int channel, AudioClip& clip, float volume, bool loop) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size()) || !channels_[channel].open)
        return;
    // The wait comes before samples is examined below, where an empty list decides whether the
    // channel plays.
    clip.WaitReady();
    Channel& ch = channels_[channel];
    ch.clip = &clip;
    ch.position = 0;
    ch.volume = std::clamp(volume, 0.0f, 1.0f);
    ch.loop = loop;
    // A file is not decoded: only a looping one goes on (silently) until stopped.
    ch.playing = !clip.samples.empty() || loop;
    played_.push_back(clip.name);
}

void CaptureAudio::Stop(int channel) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size()))
        channels_[channel].playing = false;
}

bool CaptureAudio::IsPlaying(int channel) {
    return channel >= 0 && channel < static_cast<int>(channels_.size()) &&
           channels_[channel].playing;
}

void CaptureAudio::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size()))
        channels_[channel].volume = std::clamp(volume, 0.0f, 1.0f);
}

float CaptureAudio::Volume(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels_.size()) || !channels_[channel].open)
        return 0;
    return channels_[channel].volume;
}

void CaptureAudio::Advance(float seconds) {
    if (seconds <= 0) return;
    // Whole samples are mixed and the rest is carried: if 10.6 are due, 10 are mixed, and the next
    // 10.6 make 11.2, so 11.
    const double exact = seconds * AudioClip::kPlayRate + carry_;
    const auto count = static_cast<std::size_t>(std::floor(exact));
    carry_ = exact - static_cast<double>(count);
    std::vector<float> mix(count, 0.0f);
    for (Channel& ch : channels_) {
        if (!ch.playing || !ch.clip) continue;
        const std::vector<std::int16_t>& in = ch.clip->samples;
        if (in.empty()) continue;  // a file: silent
        // Nearest sample at the clip's own rate.
        const double step = static_cast<double>(ch.clip->sampleRate) / AudioClip::kPlayRate;
        for (std::size_t i = 0; i < count; ++i) {
            // A clip at half of kPlayRate has a step of 0.5, so its samples are read as 0, 0, 1,
            // 1.
            auto at = static_cast<std::size_t>(static_cast<double>(ch.position) + i * step);
            if (at >= in.size()) {
                if (!ch.loop) {
                    ch.playing = false;
                    break;
                }
                at %= in.size();
            }
            mix[i] += in[at] * ch.volume;
        }
        ch.position += static_cast<std::size_t>(count * step);
        if (ch.loop && !in.empty()) ch.position %= in.size();
        // A clip that ends exactly with this block stops now, so IsPlaying is already false before
        // the next Advance.
        if (!ch.loop && ch.position >= in.size()) ch.playing = false;
    }
    // Channels are summed as floats and clamped only here, so loud sounds together flatten at the
    // 16-bit limits instead of wrapping round.
    for (float v : mix)
        output_.push_back(static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f)));
}

}  // namespace Engine
