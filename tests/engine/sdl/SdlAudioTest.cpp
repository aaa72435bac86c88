// Sound through SDL_mixer under the dummy audio driver, and silence without a device.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Synth.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlPlatform.h"

using namespace Engine;

namespace {

// A synthesised clip: a 440 Hz tone.
struct Tone : AudioClip {
    explicit Tone(float seconds) : AudioClip("tone") {
        sampleRate = 22050;
        int n = int(seconds * sampleRate);
        for (int i = 0; i < n; ++i) {
            samples.push_back(std::int16_t(8000 * std::sin(i * 2 * 3.14159265 * 440 / 22050)));
        }
    }
};

// Waits (up to a generous limit) for the channel to fall silent by itself.
bool FallsSilent(AudioBackend& audio, int channel) {
    for (int i = 0; i < 300 && audio.IsPlaying(channel); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !audio.IsPlaying(channel);
}

class SdlSound : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        platform = SdlPlatform::Create({.headless = true}, &error);
        ASSERT_NE(platform, nullptr) << error;
        if (!platform->HasSound()) GTEST_SKIP() << "the dummy audio driver did not open";
    }
    LogCapture log;
    std::unique_ptr<SdlPlatform> platform;
};

}  // namespace

TEST_F(SdlSound, SynthesisedClipPlaysStopsAndEnds) {
    AudioBackend& audio = platform->Audio();
    int a = audio.OpenChannel(), b = audio.OpenChannel();
    ASSERT_GE(a, 0);
    ASSERT_NE(a, b);
    Tone longTone(5), shortTone(0.05f);

    audio.Play(a, longTone, 0.5f, false);
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_FALSE(audio.IsPlaying(b));
    ASSERT_NE(longTone.chunk, nullptr);
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));

    audio.Play(b, shortTone, 1, false);
    EXPECT_TRUE(audio.IsPlaying(b));
    EXPECT_TRUE(FallsSilent(audio, b));

    audio.Play(b, shortTone, 1, true);  // looping outlasts the clip
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.CloseChannel(b);
    EXPECT_FALSE(audio.IsPlaying(b));
    EXPECT_EQ(audio.OpenChannel(), b);  // a closed channel is handed out again
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(SdlSound, ManySourcesGetChannelsOfTheirOwn) {
    AudioBackend& audio = platform->Audio();
    Tone tone(5);
    std::vector<int> channels;
    for (int i = 0; i < 40; ++i) channels.push_back(audio.OpenChannel());
    for (int c : channels) audio.Play(c, tone, 0.2f, false);
    for (int c : channels) EXPECT_TRUE(audio.IsPlaying(c)) << "channel " << c;
    audio.Stop(channels[3]);
    EXPECT_FALSE(audio.IsPlaying(channels[3]));
    EXPECT_TRUE(audio.IsPlaying(channels[4]));
}

TEST_F(SdlSound, ClipThatCannotLoadStaysSilentAndLogsOnce) {
    AudioBackend& audio = platform->Audio();
    int channel = audio.OpenChannel();
    AudioClip missing("door");
    missing.file = "/nonexistent/bb-door.ogg";
    audio.Play(channel, missing, 1, false);
    audio.Play(channel, missing, 1, false);
    EXPECT_FALSE(audio.IsPlaying(channel));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("bb-door.ogg"), std::string::npos);
    audio.Play(channel + 7, missing, 1, false);  // a channel never opened: a guard line
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(SdlSoundDevice, WithoutADeviceEverythingIsSilent) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "bb-no-such-driver", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    {
        LogCapture log;
        SdlAudio audio;
        EXPECT_FALSE(audio.HasDevice());
        EXPECT_EQ(log.lines.size(), 1u);
        int channel = audio.OpenChannel();
        EXPECT_GE(channel, 0);  // sources still get a channel, which never plays
        Tone tone(1);
        audio.Play(channel, tone, 1, true);
        EXPECT_FALSE(audio.IsPlaying(channel));
        audio.Stop(channel);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    SDL_Quit();
    if (old)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

namespace {

// Everything the mixer sends to the device (mono 16-bit at the mixer's rate), while it lives.
struct MixerTap {
    std::mutex mutex;
    std::vector<std::int16_t> heard;
    MixerTap() { Mix_SetPostMix(&MixerTap::Hear, this); }
    ~MixerTap() { Mix_SetPostMix(nullptr, nullptr); }
    static void Hear(void* self, Uint8* stream, int len) {
        auto* tap = static_cast<MixerTap*>(self);
        std::lock_guard lock(tap->mutex);
        auto* s = reinterpret_cast<const std::int16_t*>(stream);
        tap->heard.insert(tap->heard.end(), s, s + std::size_t(len) / sizeof(std::int16_t));
    }
    // The sound heard from its first sample that is not silence on.
    std::vector<std::int16_t> FromFirstSound() {
        std::lock_guard lock(mutex);
        auto first = std::find_if(heard.begin(), heard.end(), [](std::int16_t v) { return v; });
        return {first, heard.end()};
    }
};

}  // namespace

// The mixer plays a synthesised clip from the clip's own samples: no converted copy.
TEST_F(SdlSound, ClipAtTheMixersRatePlaysFromItsOwnSamples) {
    AudioBackend& audio = platform->Audio();
    auto& table = static_cast<SdlAudio&>(audio);
    int channel = audio.OpenChannel();
    AudioClip tune("钟声");
    Synth::Fill(tune, "C6/4 G5/4", {.sampleRate = AudioClip::kPlayRate});
    audio.Play(channel, tune, 1, false);
    EXPECT_TRUE(audio.IsPlaying(channel));
    EXPECT_EQ(table.BytesHeld(tune), 0u);

    Tone slow(2);  // 22050 Hz already; one at 8000 Hz is converted once, to the mixer's rate
    slow.sampleRate = 8000;
    audio.Play(channel, slow, 1, false);
    double seconds = double(slow.samples.size()) / 8000;
    EXPECT_NEAR(double(table.BytesHeld(slow)), seconds * AudioClip::kPlayRate * 2, 64);
}

// A tune synthesised in the background reaches the device sample for sample as synthesised.
TEST_F(SdlSound, BackgroundTuneIsHeardExactlyAsSynthesised) {
    AudioBackend& audio = platform->Audio();
    int channel = audio.OpenChannel();
    const SynthSettings settings{.voice = SynthVoice::Triangle, .sampleRate = AudioClip::kPlayRate};
    AudioClip tune("胜利");
    tune.MakeInBackground([&](AudioClip& c) { Synth::Fill(c, "C5/16 E5/16 G5/8", settings); });
    MixerTap tap;
    audio.Play(channel, tune, 1, false);  // waits for the tune
    ASSERT_TRUE(FallsSilent(audio, channel));
    std::vector<std::int16_t> made = Synth::Render("C5/16 E5/16 G5/8", settings).samples;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the last block reaches the tap
    std::vector<std::int16_t> heard = tap.FromFirstSound();
    auto first = std::find_if(made.begin(), made.end(), [](std::int16_t v) { return v; });
    std::vector<std::int16_t> expected(first, made.end());
    ASSERT_GE(heard.size(), expected.size());
    heard.resize(expected.size());
    EXPECT_EQ(heard, expected);
}

// A source told to play a clip that is still being made plays it once it is ready,
// and counts as playing meanwhile.
TEST_F(SdlSound, SourcePlayedBeforeItsClipIsReadyStartsWhenItIs) {
    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    AudioClip music("宁静悠远的 又名 黄昏中的归乡人");
    music.MakeInBackground([released](AudioClip& c) {
        released.wait();
        Synth::Fill(c, "E4/4 G4/4 C5/4.", {.tempo = 62, .sampleRate = AudioClip::kPlayRate});
    });
    {
        Scene scene;
        auto* source = scene.CreateObject("BGM")->AddComponent<AudioSource>();
        source->clip = &music;
        source->loop = true;
        scene.Step(1.0f / 60);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        scene.Step(1.0f / 60);  // the frame goes on without it
        EXPECT_TRUE(source->IsPlaying());
        go.set_value();
        music.WaitReady();
        scene.Step(1.0f / 60);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_NE(music.chunk, nullptr);  // the mixer has it: it sounds
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());

        // Stopped while waiting: it does not start later.
        AudioClip late("钟声");
        std::promise<void> lateGo;
        std::shared_future<void> lateReleased = lateGo.get_future().share();
        late.MakeInBackground([lateReleased](AudioClip& c) {
            lateReleased.wait();
            Synth::Fill(c, "C6/4", {.sampleRate = AudioClip::kPlayRate});
        });
        source->clip = &late;
        source->Play();
        source->Stop();
        lateGo.set_value();
        late.WaitReady();
        scene.Step(1.0f / 60);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(late.chunk, nullptr);
        source->clip = nullptr;
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// The device opens on a thread of its own: a loop played at once, maybe before it is
// open, is playing once it is.
TEST(SdlSoundDevice, LoopPlayedWhileTheDeviceOpensPlaysOnceItIs) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    {
        LogCapture log;
        SdlAudio audio;
        int music = audio.OpenChannel(), click = audio.OpenChannel();
        Tone tone(1);
        audio.Play(music, tone, 0.5f, true);
        audio.SetVolume(music, 0.4f);
        Tone other(1);
        audio.Play(click, other, 1, true);
        audio.Stop(click);  // stopped before the device opened: it stays stopped
        if (audio.HasDevice()) {
            EXPECT_TRUE(audio.IsPlaying(music));
            EXPECT_FALSE(audio.IsPlaying(click));
            EXPECT_EQ(Mix_Volume(music, -1), int(std::lround(0.4f * MIX_MAX_VOLUME)));
        }
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
    SDL_Quit();
    if (old)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}
