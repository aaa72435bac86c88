// Event objects and their records: every object with a DialogSet shows a record of the
// event pools (the maps' mapEventPool, which the event commands search, and the dialog
// runner's allEventData, which saves and resets walk); no two objects show one record,
// except a role, which walks from object to object; a record no object shows is a warning.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/StoryCheckTopics.h"
#include "dialog/DialogCtrl.h"
#include "engine/SceneObject.h"
#include "world/DialogSet.h"
#include "world/MapViewCtrl.h"

namespace Content {

namespace {

struct Pool {
    const Model::EventPoolSo* pool;
    std::string holder;       // who reads it, for messages
    std::string consequence;  // what goes wrong for an event it lacks
};

std::vector<Pool> EventPools(const StoryIndex& index) {
    std::vector<Pool> pools;
    if (index.mapView && index.mapView->mapEventPool)
        pools.push_back({index.mapView->mapEventPool, "the MapViewCtrl's mapEventPool",
                         "the 事件 commands cannot find it"});
    if (index.runner && index.runner->allEventData &&
        (pools.empty() || pools.front().pool != index.runner->allEventData))
        pools.push_back({index.runner->allEventData, "the DialogCtrl's allEventData",
                         "its step is never saved, loaded or reset"});
    return pools;
}

bool InPool(const Model::EventPoolSo& pool, const Model::EventDataSo* event) {
    return std::find(pool.eventPool.begin(), pool.eventPool.end(), event) != pool.eventPool.end();
}

bool IsRole(const Model::EventDataSo& event) {
    return !event.eventDefaultSet.roleID.empty() || !event.eventDefaultSet.roleName.empty();
}

}  // namespace

void CheckEventObjects(const StoryIndex& index, Problems& problems) {
    const std::vector<Pool> pools = EventPools(index);
    std::map<const Model::EventDataSo*, const Engine::SceneObject*> shownBy;
    for (const ViewCtrl::DialogSet* set : index.eventObjects) {
        const Engine::SceneObject& object = *set->Object();
        const Place place = index.PlaceOf(object);
        const Model::EventDataSo* event = set->eventData;
        if (!event) {
            Error(problems, place,
                  "the event object " + object.name + " has a DialogSet without its eventData");
            continue;
        }
        for (const Pool& pool : pools)
            if (!InPool(*pool.pool, event))
                Error(problems, place,
                      "the event object " + object.name + " shows the record " + event->name +
                          ", which " + pool.holder + " (" + pool.pool->name +
                          ") does not list: " + pool.consequence);
        auto [first, fresh] = shownBy.try_emplace(event, &object);
        if (!fresh && !IsRole(*event))
            Error(problems, place,
                  "the event objects " + first->second->Path() + " and " + object.Path() +
                      " share the record " + event->name +
                      "; give each event its own record (only a role walks between objects)");
    }
    std::set<const Model::EventDataSo*> warned;
    for (const Pool& pool : pools)
        for (const Model::EventDataSo* event : pool.pool->eventPool)
            if (event && !shownBy.count(event) && warned.insert(event).second)
                Warning(problems, index.PlaceOfRecord(event->name),
                        "the event " + event->name + " of " + pool.pool->name +
                            " is shown by no event object");
}

}  // namespace Content
