#pragma once
// ReadAloud: speaks the story's lines in Mandarin (the single instance of its type).
//
// Speak(text) makes the line's speech on a thread of its own (SpeechVoice) and plays it on
// `voiceSource` as soon as it is ready, so no frame waits for it; a new line, Stop() or a
// switch-off cuts the one before short. While the voice speaks, the music (MusicCtrl's
// background source) ducks to `musicDuck` of its volume and comes back after.
//
// A line that says nothing (only punctuation) is skipped; a long one is clipped (see
// SpeakableText). Without the speech library everything stays silent and one log line
// says so, the first time a line was to be spoken. Without a sound card (headless) only
// the first line is made, to learn whether the library is there.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "audio/SpeechVoice.h"
#include "core/SingleTon.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"

class ReadAloud : public Utility::SingleTon<ReadAloud> {
    BB_COMPONENT(ReadAloud)
  public:
    Engine::Ref<Engine::AudioSource> voiceSource;  // where the voice plays (scene data)
    bool enabled = true;                           // the parents' read-aloud switch
    float volume = 1;                              // the voice's volume, 0 to 1
    float musicDuck = 0.3f;                        // the music's share while the voice speaks
    int wordsPerMinute = 150;

    // Speaks `text` (a line as the dialog box shows it, tags and marks allowed), cutting
    // off what was being said. Nothing when switched off or when there is nothing to say.
    void Speak(const std::string& text);
    // Stops the voice (and a line still being made).
    void Stop();
    // A line is being made or spoken.
    bool IsSpeaking() const;
    // What the voice was last asked to say, as said (empty when it was skipped).
    const std::string& LastSpoken() const { return lastSpoken_; }
    // Speech comes from `voice` from now on (a test's voice without its library). What
    // was being said stops, and every line still being made by the old voice is waited
    // for, so the old voice may go once this returns.
    void UseVoice(Audio::SpeechVoice* voice);

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Duck(bool speaking);

    Audio::SpeechVoice* voice_ = &Audio::SpeechVoice::Shared();
    std::unique_ptr<Engine::AudioClip> clip_;                  // the line now
    std::vector<std::unique_ptr<Engine::AudioClip>> retired_;  // cut short, still being made
    std::shared_ptr<std::atomic<unsigned>> generation_ = std::make_shared<std::atomic<unsigned>>(0);
    std::string lastSpoken_;
    bool problemSaid_ = false;
    bool playing_ = false;  // the clip was handed to the source
    unsigned lines_ = 0;
};
