/*
 * Reads the arguments from left to right into an Options. Each turn of the loop handles one
 * option, together with its value if it takes one, and collects words that are not options as
 * positionals for the caller to interpret. The first mistake ends parsing with a message in error
 * and no Options. When an option is repeated, the last value wins.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace App {

// This text repeats defaults that are set elsewhere, such as the 1280x720 of Options, so a change
// to one has to be made in both places.
const char* const kUsage =
    "usage: brave-bear [options]\n"
    "  --headless          no window and no sound device; fixed frame time of 1/60 s\n"
    "  --frames N          stop after N frames\n"
    "  --data-dir DIR      keep saves in DIR instead of ~/.local/share/brave-bear\n"
    "  --content DIR       play the content pack in DIR\n"
    "  --replay FILE       play the input commands of FILE (headless)\n"
    "  --screenshot FILE   write the last frame to FILE as PNG\n"
    "  --screenshot-pixels FILE  write the last frame to FILE as PNG at the pixels it was\n"
    "                      drawn at (in a window, its own resolution)\n"
    "  --seed N            seed the random numbers\n"
    "  --log FILE          write every debug-log line to FILE\n"
    "  --font FAMILY       the font for Chinese text (default: WenQuanYi Micro Hei)\n"
    "  --draw-only-screenshots  in a replay, draw only the frames its screenshots keep\n"
    "                      (the game plays the same, much faster)\n"
    "  --report-first-frame  print \"first frame MS\" once the first frame is shown, MS\n"
    "                      being milliseconds since the program started\n"
    "  --window WxH        open the window W by H pixels (default 1280x720)\n"
    "  --report-cpu FROM   at the end, print \"cpu MS frames N drawn D wall MS\": the\n"
    "                      processor time of the whole process from frame FROM on\n"
    "  --help              show this text\n"
    "\n"
    "       brave-bear check [DIR]   check a content pack and report every mistake\n"
    "       brave-bear walk [DIR]    play every way through the story of a pack and report\n"
    "                                whether it can always be finished:\n"
    "    --routes DIR      write the route replays into DIR (default: a new temporary folder)\n"
    "    --json            print the report as JSON\n"
    "    --max-states N    explore at most N states (default 6000)\n"
    "    --max-frames N    a move whose dialog takes more frames has frozen (default 30000)\n"
    "       brave-bear types         list every record and component a pack can use\n";

namespace {
// Succeeds only when the whole text is one number that fits T. from_chars stops at the first
// character it can't use, hence the comparison with the end: "12x" is refused, as are an empty
// text, a leading space or plus sign, and a number too large for T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A reference into args, not to the position i, so it still names the option after value()
        // has moved i on, and the messages below can quote it.
        const std::string& arg = args[i];
        // Takes the next argument as the value and steps i past it, so the loop won't see it
        // again. It is taken whatever it looks like: "--log --headless" logs to a file called
        // "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--draw-only-screenshots") {
            options.drawOnlyScreenshots = true;
        } else if (arg == "--report-first-frame") {
            options.reportFirstFrame = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--routes") {
            if (!value(options.routesDir)) return std::nullopt;
        } else if (arg == "--max-states" || arg == "--max-frames") {
            long n = 0;
            if (!value(text)) return std::nullopt;
            // Zero is refused here, unlike for --frames.
            if (!ParseNumber(text, n) || n <= 0) {
                error = arg + " needs a whole number above 0, not \"" + text + "\"";
                return std::nullopt;
            }
            (arg == "--max-states" ? options.walkStates : options.walkFrames) = n;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a mistake later in the line is still reported instead
            // of the help.
            options.showHelp = true;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(text)) return std::nullopt;
            // Zero is allowed and makes the game loop end before its first frame.
            if (!ParseNumber(text, n) || n < 0) {
                error = "--frames needs a whole number of frames, not \"" + text + "\"";
                return std::nullopt;
            }
            options.frames = n;
        } else if (arg == "--report-cpu") {
            long n = 0;
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, n) || n < 0) {
                error = "--report-cpu needs the frame to count from, not \"" + text + "\"";
                return std::nullopt;
            }
            // Kept optional because 0 is a real choice, counting from the first frame, and must
            // differ from not asking.
            options.reportCpuFrom = n;
        } else if (arg == "--window") {
            if (!value(text)) return std::nullopt;
            // Splits at the first x: "1280x720" gives "1280" and "720". In "800x600x2" the second
            // part is "600x2", which ParseNumber refuses.
            std::size_t x = text.find('x');
            int w = 0, h = 0;
            // The npos test must come first: without an x, x + 1 would wrap round to 0 and the
            // whole text would be read as the height.
            if (x == std::string::npos || !ParseNumber(text.substr(0, x), w) ||
                !ParseNumber(text.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
                error = "--window needs a size such as 1280x720, not \"" + text + "\"";
                return std::nullopt;
            }
            // Stored only once both numbers have passed, so a bad size never leaves half of it
            // behind.
            options.windowWidth = w;
            options.windowHeight = h;
        } else if (arg == "--seed") {
            // Unsigned, so from_chars refuses a minus sign and "-1" is a mistake, not a huge seed.
            unsigned n = 0;
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, n)) {
                error = "--seed needs a whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            options.seed = n;
        } else if (arg == "--data-dir") {
            // An empty value counts as not given, since Main tests these strings with empty().
            if (!value(options.dataDir)) return std::nullopt;
        } else if (arg == "--content") {
            if (!value(options.contentDir)) return std::nullopt;
        } else if (arg == "--font") {
            if (!value(options.fontFamily)) return std::nullopt;
        } else if (arg == "--log") {
            if (!value(options.logFile)) return std::nullopt;
        } else if (arg == "--replay") {
            if (!value(options.replayFile)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotFile)) return std::nullopt;
        } else if (arg == "--screenshot-pixels") {
            if (!value(options.pixelsScreenshotFile)) return std::nullopt;
        } else if (arg.starts_with("--")) {
            // Only a double dash is caught here. A word like "-x" becomes a positional, and Main
            // then rejects it as an unknown command if it comes first.
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            // Positionals may stand between options and keep their order, so "--json walk DIR" and
            // "walk DIR --json" give the same result.
            options.positional.push_back(arg);
        }
    }
    return options;
}

}  // namespace App
