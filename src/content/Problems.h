#pragma once
// Mistakes found in a content pack: each names its file, the JSON path inside it
// (or the line, for text files) and the reason. The loader collects them all
// before it gives up, so an author sees every mistake at once.

#include <string>
#include <vector>

namespace Content {

struct Problem {
    std::string file;   // relative to the pack
    std::string where;  // JSON path such as "/objects/0/components/1/sprite"
    std::string reason;
};

class Problems {
  public:
    void Add(std::string file, std::string where, std::string reason) {
        list_.push_back({std::move(file), std::move(where), std::move(reason)});
    }
    bool Empty() const { return list_.empty(); }
    std::size_t Count() const { return list_.size(); }
    const std::vector<Problem>& List() const { return list_; }
    // One line per problem: "file: where: reason".
    std::string Report() const;

  private:
    std::vector<Problem> list_;
};

}  // namespace Content
