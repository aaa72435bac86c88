#pragma once
// Guards that log and return: each writes the file, the line and a message that
// names the mistake, then leaves the function. Use `assert` only for what can never be false.

#include <string>

#include "engine/Log.h"

namespace Engine::Detail {
void GuardFailed(const char* file, int line, const std::string& message);
}

#define BB_GUARD(cond, message)                                          \
    do {                                                                 \
        if (!(cond)) {                                                   \
            ::Engine::Detail::GuardFailed(__FILE__, __LINE__, (message)); \
            return;                                                      \
        }                                                                \
    } while (false)

#define BB_GUARD_V(cond, value, message)                                 \
    do {                                                                 \
        if (!(cond)) {                                                   \
            ::Engine::Detail::GuardFailed(__FILE__, __LINE__, (message)); \
            return (value);                                              \
        }                                                                \
    } while (false)
