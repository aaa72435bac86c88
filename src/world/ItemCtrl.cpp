#include "world/ItemCtrl.h"

#include <optional>

#include "core/GameEvents.h"
#include "core/IDialog.h"
#include "core/ScriptSyntax.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Utf8.h"
#include "world/DialogSet.h"

void ItemCtrl::Describe(Engine::TypeBuilder<ItemCtrl>& b) {
    b.Field("itemMatchText", &ItemCtrl::itemMatchText);
    b.Field("allInfLines", &ItemCtrl::allInfLines);
    b.Operation("LoadItemAsset", &ItemCtrl::LoadItemAsset);
}

void ItemCtrl::Awake() {
    SingleTon::Awake();
}

void ItemCtrl::OnEnable() {
    LoadItemAsset();
}

namespace {

std::string Cleaned(std::string field) {
    std::erase(field, '\r');
    std::erase(field, '\n');
    std::erase(field, '\t');
    return field;
}

// A line of nothing but spaces, tabs and line ends (the one after a final line feed, or
// one that spaces rules apart) holds no rule, and is no mistake either.
bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

void LogSkipped(std::size_t lineIndex, const std::string& line, const std::string& why) {
    Engine::Log::Write("ItemCtrl: item-match line " + std::to_string(lineIndex + 1) + " skipped (" +
                       why + "): \"" + Cleaned(line) + "\"");
}

}  // namespace

void ItemCtrl::LoadItemAsset() {
    allInfLines.clear();
    rules_.clear();
    if (!itemMatchText) {
        Engine::Log::Write("ItemCtrl: itemMatchText is not set; no dropped item fits any event");
        return;
    }
    allInfLines = Engine::Utf8::Split(itemMatchText->text, "\n");
    for (std::size_t i = 0; i < allInfLines.size(); ++i) {
        const std::string& line = allInfLines[i];
        if (IsBlank(line)) continue;
        std::vector<std::string> fields = Engine::Utf8::Split(line, "|");
        if (fields.size() < 4) {
            LogSkipped(i, line, "fewer than four fields");
            continue;
        }
        for (std::string& field : fields) field = Cleaned(std::move(field));
        std::optional<int> required = ViewCtrl::ScriptSyntax::ReadNumber(fields[2]);
        std::optional<int> next = ViewCtrl::ScriptSyntax::ReadNumber(fields[3]);
        // A negative step is no section of any script: such a rule could never be played.
        if (!required || !next || *required < 0 || *next < 0) {
            LogSkipped(i, line, "the steps must be whole numbers, 0 or more");
            continue;
        }
        rules_.push_back({fields[0], fields[1], *required, *next});
    }
}

bool ItemCtrl::ItemMatchEvent(Model::ItemDataSo* itemID) {
    System::IDialog* dialog = System::Dialog();
    Engine::SceneObject* target = dialog ? dialog->CurrentEvent() : nullptr;
    if (!target || !itemID) return false;
    auto* set = target->GetComponent<ViewCtrl::DialogSet>();
    if (!set || !set->eventData) return false;
    Model::EventDataSo& event = *set->eventData;
    const std::string eventID = event.eventDefaultSet.EventID();
    const int step = event.eventSaveData.eventIndex;
    for (const Rule& rule : rules_) {
        Engine::Log::Write(rule.itemID + " " + itemID->itemDefaultSet.id);
        Engine::Log::Write(std::to_string(rule.requiredStep) + " " + std::to_string(step));
        Engine::Log::Write(event.name + " " + eventID);
        if (rule.itemID != itemID->itemDefaultSet.id || rule.eventName != eventID ||
            rule.requiredStep != step)
            continue;
        if (!dialog->ContinueAt({}, target, rule.newStep, "ItemCtrl",
                                System::DialogRestart::InPlace))
            return false;
        System::GameEvents::gameChangeState.Raise(System::GameStates::Dialog);
        return true;
    }
    return false;
}
