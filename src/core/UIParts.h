#pragma once
// UIParts: the registry of the game's UI panels ("UI parts") by short name (the single
// instance of its type). Every other component shows or hides a panel by naming it
// here; the registry switches the large panels itself on every change of game state,
// and tells the dialog runner each frame whether the task or badge panel is open.
//
// A part's key is its object's name before the first '_': "ItemUI_left" answers to "ItemUI".

#include <map>
#include <string>
#include <vector>

#include "core/GameStates.h"
#include "core/SingleTon.h"
#include "engine/Handle.h"

namespace ViewCtrl {

class IMapView;

class UIParts : public Utility::SingleTon<UIParts> {
    BB_COMPONENT(UIParts)
  public:
    std::vector<Engine::ObjectRef> uIpartsGameObject;  // the part objects (scene data)
    std::map<std::string, Engine::ObjectRef> uiDic;    // filled once, at creation

    // Sets the part's own active flag; an unknown name logs "UIpart not found".
    void SetUIPartsActive(const std::string& partName, bool active);
    // The part's object; none for an unknown name.
    Engine::SceneObject* GetUIParts(const std::string& partName) const;
    // Sets `active` on every object named childName in the part's subtree (the part
    // itself and inactive objects included); nothing for an unknown part.
    void SetChildUIActive(const std::string& partName, const std::string& childName, bool active);
    // The handler of gameChangeState: switches the large panels for the new state
    // (Explore shows the backpack bar "ItemUI" only off the whole map).
    void UIChange(System::GameStates obj);
    // Shows "ItemUI" and "GoToMap" unless the whole map is shown; logs "Hint".
    void MapHintChange();
    // Enters Explore on the loaded map (bound to a control in the scene).
    void ChangeToExplore();

    // The map switcher plugs in here (none: no map switcher). It must remove itself
    // (SetMapView(nullptr)) before it is destroyed.
    static void SetMapView(IMapView* view);
    static IMapView* MapView();
    // The part's own flag; false for an unknown part.
    bool IsPartActiveSelf(const std::string& partName) const;

  protected:
    // The single-instance step, the registry, then the subscription of UIChange.
    void Awake() override;
    // Removes the subscription made at creation; it is not made again.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Unsubscribe();
    // The map switcher shows the whole map now.
    static bool IsWholeMapShown();
    bool subscribed_ = false;
    static inline IMapView* mapView_ = nullptr;
};

}  // namespace ViewCtrl
