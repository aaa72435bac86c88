/*
 * Turns a text tune into 16-bit samples in two passes. Read parses the tokens into notes with a
 * start and a length in samples; Render then computes a wave and an envelope for those notes.
 * Check runs the first pass alone, so its problems match Render's, and Fill hands Render's samples
 * to a clip. A token that cannot be read adds a problem line and takes no time in the tune.
 */
#include "engine/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Utf8.h"

namespace Engine {

namespace {

bool ReadNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    // The whole text must be used up, so "12x" fails, and so do "inf" and "nan".
    return end == copy.c_str() + copy.size() && std::isfinite(out);
}

double Wave(SynthVoice voice, double phase) {  // phase in turns
    double p = phase - std::floor(phase);
    // Rises from -1 at p = 0 to 1 at p = 0.5 and falls back to -1, so both halves meet without a
    // jump.
    if (voice == SynthVoice::Triangle) return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    return std::sin(2 * std::numbers::pi * p);
}

}  // namespace

double Synth::Frequency(std::string_view note) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) return 0;
    // Clearing this bit makes an ASCII letter upper case ('c' 0x63 becomes 'C' 0x43); whatever
    // else comes out is sorted out by the range check.
    char letter = char(note[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (note[i] == '#')
        ++semitone, ++i;
    else if (note[i] == 'b')
        --semitone, ++i;
    // Exactly one character, the octave, must be left. The size is tested first, so "C#" is
    // refused before a read past its end.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0;
    int octave = note[i] - '0';
    // Semitones from A4, which is 9 above C4: C5 gives 12 + 0 - 9 = 3, about 523.25 Hz. A flat on
    // C goes to -1 and so lands on the B of the octave below.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

namespace {

// One sounding note of a read tune, placed on the sample grid.
struct ScoreNote {
    double frequency;
    std::size_t first, count;
    SynthVoice voice;
    float volume;
};

// A tune read into its notes (rests leave gaps) and its length in samples.
struct Score {
    std::vector<ScoreNote> notes;
    std::size_t length = 0;
    std::vector<std::string> problems;
};

Score Read(std::string_view tune, const SynthSettings& settings, int rate) {
    Score score;
    SynthSettings now = settings;
    double seconds = 0;  // from the tune's start: notes meet at exact sample boundaries
    for (const std::string& token : Utf8::Split(tune, " ")) {
        std::string_view t = token;
        while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == '\t'))
            t.remove_suffix(1);
        while (!t.empty() && (t.front() == '\n' || t.front() == '\r' || t.front() == '\t'))
            t.remove_prefix(1);
        if (t.empty()) continue;
        auto problem = [&](std::string why) {
            score.problems.push_back("\"" + std::string(t) + "\": " + why);
        };

        if (std::size_t eq = t.find('='); eq != std::string_view::npos) {
            std::string_view key = t.substr(0, eq), value = t.substr(eq + 1);
            double number = 0;
            if (key == "tempo" && ReadNumber(value, number) && number > 0)
                now.tempo = float(number);
            else if (key == "volume" && ReadNumber(value, number) && number >= 0 && number <= 1)
                now.volume = float(number);
            else if (key == "voice" && value == "sine")
                now.voice = SynthVoice::Sine;
            else if (key == "voice" && value == "triangle")
                now.voice = SynthVoice::Triangle;
            else
                problem(
                    "not a setting (tempo=N above 0, volume=0..1, voice=sine or voice=triangle)");
            continue;
        }

        std::size_t slash = t.find('/');
        if (slash == std::string_view::npos) {
            problem("a note is NOTE/LENGTH, such as C5/8 or r/4");
            continue;
        }
        std::string_view name = t.substr(0, slash), length = t.substr(slash + 1);
        bool dotted = !length.empty() && length.back() == '.';
        if (dotted) length.remove_suffix(1);
        double denominator = 0;
        // The list of allowed values also keeps zero out of the division further down.
        bool lengthOk = ReadNumber(length, denominator) &&
                        (denominator == 1 || denominator == 2 || denominator == 4 ||
                         denominator == 8 || denominator == 16 || denominator == 32);
        bool rest = name == "r" || name == "R";
        double frequency = rest ? 0 : Synth::Frequency(name);
        if (!lengthOk) {
            problem("the length after / is 1, 2, 4, 8, 16 or 32, with an optional dot");
            continue;
        }
        if (!rest && frequency <= 0) {
            problem(
                "not a note: a letter A-G, optional # or b, and an octave 0-8 (or r for a rest)");
            continue;
        }

        // A beat is a quarter note: at tempo 120, C5/8 is 0.5 beats or 0.25 seconds, which is
        // 11025 samples at 44100 Hz.
        double noteBeats = 4.0 / denominator * (dotted ? 1.5 : 1.0);
        double noteSeconds = noteBeats * 60.0 / now.tempo;
        // The running time is rounded, not the single length, so rounding errors do not add up and
        // a note starts on the sample where the one before it ended.
        auto first = std::size_t(std::llround(seconds * rate));
        seconds += noteSeconds;
        auto last = std::size_t(std::llround(seconds * rate));
        // Set for rests too, so a rest at the end of a tune still counts in its length.
        score.length = last;
        if (!rest && last > first)
            score.notes.push_back({frequency, first, last - first, now.voice, now.volume});
    }
    return score;
}

}  // namespace

SynthResult Synth::Render(std::string_view tune, const SynthSettings& settings) {
    const int rate = settings.sampleRate > 0 ? settings.sampleRate : kSampleRate;
    Score score = Read(tune, settings, rate);
    SynthResult result;
    result.problems = std::move(score.problems);
    // Sized once: a long tune holds exactly its samples, with no spare capacity.
    result.samples.assign(score.length, 0);
    for (const ScoreNote& note : score.notes) {
        const std::size_t count = note.count;
        // At 44100 Hz these are 441 and 2205 samples. The caps keep the two ramps from overlapping
        // in a short note: 1000 samples get 250 and 500.
        double attack = std::min(0.010 * rate, count / 4.0);
        double release = std::min(0.050 * rate, count / 2.0);
        for (std::size_t i = 0; i < count; ++i) {
            double envelope = 1;
            if (i < attack) envelope = i / attack;
            double left = double(count - i);
            if (left < release) envelope = std::min(envelope, left / release);
            // Frequency times seconds is the phase in turns; it starts from 0 again with the note,
            // where the envelope is 0 as well.
            double v = Wave(note.voice, note.frequency * double(i) / rate) * envelope * note.volume;
            // Notes do not overlap, so a sample is assigned, not mixed. The clamp comes before the
            // scaling because the volume in the settings is not checked, and a larger product
            // would not fit 16 bits.
            result.samples[note.first + i] =
                std::int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        }
    }
    return result;
}

std::vector<std::string> Synth::Check(std::string_view tune, const SynthSettings& settings) {
    return Read(tune, settings, settings.sampleRate > 0 ? settings.sampleRate : kSampleRate)
        .problems;
}

std::vector<std::string> Synth::Fill(AudioClip& clip, std::string_view tune,
                                     const SynthSettings& settings) {
    SynthResult r = Render(tune, settings);
    clip.samples = std::move(r.samples);
    // Must follow the same fallback as Render, or the clip would play at the wrong pitch.
    clip.sampleRate = settings.sampleRate > 0 ? settings.sampleRate : kSampleRate;
    return r.problems;
}

}  // namespace Engine
