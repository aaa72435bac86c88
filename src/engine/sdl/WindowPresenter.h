#pragma once
// Showing the finished canvas in a window that has no GPU. A software GL driver (Mesa's
// llvmpipe, as under Xvfb or on a machine without a graphics card) spends tens of
// milliseconds of several cores on every frame it rasterises, and keeps every picture a
// second time as a texture. Without a GPU the frame is therefore laid on a canvas surface
// by the Compositor, as headless, and shown here: scaled once to the window's pixels
// (bilinear, letterboxed) straight into the window's own surface, which SDL hands to the
// display (X shared memory on X11). Presenting does not wait for the display, so the
// loop's pacer keeps to 60 frames a second.

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/sdl/SdlTexture.h"

namespace Engine {

class WindowPresenter {
  public:
    explicit WindowPresenter(SDL_Window* window) : window_(window) {}
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Shows `canvas` (ARGB8888, at the window's scale or 1920x1080) letterboxed in the
    // window, 1:1 when it is at the window's scale; false (logged once)
    // when the window has no surface to show it on. With `rows` (canvas rows [first,
    // last) that changed since the last Show), only the window rows they scale to are
    // made again and handed to the display, where the scale lets them be made exactly as
    // a whole frame would make them; otherwise, and after a resize, the whole canvas.
    bool Show(SDL_Surface* canvas, const std::vector<std::pair<int, int>>* rows = nullptr);
    // Window rows made by the last Show.
    int ShownRows() const { return shownRows_; }

  private:
    SDL_Window* window_;
    bool told_ = false;
    int shownW_ = 0, shownH_ = 0;    // the window surface's size the bars were last filled for
    int canvasW_ = 0, canvasH_ = 0;  // and the canvas's
    SurfacePtr view_;                // the canvas's pixels seen in the window's format
    void* viewOf_ = nullptr;
    SurfacePtr strip_;  // rows scaled with a margin, before the margin is cut off
    int shownRows_ = 0;
    bool StretchRows(SDL_Surface* source, SDL_Surface* window, const SDL_Rect& place,
                     const std::vector<std::pair<int, int>>& rows, std::vector<SDL_Rect>& made);
};

// True when `renderer` draws through a software rasteriser (SDL's own, or a GL driver that
// is one); its GL context must be current, as SDL leaves it after making the renderer.
bool RasterisesInSoftware(SDL_Renderer* renderer);

// True when this machine shows a GPU device a GL driver could use (Linux: /dev/dri).
bool HasGpuDevice();

}  // namespace Engine
