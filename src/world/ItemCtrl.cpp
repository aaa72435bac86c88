/*
 * Turns the item-match text into rules at each activation and tries a dropped item against them.
 * ItemMatchEvent takes its target from the dialog runner, so the caller has to set the current
 * event first, as ItemInf::DropAndItem does. A fit moves the dialog on before the game state
 * changes to Dialog.
 */
#include "world/ItemCtrl.h"

#include <optional>

#include "core/GameEvents.h"
#include "core/IDialog.h"
#include "core/ScriptSyntax.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Utf8.h"
#include "world/DialogSet.h"
#include "world/ItemMatchTable.h"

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

void ItemCtrl::LoadItemAsset() {
    // Both lists are emptied before the table is checked, so a reload adds no rule twice and a
    // missing table leaves no old rules behind.
    allInfLines.clear();
    rules_.clear();
    if (!itemMatchText) {
        Engine::Log::Write("ItemCtrl: itemMatchText is not set; no dropped item fits any event");
        return;
    }
    allInfLines = Engine::Utf8::Split(itemMatchText->text, "\n");
    for (const ViewCtrl::ItemMatchRow& row : ViewCtrl::ReadItemMatchTable(itemMatchText->text)) {
        if (!row.problem.empty()) {
            Engine::Log::Write("ItemCtrl: item-match line " + std::to_string(row.line) +
                               " skipped (" + row.problem + "): \"" + row.text + "\"");
            continue;
        }
        // An empty problem means that both steps were read, so the two optionals hold values here.
        rules_.push_back({row.fields[0], row.fields[1], *row.requiredStep, *row.newStep});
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
        // All three parts must be equal, not merely contained. The rule "key|door|2|3" fits item
        // "key" on event "door" at step 2; once the event is at step 3 the same rule no longer
        // fits.
        if (rule.itemID != itemID->itemDefaultSet.id || rule.eventName != eventID ||
            rule.requiredStep != step)
            continue;
        // The first fitting rule decides: if the runner does not continue, the answer is false, no
        // later rule is tried and the game state stays as it was.
        if (!dialog->ContinueAt({}, target, rule.newStep, "ItemCtrl",
                                System::DialogRestart::InPlace))
            return false;
        System::GameEvents::gameChangeState.Raise(System::GameStates::Dialog);
        return true;
    }
    return false;
}
