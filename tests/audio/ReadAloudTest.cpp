// Read-aloud: what a line sounds like to the synthesiser, real Mandarin speech from
// libespeak-ng, and the game speaking a line headless into a capturing sound card while
// the music ducks; without the library the game stays silent and says so once.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "audio/MusicCtrl.h"
#include "audio/ReadAloud.h"
#include "audio/SpeechVoice.h"
#include "engine/Backend.h"
#include "engine/CaptureAudio.h"
#include "engine/Utf8.h"
#include "support/TestWorld.h"

namespace {

// Tests speech at three levels: the text filter alone, the synthesiser alone, and the game's
// speaking component run frame by frame into a capturing card. Rms, the root mean square of a span
// of samples, tells voice from silence. The world tests share a fixture that installs its card as
// the platform's audio and steps world and card together, so Frames must run for a line to be
// heard. Tests that need the real library skip themselves when it is not available.
double Rms(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    // The default end means "up to the last sample". Clamping it first lets the next check turn an
    // empty or backward span into 0 instead of a division by zero.
    to = std::min(to, s.size());
    if (from >= to) return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    // For the samples 3 and 4 the sum is 25, the mean 12.5 and the result about 3.5.
    return std::sqrt(sum / double(to - from));
}

TEST(SpeakableText, TakesOutWhatIsNotSaidAndSkipsWhatSaysNothing) {
    struct Case {
        const char* line;
        const char* said;
    } cases[] = {
        {"早上好，<color=#1565C0>小</color><color=#1565C0>熊</color>！", "早上好，小熊！"},
        {"我们去问问[护士姐姐]吧！", "我们去问问护士姐姐吧！"},
        {"【痛痛虫】跑啦🐛✨", "痛痛虫跑啦"},
        {"……！？。", ""},
        {"  ——  ", ""},
        {"", ""},
        {"乐乐😀你好", "乐乐你好"},
    };
    for (const Case& c : cases) EXPECT_EQ(Audio::SpeakableText(c.line), c.said) << c.line;
}

TEST(SpeakableText, ClipsAVeryLongLineAtAPause) {
    std::string line;
    for (int i = 0; i < 50; ++i) line += "小熊很勇敢，";  // 300 characters
    // These 200 letters hold no pause, so a cut among them would not end in a comma.
    line += std::string(200, 'a');
    const std::string said = Audio::SpeakableText(line);
    const std::size_t length = Engine::Utf8::Length(said);
    EXPECT_LE(length, Audio::kDefaultMaxSpoken);
    // The lower bound catches a clip that throws away far more than it has to.
    EXPECT_GT(length, Audio::kDefaultMaxSpoken / 2);
    EXPECT_TRUE(said.ends_with("，")) << "cut after a pause, not inside a word";
}

TEST(SpeechVoice, SpeaksMandarinThatSoundsLikeSpeech) {
    Audio::SpeechVoice& voice = Audio::SpeechVoice::Shared();
    if (!voice.Available()) GTEST_SKIP() << voice.Problem();
    const Audio::SpeechVoice::Result short1 = voice.Synthesize("你好");
    const Audio::SpeechVoice::Result longer =
        voice.Synthesize("早上好，小朋友。我们一起去看医生吧。");
    // Fatal on failure, because the rate is the divisor on the next line.
    ASSERT_GT(longer.sampleRate, 0);
    const double seconds = double(longer.samples.size()) / longer.sampleRate;
    // Seventeen syllables and two pauses: a few seconds of voice, not a click, not minutes.
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 10.0);
    EXPECT_GT(Rms(longer.samples), 800) << "speech, not silence";
    // Multiplying the short side keeps this in whole numbers: the greeting must take less than a
    // third of the longer text's samples.
    EXPECT_LT(short1.samples.size() * 3, longer.samples.size()) << "longer text, longer speech";
    // A request cut short stops early.
    int calls = 0;
    // The callback answers false on its first call and true from the second on, so the request
    // gets under way before it is told to stop.
    const auto cut =
        voice.Synthesize("早上好，小朋友。我们一起去看医生吧。", 150, [&] { return ++calls > 1; });
    EXPECT_LT(cut.samples.size(), longer.samples.size());
}

TEST(SpeechVoice, WithoutItsLibraryGivesNothingAndSaysWhy) {
    Audio::SpeechVoice missing("libespeak-ng-not-installed.so.1");
    EXPECT_FALSE(missing.Available());
    EXPECT_TRUE(missing.Synthesize("你好").samples.empty());
    // The library name spells this with hyphens, so only the wording of the message can match the
    // phrase with a space.
    EXPECT_NE(missing.Problem().find("not installed"), std::string::npos) << missing.Problem();
}

// The game's own pack, headless, with a sound card that keeps what it hears.
struct ReadAloudWorld : ::testing::Test {
    // Members are built in the order written, so the world must stay above the two Instance()
    // calls that look for its components.
    TestWorld world{"content"};
    Engine::CaptureAudio card;
    ReadAloud* voice = ReadAloud::Instance();
    MusicCtrl* music = MusicCtrl::Instance();

    void SetUp() override {
        ASSERT_NE(voice, nullptr);
        ASSERT_NE(music, nullptr);
        // Passing the current renderer back in changes only the sound card.
        Engine::Platform::Install(Engine::Platform::Renderer(), &card);
    }
    // The card is a member of the fixture, so it is uninstalled here, before it is destroyed.
    void TearDown() override { Engine::Platform::Install(Engine::Platform::Renderer(), nullptr); }
    // The card advances by one frame's time after each world frame, which keeps recorded sound in
    // step with game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame();
            card.Advance(TestClock::kFrameTime);
        }
    }
};

TEST_F(ReadAloudWorld, ALineIsHeardAsSpeechWhileTheMusicDucks) {
    if (!Audio::SpeechVoice::Shared().Available()) GTEST_SKIP();
    Frames(2);
    // Marks where the output stood before the line, so that earlier sound is not taken for the
    // voice.
    const std::size_t before = card.Output().size();
    voice->Speak("早上好，[小熊]！我是护士姐姐。");
    EXPECT_TRUE(voice->IsSpeaking());
    Frames(40);
    EXPECT_LT(music->bgmSource->gain, 0.5f) << "the music ducks under the voice";
    // The speech is made on another thread: however slow the machine, wait it out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (voice->IsSpeaking() && std::chrono::steady_clock::now() < deadline) Frames(1);
    EXPECT_FALSE(voice->IsSpeaking());
    Frames(60);  // the music takes half a second to come back
    const std::vector<std::int16_t>& heard = card.Output();
    // The voice's first sound and its last, in the output.
    std::size_t first = heard.size(), last = 0;
    for (std::size_t i = before; i < heard.size(); ++i)
        if (std::abs(heard[i]) > 1000) {
            first = std::min(first, i);
            last = i;
        }
    // If no sample passed the threshold, first is still the output's size and last is still 0, so
    // this fails instead of measuring nonsense.
    ASSERT_LT(first, last) << "the line was heard";
    // The distance between two sample indices over the play rate is the time in seconds: a gap of
    // three times kPlayRate is 3 seconds.
    const double seconds = double(last - first) / Engine::AudioClip::kPlayRate;
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 6.0);
    EXPECT_GT(Rms(heard, first, last), 500);
    EXPECT_FLOAT_EQ(music->bgmSource->gain, 1.0f) << "the music comes back";
}

TEST_F(ReadAloudWorld, ANewLineOrStopCutsTheVoiceShort) {
    if (!Audio::SpeechVoice::Shared().Available()) GTEST_SKIP();
    voice->Speak("早上好，小朋友。我们一起去看医生吧。");
    Frames(30);
    voice->Stop();
    Frames(2);
    EXPECT_FALSE(voice->IsSpeaking());
    const std::size_t stopped = card.Output().size();
    Frames(60);
    // Measures only what was recorded after the mark. Other sound from the card would fail this
    // too.
    EXPECT_LT(Rms(card.Output(), stopped), 1.0) << "silence after the stop";
}

TEST_F(ReadAloudWorld, WithoutTheLibraryTheGameIsSilentAndSaysSoOnce) {
    Audio::SpeechVoice missing("libespeak-ng-not-installed.so.1");
    voice->UseVoice(&missing);
    Engine::LogCapture log;
    for (const char* line : {"你好", "小熊你好", "再见"}) {
        voice->Speak(line);
        Frames(20);
    }
    auto said = [&] {
        int n = 0;
        // The comparison adds 1 for a log line with the phrase and 0 for one without.
        for (const std::string& l : log.lines) n += l.find("not installed") != std::string::npos;
        return n;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (said() == 0 && std::chrono::steady_clock::now() < deadline) Frames(1);
    // The wait above ends at the first report, so these extra frames give a second one time to
    // show up.
    Frames(20);
    EXPECT_EQ(said(), 1);
    EXPECT_LT(Rms(card.Output()), 1.0);
    voice->UseVoice(nullptr);  // back to the game's voice, before `missing` goes
}

TEST_F(ReadAloudWorld, ALineOfPunctuationIsSkippedAndSwitchedOffSaysNothing) {
    Engine::LogCapture log;
    voice->Speak("……！！");
    EXPECT_FALSE(voice->IsSpeaking());
    EXPECT_TRUE(log.Contains("nothing to say"));
    // The next line can be spoken, unlike the punctuation, so only the switch accounts for the
    // silence.
    voice->enabled = false;
    voice->Speak("你好");
    EXPECT_FALSE(voice->IsSpeaking());
    // Covers both calls: neither the skipped line nor the one spoken while switched off is
    // remembered.
    EXPECT_TRUE(voice->LastSpoken().empty());
}

}  // namespace
