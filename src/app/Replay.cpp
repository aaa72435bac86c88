/*
 * Turns replay text into steps and feeds them to `Engine::Input` frame by frame. ParseReplay
 * checks the text line by line, drops a line it cannot read and reports the reason. ReplayPlayer
 * then walks the steps that are left: `next_` is the current step and `done_` the frames it has
 * used, so `done_` must be 0 again whenever `next_` moves on. BeginFrame is meant to be called
 * once before each frame; ScreenshotComesNext looks ahead from the same two fields without
 * changing them.
 */
#include "app/Replay.h"

#include <charconv>
#include <sstream>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Utf8.h"

namespace App {

namespace {

// Splits at whitespace, so tabs and the '\r' of a Windows line end vanish too; a blank line gives
// an empty list.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word must be the number: "12x" fails because reading stops before its end, and a
// number too large for an int fails through `ec`.
bool ReadInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The range test also turns away "inf" and "nan", which from_chars accepts; nan fails both
// comparisons. `out` may already be written when this returns false.
bool ReadCoordinate(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= -100000 && out <= 100000;
}

}  // namespace

// A bad line does not stop the reading, so one pass reports them all. `errors` is added to, not
// cleared, and the steps returned simply lack the bad lines.
std::vector<ReplayStep> ParseReplay(std::string_view text, std::vector<std::string>& errors) {
    std::vector<ReplayStep> steps;
    int number = 0;
    for (const std::string& raw : Engine::Utf8::Split(text, "\n")) {
        ++number;
        std::string_view line = raw;
        // The cut falls at the first '#' wherever it stands, so "type a#b" types only "a". Blank
        // and comment lines have been counted by now, which keeps `number` equal to the line in
        // the file.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& reason) {
            errors.push_back("line " + std::to_string(number) + ": " + reason);
        };
        ReplayStep step;
        step.line = number;
        const std::string& verb = w[0];
        // Wants exactly two words from `at` on and reports its own failure, so the caller only has
        // to skip the line. The size is tested first, which keeps w[at + 1] in range.
        auto point = [&](std::size_t at) {
            if (w.size() != at + 2 || !ReadCoordinate(w[at], step.at.x) ||
                !ReadCoordinate(w[at + 1], step.at.y)) {
                fail("\"" + verb + "\" needs two numbers, the canvas pixel X Y");
                return false;
            }
            return true;
        };
        if (verb == "wait") {
            step.kind = ReplayStep::Kind::Wait;
            // "wait 0" is accepted; it uses no frame when played.
            if (w.size() != 2 || !ReadInt(w[1], step.frames) || step.frames < 0) {
                fail("\"wait\" needs a number of frames");
                continue;
            }
        } else if (verb == "tap" || verb == "press" || verb == "move") {
            step.kind = verb == "tap"     ? ReplayStep::Kind::Tap
                        : verb == "press" ? ReplayStep::Kind::Press
                                          : ReplayStep::Kind::Move;
            if (!point(1)) continue;
        } else if (verb == "tap-on") {
            step.kind = ReplayStep::Kind::TapOn;
            if (w.size() != 2) {
                fail("\"tap-on\" needs the path of one object, such as Canvas/MainUI/Start");
                continue;
            }
            step.text = w[1];
        } else if (verb == "release") {
            step.kind = ReplayStep::Kind::Release;
            if (w.size() != 1) {
                fail("\"release\" takes nothing after it");
                continue;
            }
        } else if (verb == "key") {
            step.kind = ReplayStep::Kind::Key;
            if (w.size() != 2) {
                fail("\"key\" needs one key name, such as A or Return");
                continue;
            }
            step.text = w[1];
        } else if (verb == "type") {
            // The text is the rest of the line as written, so it may hold spaces.
            step.kind = ReplayStep::Kind::Type;
            // The verb is the line's first word, so this finds the verb itself and not a later
            // "type". From "type  a  b " the text is "a  b": the outer blanks go, the inner ones
            // stay.
            std::string_view rest = line.substr(line.find("type") + 4);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
                rest.remove_prefix(1);
            while (!rest.empty() &&
                   (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
                rest.remove_suffix(1);
            if (rest.empty() || !Engine::Utf8::IsValid(rest)) {
                fail("\"type\" needs the text to type (UTF-8)");
                continue;
            }
            step.text = std::string(rest);
        } else if (verb == "screenshot") {
            step.kind = ReplayStep::Kind::Screenshot;
            if (w.size() != 2) {
                fail("\"screenshot\" needs one file name (without spaces)");
                continue;
            }
            step.text = w[1];
        } else if (verb == "seed") {
            step.kind = ReplayStep::Kind::Seed;
            // Read as an int, so the largest seed a replay can give is 2147483647.
            int n = 0;
            if (w.size() != 2 || !ReadInt(w[1], n) || n < 0) {
                fail("\"seed\" needs one whole number, 0 or more");
                continue;
            }
            step.seed = static_cast<std::uint32_t>(n);
        } else {
            fail("unknown command \"" + verb +
                 "\" (wait, tap, tap-on, press, move, release, key, type, screenshot, seed)");
            continue;
        }
        steps.push_back(step);
    }
    return steps;
}

// With "wait 2" before a screenshot this is false at `done_` 1 and true at `done_` 2. The count
// restarts at 0 for the next wait, as it does in BeginFrame, so the two must keep the same rule.
bool ReplayPlayer::ScreenshotComesNext() const {
    std::size_t at = next_;
    // A wait whose frames have all run ends at the next BeginFrame, as does every
    // wait of no frames after it.
    for (int done = done_; at < steps_.size() && steps_[at].kind == ReplayStep::Kind::Wait &&
                           done >= steps_[at].frames;
         done = 0)
        ++at;
    return at < steps_.size() && steps_[at].kind == ReplayStep::Kind::Screenshot;
}

bool ReplayPlayer::BeginFrame(const std::function<void(const std::string&, int)>& screenshot) {
    // Comes before any step and even when no step is left, so a key is down for just one frame.
    // Two "key A" lines in a row give two separate presses.
    if (keyToRelease_) {
        Engine::Input::KeyRelease(*keyToRelease_);
        keyToRelease_.reset();
    }
    // Steps that take no frame `continue` this loop and the next one runs in the same call; a step
    // that uses the frame returns true.
    while (next_ < steps_.size()) {
        const ReplayStep& step = steps_[next_];
        switch (step.kind) {
            case ReplayStep::Kind::Screenshot:
                screenshot(step.text, step.line);
                ++next_;
                continue;
            case ReplayStep::Kind::Seed:
                Engine::Random::Seed(step.seed);
                ++next_;
                continue;
            case ReplayStep::Kind::Wait:
                // "wait 2" returns true at `done_` 0 and 1; the third call finds 2, moves on and
                // gives that frame to the next step.
                if (done_ >= step.frames) {
                    ++next_, done_ = 0;
                    continue;
                }
                ++done_;
                return true;
            case ReplayStep::Kind::Tap:
                // A tap takes two calls: the first presses and sets `done_`, the second releases
                // and moves on.
                if (done_ == 0) {
                    Engine::Input::PointerPress(step.at);
                    done_ = 1;
                } else {
                    Engine::Input::PointerRelease(step.at);
                    ++next_, done_ = 0;
                }
                return true;
            case ReplayStep::Kind::TapOn:
                if (done_ == 0) {
                    std::optional<Engine::Vec2> at;
                    if (locate_) at = locate_(step.text);
                    // A miss uses no frame: it is noted, and the next step runs in this same call.
                    if (!at) {
                        missed_.push_back("line " + std::to_string(step.line) + ": no shown " +
                                          step.text + " to tap on");
                        ++next_;
                        continue;
                    }
                    // The place is looked up once and kept, so the release lands where the press
                    // did even if the object has moved since.
                    tapOnAt_ = *at;
                    Engine::Input::PointerPress(tapOnAt_);
                    done_ = 1;
                } else {
                    Engine::Input::PointerRelease(tapOnAt_);
                    ++next_, done_ = 0;
                }
                return true;
            case ReplayStep::Kind::Press:
                Engine::Input::PointerPress(step.at);
                ++next_;
                return true;
            case ReplayStep::Kind::Move:
                Engine::Input::PointerMove(step.at);
                ++next_;
                return true;
            case ReplayStep::Kind::Release:
                Engine::Input::PointerRelease(Engine::Input::PointerPosition());
                ++next_;
                return true;
            case ReplayStep::Kind::Type:
                Engine::Input::Type(step.text);
                ++next_;
                return true;
            case ReplayStep::Kind::Key:
                Engine::Input::KeyPress(step.text);
                // Remembered for the start of the next call, since the step itself is over now.
                keyToRelease_ = step.text;
                ++next_;
                return true;
        }
    }
    return false;
}

}  // namespace App
