#pragma once
// Where the 1920x1080 canvas sits in a window of any size, and the way back from
// a window point to a canvas point. Pure arithmetic, so it is tested without a window.

#include "engine/Math.h"

namespace Engine {

// A rectangle in window coordinates: top-left corner and size, y down (as SDL counts).
struct WindowRect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(WindowRect, WindowRect) = default;
};

// The canvas scaled to fit `windowSize` keeping its aspect, centred, with black bars
// on the sides (pillarbox) or above and below (letterbox). Empty for an empty window.
WindowRect CanvasViewport(Vec2 windowSize);

// The render scale of a window `windowPixels` big: window pixels per canvas unit, as the
// canvas fits it letterboxed; 0 for an empty (minimised) window.
float RenderScale(Vec2 windowPixels);

// The size in pixels of the canvas drawn at `scale`: its canvas units times the scale,
// rounded, at least one pixel each way.
struct PixelExtent {
    int width = 0, height = 0;
    friend bool operator==(PixelExtent, PixelExtent) = default;
};
PixelExtent CanvasPixelsAt(float scale);

// Where a canvas already drawn at `canvas` pixels goes in a window `windowPixels` big:
// 1:1 on whole pixels, centred, when it is drawn at the window's own scale (within a
// pixel of the letterbox); else scaled into the letterbox (CanvasViewport).
WindowRect CanvasPlace(Vec2 windowPixels, PixelExtent canvas);

// The canvas point (origin bottom left, y up) under `point` (window coordinates, y down).
// Points on the black bars clamp to the nearest canvas edge, so a drag that slides off the
// picture keeps its item on screen. An empty window gives the canvas centre.
Vec2 WindowToCanvas(Vec2 windowSize, Vec2 point);

}  // namespace Engine
