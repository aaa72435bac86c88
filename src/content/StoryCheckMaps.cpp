// The maps: a new game starts on map s01 (the current-map trigger "当前地图" at step 0
// means the first map), the trigger must be there for 场景 and a continue to show the
// right map, and no two maps may answer to one key.

#include <map>
#include <string>

#include "content/StoryCheckTopics.h"
#include "engine/SceneObject.h"
#include "world/MapViewCtrl.h"

namespace Content {

namespace {
constexpr const char* kStartMap = "s01";
constexpr const char* kCurrentMapTrigger = "当前地图";
}  // namespace

void CheckMaps(const StoryIndex& index, Problems& problems) {
    if (!index.mapView) return;
    const Place at = index.PlaceOf(*index.mapView->Object());
    if (!index.mapByKey.count(kStartMap))
        Error(problems, at,
              std::string("the MapViewCtrl has no map ") + kStartMap +
                  " among its children: a new game starts there and shows nothing");
    if (!index.HasTrigger(kCurrentMapTrigger))
        Error(problems, at,
              std::string("the trigger store has no trigger \"") + kCurrentMapTrigger +
                  "\": a continue cannot show the map the child was on");
    std::map<std::string, const Engine::SceneObject*> first;
    for (const Engine::SceneObject* map : index.maps) {
        auto [holder, fresh] = first.try_emplace(*ViewCtrl::ScriptSyntax::Field(map->name, 0), map);
        if (!fresh)
            Error(problems, index.PlaceOf(*map),
                  "the maps " + holder->second->name + " and " + map->name +
                      " answer to one key \"" + holder->first + "\"; the second is left out");
    }
}

}  // namespace Content
