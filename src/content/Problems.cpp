/*
 * Counts the errors among the collected problems and renders the whole list as text, in the order
 * of adding; an empty place is left out of its line.
 */
#include "content/Problems.h"

#include <algorithm>

namespace Content {

std::size_t Problems::ErrorCount() const {
    return static_cast<std::size_t>(std::count_if(list_.begin(), list_.end(), [](const Problem& p) {
        return p.severity == Severity::Error;
    }));
}

std::string Problems::Report() const {
    std::string out;
    for (const Problem& p : list_) {
        out += p.file;
        if (!p.where.empty()) out += ": " + p.where;
        out += p.severity == Severity::Warning ? ": warning: " : ": ";
        out += p.reason + "\n";
    }
    return out;
}

}  // namespace Content
