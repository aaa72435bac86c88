#include "engine/AudioClip.h"

#include <chrono>
#include <system_error>

#include "engine/Guard.h"
#include "engine/Threads.h"

namespace Engine {

AudioClip::~AudioClip() {
    WaitReady();  // the job writes into this clip
}

void AudioClip::MakeInBackground(std::function<void(AudioClip&)> make) {
    BB_GUARD(!making_.valid(), "MakeInBackground: the clip \"" + name + "\" already has a job");
    if constexpr (!kThreadsAvailable) {
        make(*this);  // a failed std::async would wait for its thread for ever
        return;
    }
    try {
        making_ = std::async(std::launch::async, [this, make = std::move(make)] { make(*this); });
    } catch (const std::system_error&) {
        make(*this);  // no thread to spare: the sound is made before the game goes on
    }
}

bool AudioClip::Ready() const {
    return !making_.valid() ||
           making_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void AudioClip::WaitReady() const {
    if (making_.valid()) making_.wait();
}

}  // namespace Engine
