#pragma once
// SpeechVoice: Mandarin speech from libespeak-ng, loaded when first asked for.
//
// The library is opened at run time (dlopen), so the game builds and plays without it:
// when it is missing, or the build had no header for it, every request answers with no
// samples and Problem() says why (the caller logs it, on its own thread: the log is the
// main thread's). The voice is "cmn-latn-pinyin", which reads
// Chinese characters with their tones (the plain "cmn" voice reads the tone digits of its
// own pinyin as English numbers).
//
// libespeak-ng keeps one global synthesiser, so requests are served one at a time, under
// a lock; a request may come from any thread (the read-aloud makes each line on a
// thread of its own). A request can be cut short: Synthesize stops as soon as
// `cancelled` returns true and hands back what it had.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Audio {

// What a line sounds like to the synthesiser: colour tags, bracket marks and pictures
// (emoji) taken out, blanks folded, clipped to `maxChars` characters (at a sentence end
// where there is one near). Empty when nothing is left to say (a line of punctuation).
inline constexpr std::size_t kDefaultMaxSpoken = 120;
std::string SpeakableText(std::string_view line, std::size_t maxChars = kDefaultMaxSpoken);

class SpeechVoice {
  public:
    static constexpr const char* kVoice = "cmn-latn-pinyin";
    static constexpr const char* kLibrary = "libespeak-ng.so.1";

    struct Result {
        std::vector<std::int16_t> samples;  // mono 16-bit
        int sampleRate = 0;
    };

    // `library` is the shared object to open (a path or a name the loader finds).
    explicit SpeechVoice(std::string library = kLibrary);
    ~SpeechVoice();
    SpeechVoice(const SpeechVoice&) = delete;
    SpeechVoice& operator=(const SpeechVoice&) = delete;

    // The voice of the game, opened on first use.
    static SpeechVoice& Shared();

    // Opens the library and the voice once; false when there is none.
    bool Available();
    // Why the voice is not available; empty while it is, or before it was first asked for.
    std::string Problem();
    // The library was looked for already (Problem() tells how that went).
    bool Tried();
    // Speech for `text` (UTF-8, said as it stands); empty samples when the voice is not
    // available or `text` is empty. Words per minute: 80 to 450 (175 is espeak's own).
    Result Synthesize(std::string_view text, int wordsPerMinute = 150,
                      const std::function<bool()>& cancelled = {});

  private:
    struct Library;
    bool OpenLocked();

    std::mutex mutex_;
    std::string libraryName_;
    Library* library_ = nullptr;
    bool tried_ = false;
    void SetProblem(std::string problem);
    std::mutex problemMutex_;  // problem_ only: asking for it never waits for a synthesis
    std::string problem_;
    int sampleRate_ = 0;
};

}  // namespace Audio
