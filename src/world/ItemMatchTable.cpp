/*
 * Cuts the table into lines and fields and checks the steps. A line that holds no valid rule still
 * yields a row, with its reason in `problem`, so that the caller can report it.
 */
#include "world/ItemMatchTable.h"

#include "core/ScriptSyntax.h"
#include "engine/Utf8.h"

namespace ViewCtrl {

namespace {
// Spaces stay, so a field " key" does not equal the id "key".
std::string Cleaned(std::string field) {
    std::erase(field, '\r');
    std::erase(field, '\n');
    std::erase(field, '\t');
    return field;
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::optional<int> Step(const std::string& field) {
    std::optional<int> step = ScriptSyntax::ReadNumber(field);
    // A negative step is no section of any script: such a rule could never be played.
    if (step && *step < 0) return std::nullopt;
    return step;
}
}  // namespace

std::vector<ItemMatchRow> ReadItemMatchTable(std::string_view table) {
    std::vector<ItemMatchRow> rows;
    const std::vector<std::string> lines = Engine::Utf8::Split(std::string(table), "\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) continue;
        ItemMatchRow row;
        // Counted over all lines, blank ones included, so the number matches the text: in
        // "a|b|0|1", an empty line and "c|d|1|2", the rows carry 1 and 3.
        row.line = static_cast<int>(i) + 1;
        row.text = Cleaned(lines[i]);
        row.fields = Engine::Utf8::Split(lines[i], "|");
        // Done before the steps are read, as a file with "\r\n" line ends leaves "3\r" in the last
        // field.
        for (std::string& field : row.fields) field = Cleaned(std::move(field));
        if (row.fields.size() < 4) {
            row.problem = "fewer than four fields";
        } else {
            row.requiredStep = Step(row.fields[2]);
            row.newStep = Step(row.fields[3]);
            if (!row.requiredStep || !row.newStep)
                row.problem = "the steps must be whole numbers, 0 or more";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace ViewCtrl
