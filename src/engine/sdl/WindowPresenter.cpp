#include "engine/sdl/WindowPresenter.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>

#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/sdl/Letterbox.h"

namespace Engine {

namespace {
constexpr int kStripRows = 64;  // window rows scaled at a time when only some changed
}

bool WindowPresenter::StretchRows(SDL_Surface* source, SDL_Surface* window, const SDL_Rect& place,
                                  const std::vector<std::pair<int, int>>& rows,
                                  std::vector<SDL_Rect>& made) {
    // Window row j samples canvas row (j + 1/2) * p / q - 1/2 (16.16 fixed point, from
    // the rectangle's top). With q a power of two the step is exact, so rows cut at
    // multiples of q (canvas rows at multiples of p) sample the canvas just as the whole
    // frame does; one cell more on each side gives the filter its neighbours, and is cut.
    const int srcH = source->h, dstH = place.h;
    const int g = std::gcd(srcH, dstH), p = srcH / g, q = dstH / g;
    if ((q & (q - 1)) != 0 || q > kStripRows) return false;
    if (!strip_ || strip_->w != place.w || strip_->format->format != window->format->format) {
        strip_.reset(SDL_CreateRGBSurfaceWithFormat(0, place.w, kStripRows + 2 * q, 32,
                                                    window->format->format));
        if (!strip_) return false;
        SDL_SetSurfaceBlendMode(strip_.get(), SDL_BLENDMODE_NONE);
    }
    for (auto [first, last] : rows) {
        first = std::clamp(first - 1, 0, srcH);
        last = std::clamp(last + 1, 0, srcH);
        // In window rows, out to whole cells.
        const int from = first / p * q, to = std::min(dstH, (last + p - 1) / p * q);
        for (int top = from; top < to; top += kStripRows) {
            const int bottom = std::min(to, top + kStripRows);
            const int above = top > 0 ? q : 0, below = bottom < dstH ? q : 0;
            SDL_Rect src{0, (top - above) / q * p, source->w,
                         (bottom + below - top + above) / q * p};
            SDL_Rect dst{0, 0, place.w, bottom + below - top + above};
            if (SDL_SoftStretchLinear(source, &src, strip_.get(), &dst) != 0) return false;
            SDL_Rect cut{0, above, place.w, bottom - top};
            SDL_Rect at{place.x, place.y + top, place.w, bottom - top};
            if (SDL_BlitSurface(strip_.get(), &cut, window, &at) != 0) return false;
            made.push_back({place.x, place.y + top, place.w, bottom - top});
        }
    }
    return true;
}

bool WindowPresenter::Show(SDL_Surface* canvas, const std::vector<std::pair<int, int>>* rows) {
    SDL_Surface* window = SDL_GetWindowSurface(window_);  // made again after a resize
    if (!window || !canvas) {
        if (!told_)
            Log::Write(std::string("sdl: the window has no surface (") + SDL_GetError() + ")");
        told_ = true;
        return false;
    }
    // A canvas laid in the window's own surface is already where it is shown: the rows
    // that changed are only handed to the display.
    const auto* first = static_cast<const Uint8*>(window->pixels);
    const auto* at = static_cast<const Uint8*>(canvas->pixels);
    if (at >= first && at < first + std::size_t(window->h) * window->pitch) {
        const std::size_t offset = std::size_t(at - first);
        const int x = int(offset % std::size_t(window->pitch)) / 4;
        const int y = int(offset / std::size_t(window->pitch));
        std::vector<SDL_Rect> made;
        if (rows && window->w == shownW_ && window->h == shownH_) {
            for (auto [top, bottom] : *rows) {
                top = std::clamp(top, 0, canvas->h);
                bottom = std::clamp(bottom, top, canvas->h);
                if (bottom > top) made.push_back({x, y + top, canvas->w, bottom - top});
            }
        } else {
            made.push_back({0, 0, window->w, window->h});
        }
        shownW_ = window->w;
        shownH_ = window->h;
        shownRows_ = 0;
        for (const SDL_Rect& r : made) shownRows_ += r.h;
        if (made.empty() ||
            SDL_UpdateWindowSurfaceRects(window_, made.data(), int(made.size())) == 0)
            return true;
        if (!told_) Log::Write(std::string("sdl: cannot show the frame (") + SDL_GetError() + ")");
        told_ = true;
        return false;
    }
    // A canvas drawn at the window's own scale is shown 1:1; one of another size (the
    // window changed and the canvas is not yet made again) scaled into the letterbox.
    WindowRect view = CanvasPlace({float(window->w), float(window->h)}, {canvas->w, canvas->h});
    SDL_Rect place{int(view.x + 0.5f), int(view.y + 0.5f), int(view.w + 0.5f), int(view.h + 0.5f)};
    if (place.w <= 0 || place.h <= 0) return true;  // nothing of the window to show
    const bool resized = window->w != shownW_ || window->h != shownH_ || canvas->w != canvasW_ ||
                         canvas->h != canvasH_;
    if (resized) {
        SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));  // the bars
        shownW_ = window->w;
        shownH_ = window->h;
        canvasW_ = canvas->w;
        canvasH_ = canvas->h;
    }
    // The stretch wants both sides in one format; a window of 32-bit pixels without alpha
    // reads the canvas's pixels as they are, with no copy.
    SDL_Surface* source = canvas;
    if (window->format->format != canvas->format->format && window->format->BytesPerPixel == 4 &&
        window->format->Rmask == canvas->format->Rmask &&
        window->format->Gmask == canvas->format->Gmask &&
        window->format->Bmask == canvas->format->Bmask) {
        if (!view_ || viewOf_ != canvas->pixels || view_->w != canvas->w || view_->h != canvas->h ||
            view_->format->format != window->format->format) {
            view_.reset(SDL_CreateRGBSurfaceWithFormatFrom(canvas->pixels, canvas->w, canvas->h, 32,
                                                           canvas->pitch, window->format->format));
            viewOf_ = canvas->pixels;
        }
        if (view_) source = view_.get();
    }
    // Only the rows that changed, where they can be made exactly; a frame that changed
    // nothing (the window lost its picture) is shown whole.
    const bool sameFormat = source->format->format == window->format->format;
    const bool oneToOne = place.w == canvas->w && place.h == canvas->h;
    if (!resized && rows && !rows->empty() && sameFormat) {
        std::vector<SDL_Rect> made;
        bool laid = true;
        if (oneToOne) {
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
            for (auto [first, last] : *rows) {
                first = std::clamp(first, 0, canvas->h);
                last = std::clamp(last, first, canvas->h);
                if (last == first) continue;
                SDL_Rect src{0, first, canvas->w, last - first};
                SDL_Rect at{place.x, place.y + first, canvas->w, last - first};
                if (SDL_BlitSurface(source, &src, window, &at) != 0) {
                    laid = false;
                    break;
                }
                made.push_back({place.x, place.y + first, canvas->w, last - first});
            }
        } else {
            laid = StretchRows(source, window, place, *rows, made);
        }
        if (laid) {
            shownRows_ = 0;
            for (const SDL_Rect& r : made) shownRows_ += r.h;
            if (made.empty() ||
                SDL_UpdateWindowSurfaceRects(window_, made.data(), int(made.size())) == 0)
                return true;
        }
    }
    int drawn = -1;
    if (oneToOne && sameFormat) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        drawn = SDL_BlitSurface(source, nullptr, window, &place);
    } else if (sameFormat)
        drawn = SDL_SoftStretchLinear(source, nullptr, window, &place);
    if (drawn != 0) {  // another format: SDL converts as it scales (nearest pixel)
        SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
        drawn = SDL_BlitScaled(canvas, nullptr, window, &place);
    }
    shownRows_ = place.h;
    if (drawn != 0 || SDL_UpdateWindowSurface(window_) != 0) {
        if (!told_) Log::Write(std::string("sdl: cannot show the frame (") + SDL_GetError() + ")");
        told_ = true;
        return false;
    }
    return true;
}

bool RasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    const std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return false;  // Direct3D, Metal: a GPU's own
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    if (!text) return false;
    const std::string gl = reinterpret_cast<const char*>(text);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

bool HasGpuDevice() {
#if defined(__linux__)
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec);
#else
    return true;
#endif
}

}  // namespace Engine
