#pragma once
// The orthographic camera that shows the world: centred on its object's position,
// `orthographicSize` world units from the centre to the top edge of the 1920 x 1080
// canvas (5 by default, so one world unit is 108 canvas pixels).

#include <vector>

#include "engine/Component.h"

namespace Engine {

class Scene;

class Camera : public Component {
    BB_COMPONENT(Camera)
  public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Black();

    // Canvas pixels per world unit.
    float PixelsPerUnit() const;
    Vec2 WorldToCanvas(Vec3 world) const;
    // The world point under a canvas point (z = 0).
    Vec3 CanvasToWorld(Vec2 canvas) const;

    // The first camera that became active and still is; none when there is none.
    static Camera* Main();
    // The same, among the cameras of `scene`.
    static Camera* MainOf(const Scene& scene);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static inline std::vector<Camera*> active_;
};

}  // namespace Engine
