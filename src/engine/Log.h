#pragma once
// The debug log: plain lines, delivered in order to every registered sink.
// Nothing is shown to the player; tests capture the lines, `--log FILE` writes them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Sends one line to every sink, in the order the sinks were added.
    static void Write(std::string_view line);
    // Registers a sink; the returned id removes it again. Valid until RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives (tests read `lines`).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
    bool Contains(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    int id_;
};

}  // namespace Engine
