// Sound through SDL_mixer under the dummy audio driver, and silence without a device.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlPlatform.h"

using namespace Engine;

namespace {

// A synthesised clip: a 440 Hz tone.
struct Tone : AudioClip {
    explicit Tone(float seconds) : AudioClip("tone") {
        sampleRate = 22050;  // not the device's rate: the clip is converted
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
