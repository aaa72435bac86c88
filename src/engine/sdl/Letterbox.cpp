/*
 * Fits the fixed canvas into a window by the smaller of the two axis ratios, so one axis is filled
 * and the other gets equal bars. Placing a drawn canvas and mapping a window point back both start
 * from that one fitted rectangle.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/Backend.h"

namespace Engine {

WindowRect CanvasViewport(Vec2 windowSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {};
    // A 1920x1200 window gives ratios 1 and 1.11, so the scale is 1 and bars of 60 remain above
    // and below.
    float scale = std::min(windowSize.x / kCanvasWidth, windowSize.y / kCanvasHeight);
    float w = kCanvasWidth * scale, h = kCanvasHeight * scale;
    return {(windowSize.x - w) / 2, (windowSize.y - h) / 2, w, h};
}

float RenderScale(Vec2 windowPixels) {
    if (windowPixels.x <= 0 || windowPixels.y <= 0) return 0;
    return std::min(windowPixels.x / kCanvasWidth, windowPixels.y / kCanvasHeight);
}

PixelExtent CanvasPixelsAt(float scale) {
    if (scale == 1) return {kCanvasWidth, kCanvasHeight};
    return {std::max(1, int(std::lround(kCanvasWidth * double(scale)))),
            std::max(1, int(std::lround(kCanvasHeight * double(scale))))};
}

WindowRect CanvasPlace(Vec2 windowPixels, PixelExtent canvas) {
    WindowRect view = CanvasViewport(windowPixels);
    if (view.w <= 0 || view.h <= 0) return view;
    const float w = float(canvas.width), h = float(canvas.height);
    // The pixel of tolerance absorbs the rounding in CanvasPixelsAt: a 1366x768 window has a
    // 1365.33x768 letterbox but a 1365x768 canvas, placed at x = floor(0.5) = 0. A canvas larger
    // than the window would lose its edges at 1:1.
    if (std::abs(view.w - w) > 1 || std::abs(view.h - h) > 1 || w > windowPixels.x ||
        h > windowPixels.y)
        return view;
    return {std::floor((windowPixels.x - w) / 2), std::floor((windowPixels.y - h) / 2), w, h};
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
