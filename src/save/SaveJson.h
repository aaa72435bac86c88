#pragma once
// The JSON of the save files. One writer and one reader serve every saved record:
// both walk the record's reflected fields, so the member names and their order are
// the field names in declaration order, and a new field reaches the files by itself.
//
// Writing: every field always present; bool as true/false, int and enumerations as
// decimal integers, strings as UTF-8 written as itself (malformed bytes become U+FFFD,
// so the file always reads back), nested records as objects, lists as arrays.
//   Compact:  no whitespace at all: {"itemState":1}
//   Indented: four spaces a level, "name": value, [] for an empty array, no final
//             line feed.
// Reading accepts any whitespace and member order; a missing member keeps the
// record's construction default and an unknown member is ignored. A text is refused
// as a whole, naming the reason, when it is not JSON, nests deeper than kMaxDepth,
// or a value does not fit its field: another JSON type, an integer outside 32 bits,
// an enumeration number without a name.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Reflection.h"
#include "engine/TypeBuilder.h"

namespace Utility {

enum class JsonForm { Compact, Indented };

class SaveJson {
  public:
    // Save files nest three levels at most; anything far deeper is not one of ours.
    static constexpr int kMaxDepth = 32;

    // The JSON text of `record`, an object of the reflected type `type`.
    static std::string Write(const Engine::TypeInfo& type, const void* record, JsonForm form);
    template <Engine::Reflected T>
    static std::string Write(const T& record, JsonForm form) {
        return Write(Engine::TypeOf<T>(), &record, form);
    }

    // Reads `text` into a new T and replaces `record` with it only when the whole text
    // reads as a T. Returns the reason when it does not (then `record` is untouched).
    template <Engine::Reflected T>
    static std::optional<std::string> Read(std::string_view text, T& record) {
        T fresh{};
        if (auto reason = ReadInto(text, Engine::TypeOf<T>(), &fresh)) return reason;
        record = std::move(fresh);
        return std::nullopt;
    }

    // Fills the fields of `record` that `text` names. Returns the reason of a refusal;
    // `record` may then be partly filled, so read into a scratch object (see Read).
    static std::optional<std::string> ReadInto(std::string_view text, const Engine::TypeInfo& type,
                                               void* record);
};

}  // namespace Utility
