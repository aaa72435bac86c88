#pragma once
// A small note synthesiser for sounds written as text instead of files.
//
// A tune is a list of notes separated by spaces:
//
//     C5/8 E5/8 G5/4 r/8 C6/2.
//
//   NOTE/LENGTH   NOTE is a letter A-G, an optional # (sharp) or b (flat) and an
//                 octave 0-8 (C4 is middle C, A4 is 440 Hz); `r` is a rest.
//                 LENGTH is 1 (whole), 2 (half), 4 (quarter), 8, 16 or 32; a
//                 trailing `.` makes the note half as long again.
//   tempo=N       quarter notes per minute from here on (default: the settings)
//   voice=sine    or voice=triangle, from here on
//   volume=V      0 to 1, from here on
//
// Each note starts softly (10 ms) and fades out over its last 50 ms (at most half
// its length), so notes never click; a rest is exact silence. The result is mono
// 16-bit samples at the settings' rate (44100 Hz unless told), the length of the
// tune to the sample.
//
// Reading a tune (Check) is quick; rendering it is the slow part, so a loader can
// report a tune's problems at once and render it later, off the main thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"

namespace Engine {

enum class SynthVoice { Sine, Triangle };

struct SynthSettings {
    float tempo = 120;  // quarter notes per minute
    SynthVoice voice = SynthVoice::Sine;
    float volume = 0.8f;  // 0 to 1
    int sampleRate = 44100;
};

struct SynthResult {
    std::vector<std::int16_t> samples;
    std::vector<std::string> problems;  // one line per token that could not be read; it is skipped
};

class Synth {
  public:
    static constexpr int kSampleRate = 44100;  // the default rate

    // Renders `tune` with `settings`.
    static SynthResult Render(std::string_view tune, const SynthSettings& settings = {});
    // The problems of `tune`, without rendering it (the same lines Render gives).
    static std::vector<std::string> Check(std::string_view tune,
                                          const SynthSettings& settings = {});
    // Renders into `clip` (its samples and sample rate); returns the problems.
    static std::vector<std::string> Fill(AudioClip& clip, std::string_view tune,
                                         const SynthSettings& settings = {});
    // The frequency of a note name such as "A4" or "C#5"; 0 when it is not one.
    static double Frequency(std::string_view note);
};

}  // namespace Engine
