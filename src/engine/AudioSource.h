#pragma once
// A sound player on an object: plays `clip` through the audio backend on a channel
// of its own. Without an audio backend (tests, --headless) it stays silent and
// IsPlaying() is false. Becoming inactive stops it; with playOnEnable it starts
// each time it becomes active. Changes of `volume` reach the sound every frame.
// A clip still being synthesised when played starts in the first frame it is ready
// (and counts as playing meanwhile).

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Fresh.h"

namespace Engine {

class AudioSource : public Component {
    BB_COMPONENT(AudioSource)
  public:
    AudioClip* clip = nullptr;
    float volume = 1;  // 0 to 1
    // A second factor on the volume (0 to 1) for whoever lowers the sound for a while
    // (the music ducks under the read-aloud voice), leaving `volume` to its own fades.
    float gain = 1;
    bool loop = false;
    bool playOnEnable = false;

    // Plays the clip from its start (again, when it is playing).
    void Play();
    void Stop();
    bool IsPlaying() const;

  protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Channel {
        int id = -1;
        float volume = -1;     // the volume the backend has
        bool waiting = false;  // played while its clip was not ready: starts when it is
    };
    Fresh<Channel> channel_;
};

}  // namespace Engine
