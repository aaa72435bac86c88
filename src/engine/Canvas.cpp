/*
 * Finds what to draw by walking the object tree depth first, parents before children.
 * CollectCanvases carries on into nested canvases so that they are listed too, while CollectLayer
 * stops at them, which keeps an object out of two layers at once.
 */
#include "engine/Canvas.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace Engine {

void Canvas::Describe(TypeBuilder<Canvas>& b) {
    b.Field("sortingOrder", &Canvas::sortingOrder);
}

namespace {

bool HasCanvasAbove(const SceneObject& object) {
    // A disabled canvas higher up does not count, so one below it is treated as top-level.
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

void CollectCanvases(SceneObject* o, std::vector<Canvas*>& out) {
    if (!o->activeInHierarchy()) return;
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) out.push_back(c);
    for (auto& child : o->Children()) CollectCanvases(child.get(), out);
}

void CollectLayer(SceneObject* o, bool isRoot, std::vector<SceneObject*>& out) {
    if (!o->activeInHierarchy()) return;
    // The root is exempt because its own canvas would end the walk at once. A nested canvas that
    // is disabled does not cut the walk, so its objects join this layer.
    if (!isRoot)
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return;
    out.push_back(o);
    for (auto& child : o->Children()) CollectLayer(child.get(), false, out);
}

}  // namespace

void Canvas::OnEnable() {
    SceneObject* o = Object();
    if (HasCanvasAbove(*o)) return;
    Vec3 at = o->WorldPosition();
    if (at.x != 0 || at.y != 0 || o->localScale != Vec3{1, 1, 1} || o->rotationZ != 0) {
        Log::Write("Canvas \"" + o->Path() +
                   "\" moved to the world origin with scale 1: widget positions are canvas pixels");
        o->SetWorldPosition({0, 0, at.z});
        o->localScale = {1, 1, 1};
        o->rotationZ = 0;
    }
}

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (auto& root : scene.Roots()) CollectCanvases(root.get(), canvases);
    // The sort must be stable to keep tree order among equals: A, B, C with orders 1, 0, 1 become
    // B, A, C.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

std::vector<SceneObject*> CanvasObjectsInDrawOrder(const Canvas& canvas) {
    std::vector<SceneObject*> objects;
    CollectLayer(canvas.Object(), true, objects);
    return objects;
}

}  // namespace Engine
