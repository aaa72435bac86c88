#pragma once
// The item-match table: one rule a line, "item id|event|step|new step". A dropped item
// fits the event named by the name of its script when the event is at `step`; the event
// then moves to `new step`. The game and the content check read it with this one reader.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ViewCtrl {

struct ItemMatchRow {
    int line = 0;                     // in the table, from 1
    std::string text;                 // the line, cleaned of '\r', '\n' and '\t'
    std::vector<std::string> fields;  // cleaned; at least four when `problem` is empty
    std::optional<int> requiredStep;  // fields[2] as a section number, 0 or more
    std::optional<int> newStep;       // fields[3] likewise
    std::string problem;              // why the line holds no rule; empty for a rule
};

// Every line of `table` that is not blank (a line of spaces, tabs and line ends holds no
// rule and is no mistake either), in order.
std::vector<ItemMatchRow> ReadItemMatchTable(std::string_view table);

}  // namespace ViewCtrl
