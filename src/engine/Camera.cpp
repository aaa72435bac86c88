/*
 * Converts between world units and canvas pixels around the camera's position, and keeps a list of
 * active cameras shared by all scenes. Cameras join at the end of the list when enabled, so a
 * search from the front finds the earliest.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Backend.h"
#include "engine/Scene.h"

namespace Engine {

void Camera::Describe(TypeBuilder<Camera>& b) {
    b.Field("orthographicSize", &Camera::orthographicSize);
    b.Field("backgroundColor", &Camera::backgroundColor);
}

float Camera::PixelsPerUnit() const {
    // The canvas height spans twice orthographicSize: a size of 10 gives 1080 / 20 = 54. The
    // fallback of 1 keeps CanvasToWorld from dividing by zero.
    return orthographicSize > 0 ? float(kCanvasHeight) / (2 * orthographicSize) : 1;
}

Vec2 Camera::WorldToCanvas(Vec3 world) const {
    Vec3 eye = Object()->WorldPosition();
    float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + kCanvasWidth / 2.0f,
            (world.y - eye.y) * ppu + kCanvasHeight / 2.0f};
}

Vec3 Camera::CanvasToWorld(Vec2 canvas) const {
    Vec3 eye = Object()->WorldPosition();
    float ppu = PixelsPerUnit();
    return {(canvas.x - kCanvasWidth / 2.0f) / ppu + eye.x,
            (canvas.y - kCanvasHeight / 2.0f) / ppu + eye.y, 0};
}

Camera* Camera::Main() {
    return active_.empty() ? nullptr : active_.front();
}

Camera* Camera::MainOf(const Scene& scene) {
    for (Camera* c : active_)
        if (&c->GetScene() == &scene) return c;
    return nullptr;
}

void Camera::OnEnable() {
    active_.push_back(this);
}

void Camera::OnDisable() {
    std::erase(active_, this);
}

}  // namespace Engine
