#include "engine/sdl/Letterbox.h"

#include <algorithm>

#include "engine/Backend.h"

namespace Engine {

WindowRect CanvasViewport(Vec2 windowSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {};
    float scale = std::min(windowSize.x / kCanvasWidth, windowSize.y / kCanvasHeight);
    float w = kCanvasWidth * scale, h = kCanvasHeight * scale;
    return {(windowSize.x - w) / 2, (windowSize.y - h) / 2, w, h};
}

Vec2 WindowToCanvas(Vec2 windowSize, Vec2 point) {
    WindowRect view = CanvasViewport(windowSize);
    if (view.w <= 0 || view.h <= 0) return {kCanvasWidth / 2.0f, kCanvasHeight / 2.0f};
    float x = (point.x - view.x) / view.w * kCanvasWidth;
    float yDown = (point.y - view.y) / view.h * kCanvasHeight;
    x = std::clamp(x, 0.0f, float(kCanvasWidth));
    yDown = std::clamp(yDown, 0.0f, float(kCanvasHeight));
    return {x, kCanvasHeight - yDown};
}

}  // namespace Engine
