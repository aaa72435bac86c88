#pragma once
// Replays: scripted pointer and key input, one command a line, played one frame at a
// time at the fixed frame time (see docs/replay.md).
//
//     wait N            N frames without input
//     tap X Y           press at canvas pixel (X, Y) in one frame, release in the next
//     tap-on PATH       the same at the centre of the shown object PATH ("Canvas/...") as it
//                       stands when the tap begins (for things that move)
//     press X Y         hold the pointer down at (X, Y) (one frame)
//     move X Y          move the pointer to (X, Y) (one frame)
//     release           let go of the pointer where it is (one frame)
//     key NAME          put the key NAME down for one frame
//     type TEXT         type TEXT (the rest of the line, UTF-8) in one frame
//     screenshot FILE   write the last drawn frame as PNG (takes no frame)
//     seed N            seed the random numbers with N from here on (takes no frame)
//     # ...             a comment; blank lines are skipped

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace App {

struct ReplayStep {
    enum class Kind { Wait, Tap, TapOn, Press, Move, Release, Key, Type, Screenshot, Seed };
    Kind kind = Kind::Wait;
    int frames = 0;          // Wait
    std::uint32_t seed = 0;  // Seed
    Engine::Vec2 at;         // Tap, Press, Move
    std::string text;        // Key: the key's name; Type: what is typed; Screenshot: the file;
                             // TapOn: the object's path from the scene's root
    int line = 0;            // where it stands in the replay file
};

// Reads a replay; every line that cannot be read adds "line N: reason" to `errors`.
std::vector<ReplayStep> ParseReplay(std::string_view text, std::vector<std::string>& errors);

class ReplayPlayer {
  public:
    // Where a shown object is on the canvas (the centre of its widget); none when the
    // scene shows no object at that path.
    using Locate = std::function<std::optional<Engine::Vec2>(const std::string& path)>;

    explicit ReplayPlayer(std::vector<ReplayStep> steps) : steps_(std::move(steps)) {}

    // How tap-on finds its object; without one every tap-on misses.
    void SetLocate(Locate locate) { locate_ = std::move(locate); }
    // The tap-on steps that found nothing to tap ("line N: ..."); each was left out.
    const std::vector<std::string>& Missed() const { return missed_; }

    // Feeds `Engine::Input` for the coming frame (after the platform's own events),
    // first running the screenshot steps that come before it. False when the replay
    // has ended and no frame is to run.
    bool BeginFrame(const std::function<void(const std::string& file, int line)>& screenshot);
    // Whether a screenshot is taken before the coming frame's input, so the frame just
    // stepped is the one it keeps.
    bool ScreenshotComesNext() const;

  private:
    std::vector<ReplayStep> steps_;
    std::size_t next_ = 0;
    int done_ = 0;  // frames of the current step already run
    std::optional<std::string> keyToRelease_;
    Locate locate_;
    Engine::Vec2 tapOnAt_;  // where the tap-on under way pressed
    std::vector<std::string> missed_;
};

}  // namespace App
