#include "content/Problems.h"

namespace Content {

std::string Problems::Report() const {
    std::string out;
    for (const Problem& p : list_) {
        out += p.file;
        if (!p.where.empty()) out += ": " + p.where;
        out += ": " + p.reason + "\n";
    }
    return out;
}

}  // namespace Content
