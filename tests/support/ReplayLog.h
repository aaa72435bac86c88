#pragma once
// Test support: reading the --log of a replay played by the real program.

#include <string>

namespace ReplayLog {

// What a log line says when something the game looked for was not there or an order was
// turned down. An empty line of the item-match table skipped is no such thing.
inline bool ReportsAProblem(const std::string& line) {
    static const char* const kWords[] = {
        "refused",      "unknown",     "missing",   "not found", "not set",     "there is no",
        "cannot",       "passed over", "left out",  "not saved", "left unread", "does not exist",
        "is ignored",   "not taken",   "no child",  "no map",    "no trigger",  "no sound",
        "no mini-game", "no option",   "skipped (",
    };
    if (line.find("skipped (empty line)") != std::string::npos) return false;
    for (const char* word : kWords)
        if (line.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace ReplayLog
