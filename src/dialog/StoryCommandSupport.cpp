/*
 * Shared lookups for the story commands, which differ in how they report absence. Trigger, map and
 * section lookups answer null or false and leave the reaction to the caller, while the map
 * switcher lookup throws BadLine and so ends the command at that point. Nothing is cached between
 * calls.
 */
#include "dialog/StoryCommandSupport.h"

#include <optional>

#include "core/ScriptSyntax.h"
#include "dialog/DialogCtrl.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "world/DialogSet.h"
#include "world/MapViewCtrl.h"
#include "world/TriggerCtrl.h"

namespace ViewCtrl {

void LogCommand(const DialogCtrl& runner, const std::string& problem) {
    // A command may run with no current event, so the log line gets a placeholder instead of
    // reading a name through null.
    const std::string event =
        runner.State().currentEvent ? runner.State().currentEvent->name : "(no event)";
    Engine::Log::Write(event + ": " + problem + ": " + runner.State().currentLine);
}

Model::Triggers* FirstTrigger(const std::string& id) {
    // Through the instance at each use: a continue replaces the saved half as a whole.
    TriggerCtrl* store = TriggerCtrl::Instance();
    if (!store || !store->allTriggers) return nullptr;
    // The pointer leads into the pool itself, so a caller's write changes the stored trigger; use
    // it at once and don't keep it.
    for (Model::Triggers& trigger : store->allTriggers->allTriggers.triggerPool)
        if (trigger.id == id) return &trigger;
    return nullptr;
}

MapViewCtrl& MapSwitcher() {
    MapViewCtrl* maps = MapViewCtrl::Instance();
    if (!maps) throw BadLine("the scene has no MapViewCtrl holding the maps");
    return *maps;
}

Engine::SceneObject* MapWithKey(const MapViewCtrl& maps, const std::string& key) {
    // find leaves the dictionary untouched for an unknown key, which the const reference requires.
    auto found = maps.mapDic.find(key);
    return found == maps.mapDic.end() ? nullptr : found->second.Get();
}

bool HasSection(const DialogSet& set, int section) {
    // An event without a script has no sections, whatever number is asked for.
    if (!set.eventData || !set.eventData->eventDefaultSet.dialog) return false;
    return ScriptSyntax::SectionAt(set.eventData->eventDefaultSet.dialog->text, section,
                                   set.splitChar)
        .has_value();
}

}  // namespace ViewCtrl
