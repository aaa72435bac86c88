/*
 * Reads single fields of a script line, each reader building on the one before: Section calls
 * Number, which calls Text, so BadLine comes from the first check that fails.
 */
#include "dialog/LineFields.h"

#include <optional>

#include "core/ScriptSyntax.h"

namespace ViewCtrl {

std::string LineFields::Text(int index) const {
    std::optional<std::string> field = ScriptSyntax::Field(line_, index);
    if (!field) throw BadLine("field " + std::to_string(index) + " is missing");
    return std::move(*field);
}

int LineFields::Number(int index) const {
    std::string field = Text(index);
    std::optional<int> number = ScriptSyntax::ReadNumber(field);
    if (!number)
        throw BadLine("field " + std::to_string(index) + " \"" + field +
                      "\" is not a whole number");
    return *number;
}

int LineFields::Section(int index) const {
    int section = Number(index);
    // Zero is a valid section; "-1" is a whole number, so Number lets it through and it is refused
    // here.
    if (section < 0)
        throw BadLine("field " + std::to_string(index) + " is a section number, 0 or more, not " +
                      std::to_string(section));
    return section;
}

}  // namespace ViewCtrl
