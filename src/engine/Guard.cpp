/*
 * Logs a failed guard, its path cut to start at the first "src/" when there is one.
 */
#include "engine/Guard.h"

#include <cstring>

namespace Engine::Detail {

void GuardFailed(const char* file, int line, const std::string& message) {
    const char* src = std::strstr(file, "src/");
    Log::Write(std::string(src ? src : file) + ":" + std::to_string(line) + ": " + message);
}

}  // namespace Engine::Detail
