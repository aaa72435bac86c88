#pragma once
// Point queries against the 2D colliders of a scene. Layers are the scene's named
// layers; a mask has bit (1 << layer) set for each layer it takes.

#include <string_view>

#include "engine/Math.h"

namespace Engine {

class BoxCollider2D;
class Scene;

class Physics2D {
  public:
    static constexpr int kAllLayers = -1;

    // The mask of the named layer; 0 (nothing) when the scene has no such layer.
    static int LayerMask(const Scene& scene, std::string_view layerName);

    // The active, enabled collider under `worldPoint` whose object's layer is in
    // `layerMask`; the last in tree order when several are; none when there is none.
    static BoxCollider2D* OverlapPoint(const Scene& scene, Vec2 worldPoint,
                                       int layerMask = kAllLayers);
    static BoxCollider2D* OverlapPoint(const Scene& scene, Vec2 worldPoint,
                                       std::string_view layerName);

    // A ray of no length from `worldPoint`: the same as OverlapPoint.
    static BoxCollider2D* RaycastPoint(const Scene& scene, Vec2 worldPoint,
                                       int layerMask = kAllLayers) {
        return OverlapPoint(scene, worldPoint, layerMask);
    }
    static BoxCollider2D* RaycastPoint(const Scene& scene, Vec2 worldPoint,
                                       std::string_view layerName) {
        return OverlapPoint(scene, worldPoint, layerName);
    }
};

}  // namespace Engine
