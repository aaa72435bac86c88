/*
 * Cleans a line of text into what can be said and renders it to samples through an espeak library
 * opened at run time. The first request opens the library, looks up its functions and picks the
 * voice; with the library built in, the outcome is kept and not tried again. While a request is
 * served, a callback collects blocks of sound into its result and asks whether to go on. One mutex
 * covers the synthesiser; a second, held only briefly, lets other threads ask about the outcome
 * meanwhile.
 */
#include "audio/SpeechVoice.h"

#include <dlfcn.h>

#include <algorithm>

#include "engine/Utf8.h"

#if BB_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace Audio {

namespace {

// Besides the pictures themselves this takes the variation selectors (FE00 to FE0F) and the zero
// width joiner (200D), which are invisible and would otherwise stay behind and count towards the
// length limit.
bool IsPicture(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) ||
           (c >= 0x2B00 && c <= 0x2BFF) || (c >= 0x25A0 && c <= 0x25FF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D;
}

// Decides whether a line has anything to say at all; marks and blanks do not count. For ASCII,
// setting bit 0x20 folds capitals to small letters, so 'A' (0x41) is tested as 'a' (0x61).
bool IsSayable(char32_t c) {
    if (c >= 0x4E00 && c <= 0x9FFF) return true;  // CJK ideographs
    if (c >= 0x3400 && c <= 0x4DBF) return true;
    if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
        (c >= 0xFF41 && c <= 0xFF5A))
        return true;  // full-width digits and letters
    return false;
}

// Commas count too, so a clipped line may end at a pause inside a sentence.
bool EndsSentence(char32_t c) {
    return c == U'。' || c == U'！' || c == U'？' || c == U'；' || c == '.' || c == '!' ||
           c == '?' || c == U'，' || c == ',';
}

}  // namespace

std::string SpeakableText(std::string_view line, std::size_t maxChars) {
    std::u32string in = Engine::Utf8::Decode(line);
    std::u32string out;
    bool anySayable = false;
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c == '<') {  // a rich-text tag: up to its '>'
            // A '<' with no '>' after it is not a tag and stays in the text.
            std::size_t end = in.find(U'>', i);
            if (end != std::u32string::npos) {
                i = end;
                continue;
            }
        }
        if (c == '[' || c == ']' || c == U'【' || c == U'】' || c == '_' || IsPicture(c)) continue;
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        anySayable |= IsSayable(c);
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (!anySayable) return {};
    if (out.size() > maxChars) {
        // Cut after the last pause in the second half of what may be said, else hard.
        std::size_t cut = maxChars;
        // With a limit of 120 this looks at characters 120 down to 61. If the last mark is
        // character 80, the line keeps 80 characters, mark included.
        for (std::size_t i = maxChars; i > maxChars / 2; --i)
            if (EndsSentence(out[i - 1])) {
                cut = i;
                break;
            }
        out.resize(cut);
    }
    return Engine::Utf8::Encode(out);
}

#if BB_HAVE_ESPEAK

struct SpeechVoice::Library {
    void* handle = nullptr;
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_SetParameter) setParameter = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
    decltype(&espeak_Terminate) terminate = nullptr;
};

namespace {
// The request being served; only touched under SpeechVoice's lock.
struct Job {
    std::vector<std::int16_t>* samples = nullptr;
    const std::function<bool()>* cancelled = nullptr;
};
// The callback is a plain function and gets no object from the caller, so the request reaches it
// through this pointer.
Job* currentJob = nullptr;

int TakeSamples(short* wav, int count, espeak_EVENT*) {
    if (!currentJob) return 1;
    if (wav && count > 0) currentJob->samples->insert(currentJob->samples->end(), wav, wav + count);
    // The block was stored before this question is asked, so a cut request still returns what it
    // received. 1 tells espeak to stop, 0 to go on.
    if (*currentJob->cancelled && (*currentJob->cancelled)()) return 1;
    return 0;
}

template <class F>
bool Find(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}
}  // namespace

bool SpeechVoice::OpenLocked() {
    if (tried_) return library_ != nullptr;
    {
        // OpenLocked reads tried_ under mutex_ and Tried reads it under problemMutex_, so the
        // write holds both.
        std::lock_guard lock(problemMutex_);
        tried_ = true;
    }
    void* handle = dlopen(libraryName_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        SetProblem("read-aloud: " + libraryName_ + " is not installed (" +
                   (why ? why : "not found") + "); lines are not spoken");
        return false;
    }
    auto* lib = new Library;
    lib->handle = handle;
    bool found = Find(handle, "espeak_Initialize", lib->initialize) &&
                 Find(handle, "espeak_SetSynthCallback", lib->setSynthCallback) &&
                 Find(handle, "espeak_SetVoiceByName", lib->setVoiceByName) &&
                 Find(handle, "espeak_SetParameter", lib->setParameter) &&
                 Find(handle, "espeak_Synth", lib->synth) &&
                 Find(handle, "espeak_Terminate", lib->terminate);
    // Initialising gives the sample rate, or a negative number on failure. Missing functions also
    // give -1, so the test below ends at `rate <= 0` and never calls a null setVoiceByName.
    int rate =
        found ? lib->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT)
              : -1;
    if (rate <= 0 || lib->setVoiceByName(kVoice) != EE_OK) {
        SetProblem("read-aloud: " + libraryName_ +
                   (found ? " has no Mandarin voice " + std::string(kVoice)
                          : std::string(" lacks the functions it needs")) +
                   "; lines are not spoken");
        // Only a synthesiser that was initialised is shut down, and that has to happen before the
        // library is closed.
        if (rate > 0) lib->terminate();
        dlclose(handle);
        delete lib;
        return false;
    }
    lib->setSynthCallback(&TakeSamples);
    sampleRate_ = rate;
    library_ = lib;
    return true;
}

SpeechVoice::~SpeechVoice() {
    std::lock_guard lock(mutex_);
    if (!library_) return;
    library_->terminate();
    // The library stays loaded: it is the process's for good, and unloading it while
    // its own exit handlers are due would run them on nothing.
    delete library_;
    library_ = nullptr;
}

SpeechVoice::Result SpeechVoice::Synthesize(std::string_view text, int wordsPerMinute,
                                            const std::function<bool()>& cancelled) {
    std::lock_guard lock(mutex_);
    Result result;
    if (text.empty() || !OpenLocked()) return result;
    library_->setParameter(espeakRATE, std::clamp(wordsPerMinute, 80, 450), 0);
    const std::string z(text);  // espeak reads up to the terminating zero
    // In synchronous mode synth returns after the last callback, so the job can live on this
    // stack; currentJob is cleared before it goes.
    Job job{&result.samples, &cancelled};
    currentJob = &job;
    library_->synth(z.c_str(), z.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                    nullptr);
    currentJob = nullptr;
    result.sampleRate = sampleRate_;
    return result;
}

#else  // built without the espeak-ng header

struct SpeechVoice::Library {};

bool SpeechVoice::OpenLocked() {
    {
        std::lock_guard lock(problemMutex_);
        tried_ = true;
    }
    SetProblem("read-aloud: this build has no libespeak-ng; lines are not spoken");
    return false;
}

SpeechVoice::~SpeechVoice() = default;

SpeechVoice::Result SpeechVoice::Synthesize(std::string_view, int, const std::function<bool()>&) {
    std::lock_guard lock(mutex_);
    OpenLocked();
    return {};
}

#endif

SpeechVoice::SpeechVoice(std::string library) : libraryName_(std::move(library)) {}

SpeechVoice& SpeechVoice::Shared() {
    static SpeechVoice voice;
    return voice;
}

void SpeechVoice::SetProblem(std::string problem) {
    std::lock_guard lock(problemMutex_);
    problem_ = std::move(problem);
}

bool SpeechVoice::Tried() {
    std::lock_guard lock(problemMutex_);
    return tried_;
}

std::string SpeechVoice::Problem() {
    // The text is returned as a copy made under the lock, since another thread may replace it
    // afterwards.
    std::lock_guard lock(problemMutex_);
    return problem_;
}

bool SpeechVoice::Available() {
    std::lock_guard lock(mutex_);
    return OpenLocked();
}

}  // namespace Audio
