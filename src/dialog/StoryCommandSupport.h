#pragma once
// What the story commands share: their log line for a request that cannot be carried
// out, and the ways they reach the trigger store, the maps and the event sections.
//
// A request that cannot be carried out and changes nothing is either thrown as BadLine
// (the runner logs it and moves on one line) or, for the commands that leave the line
// waiting for a tap, written here with LogCommand.

#include <string>

#include "dialog/LineFields.h"
#include "model/TriggerData.h"

namespace Engine {
class SceneObject;
}

namespace ViewCtrl {

class DialogCtrl;
class DialogSet;
class MapViewCtrl;

// Writes "<event being played>: <problem>: <the runner's current line>".
void LogCommand(const DialogCtrl& runner, const std::string& problem);

// The first trigger of the store with `id`; none without it (or without a store).
Model::Triggers* FirstTrigger(const std::string& id);

// The map switcher. Throws BadLine when the scene has none.
MapViewCtrl& MapSwitcher();
// The map under `key`; none when the switcher has no such map.
Engine::SceneObject* MapWithKey(const MapViewCtrl& maps, const std::string& key);

// True when the event shown by `set` has a section `section` in its script.
bool HasSection(const DialogSet& set, int section);

}  // namespace ViewCtrl
