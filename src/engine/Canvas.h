#pragma once
// A screen-space UI canvas in reference pixels (1920 x 1080, origin bottom left, y up).
//
// The object carrying a Canvas and its subtree are drawn over the world, widgets in
// tree order (later siblings and children on top). A top-level canvas keeps its
// object at the world origin with scale 1, so that a widget's world position is its
// canvas pixel position and game code can put a widget at the pointer position.
// A canvas inside another is a layer of its own, sorted with all the others.

#include <vector>

#include "engine/Component.h"

namespace Engine {

class Scene;

class Canvas : public Component {
    BB_COMPONENT(Canvas)
  public:
    int sortingOrder = 0;  // higher draws on top

  protected:
    void OnEnable() override;
};

// The active canvases of `scene` from bottom to top: by sortingOrder, then tree order.
std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);

// The active objects of `canvas`'s layer in drawing order (the canvas's own object
// first), leaving out the subtrees of canvases nested inside it.
std::vector<SceneObject*> CanvasObjectsInDrawOrder(const Canvas& canvas);

}  // namespace Engine
