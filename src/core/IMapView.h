#pragma once
// What the UI registry needs from the map switcher: whether the whole map is shown,
// and showing the loaded map. The map switcher lives above the game core, so it plugs
// itself in through `UIParts::SetMapView`; until one is installed the whole map is
// never shown and there is no loaded map to show.

namespace ViewCtrl {

class IMapView {
  public:
    virtual ~IMapView() = default;
    virtual bool IsWholeMap() const = 0;
    virtual void ShowTheLoadedMap() = 0;
};

}  // namespace ViewCtrl
