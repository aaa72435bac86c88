// The item-match table (ItemCtrl.itemMatchText): each line "item id|event|step|new step"
// names an item by its exact id, an event by the name of its script, and two sections of
// that script: the one the event must be at for the drop to fit, and the one it moves to.

#include <optional>
#include <string>
#include <vector>

#include "content/StoryCheckTopics.h"
#include "dialog/DialogCtrl.h"
#include "engine/Utf8.h"
#include "world/ItemCtrl.h"
#include "world/ItemMatchTable.h"

namespace Content {

namespace {

bool ItemWithId(const StoryIndex& index, const std::string& id) {
    if (!index.runner || !index.runner->itemPoolData) return false;
    for (const Model::ItemDataSo* item : index.runner->itemPoolData->itemDataPool)
        if (item && item->itemDefaultSet.id == id) return true;
    return false;
}

// The script whose asset is named `name`, as the table names events.
const Script* ScriptNamed(const StoryIndex& index, const std::string& name) {
    for (const Script& script : index.scripts)
        if (script.text->name == name) return &script;
    return nullptr;
}

void CheckRow(const StoryIndex& index, const Place& at, const ViewCtrl::ItemMatchRow& row,
              Problems& problems) {
    const std::vector<std::string>& fields = row.fields;
    if (fields.size() < 4) {
        Error(problems, at,
              "an item-match line has four fields, item id|event|step|new step; this one has " +
                  std::to_string(fields.size()));
        return;
    }
    const std::string& item = fields[0];
    const std::string& event = fields[1];
    if (!ItemWithId(index, item))
        Error(problems, at, "no item has the id \"" + item + "\" (the table compares ids exactly)");
    const Script* script = ScriptNamed(index, event);
    if (!script) Error(problems, at, "no event plays a script named \"" + event + "\"");
    const char* what[] = {"the step the event must be at", "the new step"};
    const std::optional<int> steps[] = {row.requiredStep, row.newStep};
    for (int i = 0; i < 2; ++i) {
        const std::string& field = fields[2 + i];
        if (!steps[i])
            Error(problems, at,
                  std::string(what[i]) + " is a section number, 0 or more, not \"" + field + "\"");
        else if (script && !script->HasSection(*steps[i]))
            Error(problems, at,
                  std::string(what[i]) + " is section " + std::to_string(*steps[i]) + ", but " +
                      SectionsOf(*script));
    }
}

}  // namespace

void CheckItemMatch(const StoryIndex& index, Problems& problems) {
    if (!index.itemMatch || !index.itemMatch->itemMatchText) return;
    const Engine::TextAsset& table = *index.itemMatch->itemMatchText;
    const std::string file = index.FileOf(table);
    for (const ViewCtrl::ItemMatchRow& row : ViewCtrl::ReadItemMatchTable(table.text))
        CheckRow(index, {file, "line " + std::to_string(row.line)}, row, problems);
}

}  // namespace Content
