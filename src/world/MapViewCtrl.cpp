#include "world/MapViewCtrl.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/IDialog.h"
#include "core/MagicTool.h"
#include "core/UIParts.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "world/TriggerCtrl.h"

namespace ViewCtrl {

namespace {
constexpr const char* kCurrentMap = "当前地图";
constexpr const char* kWholeMap = "s07";
}  // namespace

void MapViewCtrl::Describe(Engine::TypeBuilder<MapViewCtrl>& b) {
    b.Field("maps", &MapViewCtrl::maps);
    b.Field("mapEventPool", &MapViewCtrl::mapEventPool);
    b.Field("mapPics", &MapViewCtrl::mapPics);
    b.Field("isWholeMap", &MapViewCtrl::isWholeMap);
    b.Field("goToMap", &MapViewCtrl::goToMap);
    b.Operation("MapReset", &MapViewCtrl::MapReset);
    b.Operation("MapChange", &MapViewCtrl::MapChange);
    b.Operation("ShowTheLoadedMap", &MapViewCtrl::ShowTheLoadedMap);
    b.Operation("AddAllMaps", &MapViewCtrl::AddAllMaps);
}

void MapViewCtrl::Awake() {
    SingleTon::Awake();
    // A duplicate is on its way out: it neither collects maps nor takes the UI's hook.
    if (Instance() != this) return;
    AddAllMaps();
    authoredPictures_->Record(maps);
    // One map at a time, so a repeated key (a scene mistake) costs only that map: the
    // first holder of the key stays and the later maps are still keyed.
    for (const Engine::ObjectRef& map : maps) {
        try {
            Utility::MagicTool::StrToGameObjectDictionary(mapDic, {map});
        } catch (const Utility::DuplicateKeyError& e) {
            Engine::Log::Write("MapViewCtrl: two maps answer to \"" + e.Key() + "\"; " +
                               map->Path() + " is left out");
        }
    }
    UIParts::SetMapView(this);
}

void MapViewCtrl::OnDestroy() {
    if (UIParts::MapView() == this) UIParts::SetMapView(nullptr);
}

void MapViewCtrl::AddAllMaps() {
    for (const auto& child : Object()->Children()) maps.emplace_back(child.get());
}

Engine::SceneObject* MapViewCtrl::MapNamed(const std::string& key, const char* operation) const {
    auto found = mapDic.find(key);
    Engine::SceneObject* map = found == mapDic.end() ? nullptr : found->second.Get();
    if (!map)
        Engine::Log::Write(std::string("MapViewCtrl.") + operation + ": no map \"" + key +
                           "\"; the shown map stays");
    return map;
}

void MapViewCtrl::HideAll(const std::vector<Engine::ObjectRef>& list) const {
    for (const Engine::ObjectRef& map : list)
        if (map) map->SetActive(false);
}

// The runner looks up a map's entry event on the map it believes is shown; after a new
// game or a continue that is the map shown here, not the one the last story ended on.
void MapViewCtrl::TellTheRunner(Engine::SceneObject* map) const {
    if (System::IDialog* dialog = System::Dialog()) dialog->SetCurrentMap(map);
}

void MapViewCtrl::MapReset() {
    Engine::SceneObject* first = MapNamed("s01", "MapReset");
    if (!first) return;
    std::vector<Engine::ObjectRef> all;
    for (const auto& [key, map] : mapDic) all.push_back(map);
    HideAll(all);
    first->SetActive(true);
    isWholeMap = false;
    TellTheRunner(first);
}

void MapViewCtrl::MapChange() {
    System::GameManager* manager = System::GameManager::Instance();
    if (!manager || !manager->GameCurrentState(System::GameStates::Explore)) return;
    Engine::SceneObject* whole = MapNamed(kWholeMap, "MapChange");
    if (!whole) return;
    std::vector<Engine::ObjectRef> all;
    for (const auto& [key, map] : mapDic) all.push_back(map);
    HideAll(all);
    whole->SetActive(true);
    isWholeMap = true;
    if (UIParts* ui = UIParts::Instance())
        ui->MapHintChange();
    else
        Engine::Log::Write("MapViewCtrl.MapChange: no UIParts to update the map hints");
    System::GameEvents::unlockMap.Raise();
}

void MapViewCtrl::ShowTheLoadedMap() {
    TriggerCtrl* store = TriggerCtrl::Instance();
    Model::Triggers* current = nullptr;
    if (store && store->allTriggers)
        for (Model::Triggers& trigger : store->allTriggers->allTriggers.triggerPool)
            if (trigger.id == kCurrentMap) {
                current = &trigger;
                break;
            }
    if (!current) {
        Engine::Log::Write(std::string("MapViewCtrl.ShowTheLoadedMap: no trigger \"") +
                           kCurrentMap + "\" in the store; the shown map stays");
        return;
    }
    const bool fresh = current->triggerStep == 0;  // a new game: the first map
    const int n = fresh ? 1 : current->triggerStep;
    const std::string key = "s" + Utility::MagicTool::Add0ToInt(n, 2);
    // Checked before anything changes, so a step naming no map leaves the world as it is.
    Engine::SceneObject* map = MapNamed(key, "ShowTheLoadedMap");
    if (!map) return;
    // The step is written before any object changes activity, while `current` is
    // certainly valid: activity hooks run content code that could touch the store.
    if (fresh) current->triggerStep = 1;
    // The flag tells what is shown, whatever was shown before the game was left.
    const bool whole = key == kWholeMap;
    isWholeMap = whole;
    HideAll(maps);
    // A new game opens the map button when its story says so, also after an earlier game
    // in this run had it open.
    if (goToMap) goToMap->SetActive(!fresh && !whole);
    map->SetActive(true);
    TellTheRunner(map);
    // A continue enters Explore before it loads, so the backpack bar was switched for the
    // map shown before; it follows the map shown now.
    System::GameManager* manager = System::GameManager::Instance();
    if (manager && manager->GameCurrentState(System::GameStates::Explore))
        if (UIParts* ui = UIParts::Instance()) ui->SetUIPartsActive("ItemUI", !whole);
    // The map locks follow the triggers just loaded (or reset): a continue can show the
    // whole map at once, without its button or a script opening it.
    System::GameEvents::unlockMap.Raise();
    Engine::Log::Write("true;");
}

}  // namespace ViewCtrl
