#pragma once
// Mistakes found in a content pack: each names its file, the JSON path inside it
// (or the line, for text files) and the reason. The loader collects them all
// before it gives up, so an author sees every mistake at once.
//
// An error keeps the pack from being played; a warning (a speaker without a picture, a
// tap target a little small) is reported and the pack still passes.

#include <string>
#include <vector>

namespace Content {

enum class Severity { Error, Warning };

struct Problem {
    std::string file;   // relative to the pack
    std::string where;  // JSON path such as "/objects/0/components/1/sprite", or "line 12"
    std::string reason;
    Severity severity = Severity::Error;
};

class Problems {
  public:
    void Add(std::string file, std::string where, std::string reason) {
        list_.push_back({std::move(file), std::move(where), std::move(reason), Severity::Error});
    }
    void Warn(std::string file, std::string where, std::string reason) {
        list_.push_back({std::move(file), std::move(where), std::move(reason), Severity::Warning});
    }
    // Errors and warnings alike.
    bool Empty() const { return list_.empty(); }
    std::size_t Count() const { return list_.size(); }
    std::size_t ErrorCount() const;
    std::size_t WarningCount() const { return Count() - ErrorCount(); }
    const std::vector<Problem>& List() const { return list_; }
    // One line per problem: "file: where: reason", a warning with "warning: " before
    // the reason.
    std::string Report() const;

  private:
    std::vector<Problem> list_;
};

}  // namespace Content
