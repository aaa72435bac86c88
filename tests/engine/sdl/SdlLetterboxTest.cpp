// Window points to canvas points through the letterbox, for windows of other shapes.

#include <gtest/gtest.h>

#include "engine/sdl/Letterbox.h"

using namespace Engine;

namespace {
// Checks how a 1920x1080 canvas is fitted into a window, with tables of worked cases. Window
// points count y down from the top left and canvas points count it up from the bottom left, so the
// expected values take off the bar, divide by the scale and flip y. CanvasViewport gives the
// rectangle the picture covers, and WindowToCanvas maps that rectangle's edges to the canvas
// edges.
struct Case {
    const char* what;
    Vec2 window, point, canvas;
};
}  // namespace

// At 1280x720 the scale is 2/3, so (320, 540) gives 320 * 1.5 = 480 and 1080 - 540 * 1.5 = 270. A
// point in a bar is clamped on that axis alone: at 2560x1080, 2500 - 320 = 2180 becomes 1920 while
// y still converts to 810. A window of no size has no scale, and the canvas centre is expected.
TEST(SdlLetterbox, WindowToCanvasFollowsTheBars) {
    const Case cases[] = {
        {"same shape, top left", {1280, 720}, {0, 0}, {0, 1080}},
        {"same shape, bottom right", {1280, 720}, {1280, 720}, {1920, 0}},
        {"same shape, centre", {1280, 720}, {640, 360}, {960, 540}},
        {"same shape, y grows upwards", {1280, 720}, {320, 540}, {480, 270}},
        // A square window: the canvas is 1000x562.5, with bars of 218.75 above and below.
        {"square, top edge of the picture", {1000, 1000}, {500, 218.75f}, {960, 1080}},
        {"square, bottom left of the picture", {1000, 1000}, {0, 781.25f}, {0, 0}},
        {"square, centre", {1000, 1000}, {500, 500}, {960, 540}},
        {"square, upper bar clamps to the top", {1000, 1000}, {250, 100}, {480, 1080}},
        {"square, lower bar clamps to the bottom", {1000, 1000}, {250, 990}, {480, 0}},
        // A wide window: the canvas at scale 1, with bars of 320 at the sides.
        {"wide, left edge of the picture", {2560, 1080}, {320, 0}, {0, 1080}},
        {"wide, right edge of the picture", {2560, 1080}, {2240, 1080}, {1920, 0}},
        {"wide, centre", {2560, 1080}, {1280, 540}, {960, 540}},
        {"wide, left bar clamps to the left edge", {2560, 1080}, {100, 540}, {0, 540}},
        {"wide, right bar clamps to the right edge", {2560, 1080}, {2500, 270}, {1920, 810}},
        {"minimised window", {0, 0}, {10, 10}, {960, 540}},
    };
    for (const Case& c : cases) {
        Vec2 got = WindowToCanvas(c.window, c.point);
        EXPECT_NEAR(got.x, c.canvas.x, 0.01f) << c.what;
        EXPECT_NEAR(got.y, c.canvas.y, 0.01f) << c.what;
    }
}

// The smaller ratio sets the scale: for 1000x1000 that is 1000 / 1920, so the height is 562.5 and
// each bar (1000 - 562.5) / 2 = 218.75. One zero side is enough to expect a default WindowRect.
TEST(SdlLetterbox, ViewportKeepsTheAspectAndCentres) {
    const struct {
        Vec2 window;
        WindowRect view;
    } cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}},
        {{1000, 1000}, {0, 218.75f, 1000, 562.5f}},
        {{2560, 1080}, {320, 0, 1920, 1080}},
        {{0, 500}, {}},
    };
    for (const auto& c : cases) {
        WindowRect got = CanvasViewport(c.window);
        EXPECT_NEAR(got.x, c.view.x, 0.01f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(got.y, c.view.y, 0.01f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(got.w, c.view.w, 0.01f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(got.h, c.view.h, 0.01f) << c.window.x << "x" << c.window.y;
    }
}
