#pragma once
// MapViewCtrl: the map switcher (the single instance of its type). The maps are the
// direct children of its own object, keyed by the part of their name before the first
// '_' ("s01" the first map, "s07" the whole map); exactly one is shown at a time. It
// shows the first map for a new game, the whole map on request, or the map the
// current-map trigger "当前地图" names, and tells the UI whether the whole map is shown.
//
// A map key, or a current-map step, that names no map is logged and changes nothing.

#include <map>
#include <string>
#include <vector>

#include "core/IMapView.h"
#include "core/SingleTon.h"
#include "engine/Fresh.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "model/EventData.h"
#include "world/MapPictures.h"

namespace ViewCtrl {

class MapViewCtrl : public Utility::SingleTon<MapViewCtrl>, public IMapView {
    BB_COMPONENT(MapViewCtrl)
  public:
    std::vector<Engine::ObjectRef> maps;              // the direct children, in child order
    std::map<std::string, Engine::ObjectRef> mapDic;  // map key -> map, filled at creation
    Model::EventPoolSo* mapEventPool = nullptr;       // the pool the "事件" command searches
    std::vector<Engine::Sprite*> mapPics;             // authored; not read
    bool isWholeMap = false;                          // the whole map "s07" is shown
    Engine::ObjectRef goToMap;                        // the go-to-map button

    // Hides every map and shows "s01" (the main menu's start); isWholeMap = false.
    void MapReset();
    // In Explore only: hides every map, shows "s07", sets isWholeMap, updates the UI
    // hints and broadcasts unlockMap. Outside Explore it does nothing.
    void MapChange();
    // Shows the map named by the current-map trigger (step 0 becomes 1, the first map, and
    // hides goToMap; any other step shows goToMap, except on the whole map), sets isWholeMap for
    // it, while exploring shows the backpack bar unless it is the whole map, then
    // broadcasts unlockMap so the map locks follow the triggers.
    void ShowTheLoadedMap() override;
    // Appends every direct child of this object to maps, in child order.
    void AddAllMaps();
    // The objects the "动画" command shows and hides back as the scene authored them.
    void RestoreAuthoredPictures() const { authoredPictures_->Restore(); }

    bool IsWholeMap() const override { return isWholeMap; }

  protected:
    // The single-instance step, then the maps are collected and keyed; plugs into UIParts.
    void Awake() override;
    void OnDestroy() override;

  private:
    // The map under `key`; logs and gives none when there is none.
    Engine::SceneObject* MapNamed(const std::string& key, const char* operation) const;
    void TellTheRunner(Engine::SceneObject* map) const;
    void HideAll(const std::vector<Engine::ObjectRef>& list) const;

    Engine::Fresh<MapPictures> authoredPictures_;  // taken as the maps are collected
};

}  // namespace ViewCtrl
