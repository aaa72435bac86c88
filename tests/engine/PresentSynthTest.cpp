// The note synthesiser: tune lengths, silent rests and the problems it reports.

#include "engine/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Engine;

namespace {

// Renders short tunes from text and checks the samples: their number, loudness, silence and pitch,
// and the problems reported for words that cannot be read. This helper and the next examine a
// stretch of samples that includes its start but not its end. Unless a test sets them otherwise,
// the settings give 120 quarter notes a minute and 44100 samples a second, so the expected counts
// are lengths in seconds times the rate.
bool Silent(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    return std::all_of(s.begin() + long(from), s.begin() + long(to),
                       [](std::int16_t v) { return v == 0; });
}

// The maximum is kept as an int because the absolute value of -32768 does not fit in 16 bits.
int Peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

// One tune with the tempo to start from and the exact sample count expected. A dot adds half the
// note's length: at 120, "A4/4." lasts 0.75 s, or 33075 samples.
struct LengthCase {
    std::string tune;
    float tempo;
    std::size_t samples;
    friend void PrintTo(const LengthCase& c, std::ostream* os) {
        *os << "\"" << c.tune << "\" at " << c.tempo;
    }
};

class PresentSynthLength : public ::testing::TestWithParam<LengthCase> {};

// The first listed tune with several notes lasts 0.25 + 0.25 + 0.5 + 0.25 + 1 = 2.25 s, or 99225
// samples. A tempo written in the tune overrides the setting from that point on, so "tempo=60 A4/4
// tempo=120 A4/4" gives 44100 + 22050 and the 90 has no effect.
TEST_P(PresentSynthLength, LastsAsLongAsItsNotes) {
    const LengthCase& c = GetParam();
    SynthSettings settings;
    settings.tempo = c.tempo;
    SynthResult r = Synth::Render(c.tune, settings);
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(r.samples.size(), c.samples) << c.tune;
}

// At 120 a quarter note is half a second: 22050 samples.
INSTANTIATE_TEST_SUITE_P(Present, PresentSynthLength,
                         ::testing::Values(LengthCase{"C5/4", 120, 22050},
                                           LengthCase{"C5/8 E5/8 G5/4 r/8 C6/2", 120, 99225},
                                           LengthCase{"A4/4.", 120, 33075},
                                           LengthCase{"A4/1", 60, 176400},
                                           LengthCase{"C5/16 C5/16 C5/16", 140, 14175},
                                           LengthCase{"tempo=60 A4/4 tempo=120 A4/4", 90, 66150},
                                           LengthCase{"", 120, 0}));

TEST(PresentSynth, RestsAreSilenceAndNotesAreNot) {
    SynthResult r = Synth::Render("C5/4 r/4 C5/4");
    ASSERT_EQ(r.samples.size(), 66150u);
    // The rest takes up exactly the second half second, with no tail of the first note running
    // into it.
    EXPECT_TRUE(Silent(r.samples, 22050, 44100));
    EXPECT_GT(Peak(r.samples, 0, 22050), 20000);
    EXPECT_GT(Peak(r.samples, 44100, 66150), 20000);
    // Each note starts and ends at rest, so nothing clicks.
    EXPECT_EQ(r.samples[0], 0);
    EXPECT_LT(std::abs(int(r.samples[22049])), 200);
}

TEST(PresentSynth, VolumeAndVoiceShapeTheWave) {
    SynthSettings quiet;
    quiet.volume = 0.25f;
    // A quarter of the 16-bit maximum, with one step of room for rounding.
    EXPECT_LE(Peak(Synth::Render("A4/4", quiet).samples, 0, 22050), 32767 / 4 + 1);
    SynthResult triangle = Synth::Render("voice=triangle A4/4");
    SynthResult sine = Synth::Render("A4/4");
    EXPECT_NE(triangle.samples, sine.samples);
    // A4 is 440 Hz: about 100 samples per period, so the wave crosses zero 2 x 220 times in 0.5 s.
    int crossings = 0;
    // Counts changes of sign between neighbouring samples, with zero on the positive side. The
    // tolerance of 4 leaves room for the start and end of the note.
    for (std::size_t i = 1; i < sine.samples.size(); ++i)
        crossings += (sine.samples[i - 1] < 0) != (sine.samples[i] < 0);
    EXPECT_NEAR(crossings, 440, 4);
}

// C4 lies nine semitones below A4: 440 x 2^(-9/12) is about 261.626. An unknown letter, a missing
// octave and an octave out of range give 0 instead of a frequency.
TEST(PresentSynth, Frequencies) {
    EXPECT_DOUBLE_EQ(Synth::Frequency("A4"), 440);
    EXPECT_DOUBLE_EQ(Synth::Frequency("A5"), 880);
    EXPECT_NEAR(Synth::Frequency("C4"), 261.626, 1e-3);
    EXPECT_NEAR(Synth::Frequency("C#4"), Synth::Frequency("Db4"), 1e-9);
    EXPECT_EQ(Synth::Frequency("H4"), 0);
    EXPECT_EQ(Synth::Frequency("C"), 0);
    EXPECT_EQ(Synth::Frequency("C9"), 0);
}

// Only the two C5/4 notes are rendered, 2 x 22050 samples; the other five words give one problem
// each, in the order of the tune. The unreadable tempo changes nothing, or the last note would
// have another length.
TEST(PresentSynth, ReportsAndSkipsWhatItCannotRead) {
    SynthResult r = Synth::Render("C5/4 X5/4 C5/3 C5 tempo=fast voice=saw C5/4");
    EXPECT_EQ(r.samples.size(), 44100u);
    ASSERT_EQ(r.problems.size(), 5u);
    EXPECT_NE(r.problems[0].find("\"X5/4\""), std::string::npos);
    EXPECT_NE(r.problems[1].find("1, 2, 4, 8, 16 or 32"), std::string::npos);
}

// Filling also sets the clip's sample rate. An eighth is 11025 samples and a half note 44100.
TEST(PresentSynth, FillsAClip) {
    AudioClip clip("胜利");
    auto problems = Synth::Fill(clip, "C5/8 E5/8 G5/8 C6/2");
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.samples.size(), 3 * 11025u + 44100u);
}

}  // namespace

namespace {

// Reading a tune finds the same problems rendering it does, without the samples.
TEST(PresentSynth, CheckReportsWhatRenderReports) {
    // The lists are compared whole, so the wording and order must agree too. The tunes include a
    // readable one and an empty one.
    for (const char* tune : {"C5/4 X5/4 C5/3 C5 tempo=fast voice=saw C5/4", "C5/8 E5/8 G5/4", "",
                             "volume=2 r/4 H2/8 C5/8.."}) {
        EXPECT_EQ(Synth::Check(tune), Synth::Render(tune).problems) << tune;
    }
}

// At another rate the notes keep their lengths in seconds and their pitch.
TEST(PresentSynth, RendersAtTheRateAsked) {
    SynthSettings half;
    half.sampleRate = 22050;
    SynthResult r = Synth::Render("C5/8 E5/8 G5/4 r/8 C6/2", half);
    // 2.25 x 22050 is 49612.5, so the half sample is rounded up.
    EXPECT_EQ(r.samples.size(), 49613u);                // 2.25 s at 22050 Hz, rounded to the sample
    EXPECT_EQ(r.samples.capacity(), r.samples.size());  // no spare room kept with the clip
    SynthResult a4 = Synth::Render("A4/4", half);
    int crossings = 0;
    for (std::size_t i = 1; i < a4.samples.size(); ++i)
        crossings += (a4.samples[i - 1] < 0) != (a4.samples[i] < 0);
    // The count matches the one at full rate, because 220 periods in half a second do not depend
    // on how densely they are sampled.
    EXPECT_NEAR(crossings, 440, 4);
    AudioClip clip;
    Synth::Fill(clip, "C5/4", half);
    // The clip takes its rate from the settings, so the 11025 samples still play for half a
    // second.
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.samples.size(), 11025u);
}

}  // namespace
