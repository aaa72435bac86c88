/*
 * Collects the panel objects listed in the scene into a map by short name, and shows or hides them
 * on request or when the game state changes. Awake fills the map and subscribes UIChange, which
 * then switches panels through the same SetUIPartsActive that other code calls. Whether the
 * backpack bar appears also depends on the map view plugged in through SetMapView. That pointer is
 * static, so it belongs to the type and not to one instance.
 */
#include "core/UIParts.h"

#include "core/GameEvents.h"
#include "core/IMapView.h"
#include "core/MagicTool.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace ViewCtrl {

using System::GameEvents;
using System::GameStates;

void UIParts::Describe(Engine::TypeBuilder<UIParts>& b) {
    b.Field("uIpartsGameObject", &UIParts::uIpartsGameObject);
    b.Operation("MapHintChange", &UIParts::MapHintChange);
    b.Operation("ChangeToExplore", &UIParts::ChangeToExplore);
}

void UIParts::Awake() {
    // The base call may mark this object for destruction as a duplicate, yet the steps below still
    // run. Such a duplicate also subscribes, and Unsubscribe takes that back when it is disabled
    // or destroyed.
    SingleTon::Awake();
    // One object at a time, so a duplicated key (a scene mistake) costs only that
    // object: the first holder of the key stays and every other part still registers.
    for (const Engine::ObjectRef& part : uIpartsGameObject) {
        try {
            Utility::MagicTool::StrToGameObjectDictionary(uiDic, {part});
        } catch (const Utility::DuplicateKeyError& e) {
            Engine::Log::Write("UIParts: two parts answer to \"" + e.Key() + "\"; " + part->Path() +
                               " is left out");
        }
    }
    GameEvents::gameChangeState.Subscribe(this, &UIParts::UIChange);
    subscribed_ = true;
}

void UIParts::OnDisable() {
    Unsubscribe();
}

void UIParts::OnDestroy() {
    Unsubscribe();
}

// Both OnDisable and OnDestroy come here; the flag makes the second call do nothing, and covers an
// object whose Awake did not reach the subscription.
void UIParts::Unsubscribe() {
    if (!subscribed_) return;
    GameEvents::gameChangeState.Unsubscribe(this, &UIParts::UIChange);
    subscribed_ = false;
}

bool UIParts::IsPartActiveSelf(const std::string& partName) const {
    Engine::SceneObject* part = GetUIParts(partName);
    // This is the part's own flag: a part under a hidden parent still counts as active.
    return part && part->activeSelf();
}

void UIParts::SetUIPartsActive(const std::string& partName, bool active) {
    Engine::SceneObject* part = GetUIParts(partName);
    if (!part) {
        Engine::Log::Write("UIpart not found");
        return;
    }
    part->SetActive(active);
}

Engine::SceneObject* UIParts::GetUIParts(const std::string& partName) const {
    // Looked up with find(), since operator[] would add an empty entry for an unknown name and
    // cannot be used in a const method.
    auto found = uiDic.find(partName);
    return found == uiDic.end() ? nullptr : found->second.Get();
}

namespace {
// The walk goes on below a match, so two objects of the same name, even one inside the other, are
// both set. The parent is set before its children.
void SetNamedInSubtree(Engine::SceneObject& object, const std::string& childName, bool active) {
    if (object.name == childName) object.SetActive(active);
    for (const auto& child : object.Children()) SetNamedInSubtree(*child, childName, active);
}
}  // namespace

void UIParts::SetChildUIActive(const std::string& partName, const std::string& childName,
                               bool active) {
    if (Engine::SceneObject* part = GetUIParts(partName))
        SetNamedInSubtree(*part, childName, active);
}

// Each case touches only the panels it names, and the rest keep their state: Main, for one, leaves
// "ItemUI" as it was.
void UIParts::UIChange(GameStates obj) {
    switch (obj) {
        case GameStates::Main:
            SetUIPartsActive("MainUI", true);
            SetUIPartsActive("ExploreUI", false);
            SetUIPartsActive("DialogUI", false);
            break;
        case GameStates::Explore:
            SetUIPartsActive("DialogUI", false);
            SetUIPartsActive("MainUI", false);
            SetUIPartsActive("ExploreUI", true);
            SetUIPartsActive("TaskView", false);
            // The whole map has no backpack (MapHintChange); back from a dialog held
            // there, the bar stays away.
            SetUIPartsActive("ItemUI", !IsWholeMapShown());
            break;
        case GameStates::Dialog:
            // "DialogUI" is shown by the first text line, not by entering the state.
            SetUIPartsActive("MainUI", false);
            SetUIPartsActive("ExploreUI", false);
            SetUIPartsActive("ItemUI", false);
            break;
        case GameStates::Task:
            // Task changes no panel here, so whatever was open before stays open.
            break;
        case GameStates::MiniGameChoice:
            SetUIPartsActive("MainUI", false);
            SetUIPartsActive("ExploreUI", false);
            SetUIPartsActive("DialogUI", false);
            SetUIPartsActive("ItemUI", false);
            SetUIPartsActive("MiniGameChoiceUI", true);
            break;
    }
}

bool UIParts::IsWholeMapShown() {
    // With no map view plugged in this is false, so "ItemUI" is shown in Explore.
    return mapView_ && mapView_->IsWholeMap();
}

void UIParts::MapHintChange() {
    bool wholeMap = IsWholeMapShown();
    SetUIPartsActive("ItemUI", !wholeMap);
    SetUIPartsActive("GoToMap", !wholeMap);
    Engine::Log::Write("Hint");
}

void UIParts::ChangeToExplore() {
    Engine::Log::Write("explore");
    // The map view is switched before the state is raised, because UIChange asks it whether the
    // whole map is shown when deciding on "ItemUI".
    if (mapView_) mapView_->ShowTheLoadedMap();
    GameEvents::gameChangeState.Raise(GameStates::Explore);
    GameEvents::enterScene.Raise();
}

// The pointer is not owned and replaces the one set before. It can be set before a UIParts exists.
void UIParts::SetMapView(IMapView* view) {
    mapView_ = view;
}

IMapView* UIParts::MapView() {
    return mapView_;
}

}  // namespace ViewCtrl
