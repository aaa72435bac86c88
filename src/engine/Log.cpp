#include "engine/Log.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Engine {
namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int nextSinkId = 1;
// Start-up loads the content on a second thread while the window opens, and both may
// write a line; a sink may itself write, add or remove sinks, hence recursive.
std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
}
}  // namespace

void Log::Write(std::string_view line) {
    std::lock_guard hold(Lock());
    // A sink may add or remove sinks; deliver to the ones present when the line began.
    auto snapshot = Sinks();
    for (auto& entry : snapshot) entry.sink(line);
}

int Log::AddSink(Sink sink) {
    std::lock_guard hold(Lock());
    int id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard hold(Lock());
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](std::string_view line) { lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace Engine
