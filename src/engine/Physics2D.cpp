/*
 * Answers point queries by walking the scene's object tree from each root, depth first, and
 * testing the box colliders it meets. The layer-name overload turns the name into a mask and
 * passes it on.
 */
#include "engine/Physics2D.h"

#include "engine/BoxCollider2D.h"
#include "engine/Scene.h"

namespace Engine {

int Physics2D::LayerMask(const Scene& scene, std::string_view layerName) {
    int index = scene.LayerIndex(layerName);
    // Layer 3 gives 8; index 31 gets no mask, since its bit is the sign bit of a 32-bit int.
    return index >= 0 && index < 31 ? 1 << index : 0;
}

namespace {

// Each hit overwrites `found`, parents before children, so the last one wins; an inactive object
// ends the walk for its whole subtree.
void Search(SceneObject* o, Vec2 point, int mask, BoxCollider2D*& found) {
    if (!o->activeInHierarchy()) return;
    bool onLayer = o->layer >= 0 && o->layer < 31 && (mask & (1 << o->layer)) != 0;
    if (onLayer)
        for (auto& c : o->Components())
            if (auto* box = dynamic_cast<BoxCollider2D*>(c.get());
                box && box->IsActiveAndEnabled() && box->ContainsPoint(point))
                found = box;
    for (auto& child : o->Children()) Search(child.get(), point, mask, found);
}

}  // namespace

BoxCollider2D* Physics2D::OverlapPoint(const Scene& scene, Vec2 worldPoint, int layerMask) {
    BoxCollider2D* found = nullptr;
    if (layerMask == 0) return found;
    for (auto& root : scene.Roots()) Search(root.get(), worldPoint, layerMask, found);
    return found;
}

BoxCollider2D* Physics2D::OverlapPoint(const Scene& scene, Vec2 worldPoint,
                                       std::string_view layerName) {
    return OverlapPoint(scene, worldPoint, LayerMask(scene, layerName));
}

}  // namespace Engine
