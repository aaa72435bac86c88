#pragma once
// The '_'-separated fields of a command or choice line, read on demand. A field the
// line lacks, or a non-number where a number is read, throws BadLine: the runner logs
// it with the event's name and the line and passes the line over.

#include <stdexcept>
#include <string>
#include <string_view>

namespace ViewCtrl {

// A command or choice line that lacks what its reader needs; what() says what.
class BadLine : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LineFields {
  public:
    explicit LineFields(std::string_view line) : line_(line) {}

    // Field `index`, cleaned of '\r', '\n' and '\t'. Throws BadLine when the line has none.
    std::string Text(int index) const;
    // Field `index` as a decimal integer (sign and blanks allowed). Throws BadLine.
    int Number(int index) const;
    // As Number, and refuses a negative value (a section number). Throws BadLine.
    int Section(int index) const;
    std::string_view Whole() const { return line_; }

  private:
    std::string_view line_;
};

}  // namespace ViewCtrl
