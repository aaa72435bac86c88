#pragma once
// The command line of brave-bear (see README.md).

#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::string dataDir;         // overrides the persistent data folder
    std::string contentDir;
    std::string logFile;
    std::string replayFile;
    std::string screenshotFile;
    std::string pixelsScreenshotFile;  // the last frame at the canvas's own pixels
    std::optional<unsigned> seed;
    std::string fontFamily;  // the Chinese text font; empty: the default (or $BRAVE_BEAR_FONT)
    bool drawOnlyScreenshots = false;  // a replay draws only the frames its screenshots keep
    bool reportFirstFrame = false;     // print "first frame <ms>" once the first frame is shown
    std::optional<long> reportCpuFrom;
    int windowWidth = 1280, windowHeight = 720;  // the window's size at start  // print the
                                                 // processor time spent from this frame on
    bool showHelp = false;
    // walk: where the route files go (default: a new temporary folder), the report as
    // JSON, and the bounds on states explored and on frames a move may take.
    std::string routesDir;
    bool json = false;
    std::optional<long> walkStates;
    std::optional<long> walkFrames;
    std::vector<std::string> positional;  // e.g. "check DIR", "walk DIR"
};

// Parses argv; on a mistake returns nothing and sets `error` to a message for the user.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace App
