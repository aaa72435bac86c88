#include "engine/sdl/SurfaceTurn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace Engine {
namespace {

std::uint32_t* Row(SDL_Surface* s, int y) {
    return static_cast<std::uint32_t*>(
        static_cast<void*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch));
}

// How many quarter turns `degrees` is, when it is a whole number of them.
bool QuarterTurns(double degrees, int& quarters) {
    double q = degrees / 90;
    double whole = std::round(q);
    if (std::abs(q - whole) > 1e-9) return false;
    quarters = int(((long long)whole % 4 + 4) % 4);
    return true;
}

std::uint32_t Premultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul((p >> 16) & 0xFF) << 16 | mul((p >> 8) & 0xFF) << 8 | mul(p & 0xFF);
}

std::uint32_t Unpremultiply(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    if (a == 0) return 0;
    auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | div(r) << 16 | div(g) << 8 | div(b);
}

SurfacePtr NewPicture(int width, int height) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

// Exact pixel moves for 90, 180 and 270 degrees (counter-clockwise on screen).
void TurnByQuarters(SDL_Surface* src, SDL_Surface* dst, int quarters) {
    const int w = src->w, h = src->h;
    for (int y = 0; y < dst->h; ++y) {
        std::uint32_t* out = Row(dst, y);
        for (int x = 0; x < dst->w; ++x) {
            int sx = x, sy = y;
            if (quarters == 1) sx = w - 1 - y, sy = x;
            if (quarters == 2) sx = w - 1 - x, sy = h - 1 - y;
            if (quarters == 3) sx = y, sy = h - 1 - x;
            out[x] = Row(src, sy)[sx];
        }
    }
}

// Bilinear turn: every destination pixel centre is mapped back into the source, and the
// four source pixels around it are blended (outside the picture counts as transparent).
void TurnSmoothly(SDL_Surface* src, SDL_Surface* dst, double degrees, Alpha alpha) {
    const int w = src->w, h = src->h, stride = w + 2;
    const bool premultiplied = alpha == Alpha::Premultiplied;
    // Premultiplied, with a transparent border so every sample has four neighbours.
    std::vector<std::uint32_t> pm(std::size_t(stride) * (h + 2), 0);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = Row(src, y);
        std::uint32_t* out = &pm[std::size_t(y + 1) * stride + 1];
        if (premultiplied)
            std::memcpy(out, in, std::size_t(w) * 4);
        else
            for (int x = 0; x < w; ++x) out[x] = Premultiply(in[x]);
    }
    // Counter-clockwise on a y-down screen: the inverse map is [c -s; s c].
    const double radians = degrees * std::numbers::pi / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    for (int y = 0; y < dst->h; ++y) {
        std::uint32_t* out = Row(dst, y);
        const double dy = y + 0.5 - dst->h / 2.0;
        const double dx0 = 0.5 - dst->w / 2.0;
        // Source position (pixel centres at whole numbers) of this row's first pixel.
        double sx = c * dx0 - s * dy + w / 2.0 - 0.5;
        double sy = s * dx0 + c * dy + h / 2.0 - 0.5;
        for (int x = 0; x < dst->w; ++x, sx += c, sy += s) {
            if (sx <= -1 || sy <= -1 || sx >= w || sy >= h) continue;  // stays transparent
            const double fx0 = std::floor(sx), fy0 = std::floor(sy);
            const int x0 = int(fx0), y0 = int(fy0);
            const std::uint32_t fx = std::uint32_t((sx - fx0) * 256 + 0.5);
            const std::uint32_t fy = std::uint32_t((sy - fy0) * 256 + 0.5);
            const std::uint32_t* p = &pm[std::size_t(y0 + 1) * stride + x0 + 1];
            const std::uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy),
                                w01 = (256 - fx) * fy, w11 = fx * fy;
            const std::uint32_t p00 = p[0], p10 = p[1], p01 = p[stride], p11 = p[stride + 1];
            auto mix = [&](int shift) {
                return ((p00 >> shift & 0xFF) * w00 + (p10 >> shift & 0xFF) * w10 +
                        (p01 >> shift & 0xFF) * w01 + (p11 >> shift & 0xFF) * w11 + 32768) >>
                       16;
            };
            out[x] = premultiplied ? mix(24) << 24 | mix(16) << 16 | mix(8) << 8 | mix(0)
                                   : Unpremultiply(mix(24), mix(16), mix(8), mix(0));
        }
    }
}

}  // namespace

SDL_Point TurnedSize(int width, int height, double degrees) {
    int quarters = 0;
    if (QuarterTurns(degrees, quarters)) {
        return quarters % 2 ? SDL_Point{height, width} : SDL_Point{width, height};
    }
    const double radians = degrees * std::numbers::pi / 180;
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    // The small allowance keeps a box that is a whole number of pixels from growing by one.
    return {int(std::ceil(width * c + height * s - 1e-6)),
            int(std::ceil(width * s + height * c - 1e-6))};
}

SurfacePtr TurnSurface(SDL_Surface* source, double degrees, Alpha alpha) {
    if (!source || source->w <= 0 || source->h <= 0) return nullptr;
    // A picture in another format is read through an ARGB copy; an ARGB one in place.
    SurfacePtr converted;
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(source)) {
        converted.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return nullptr;
    }
    SDL_Surface* src = converted ? converted.get() : source;
    SDL_Point size = TurnedSize(source->w, source->h, degrees);
    SurfacePtr dst = NewPicture(size.x, size.y);
    if (!dst) return nullptr;
    SDL_LockSurface(src);
    SDL_LockSurface(dst.get());
    int quarters = 0;
    if (QuarterTurns(degrees, quarters))
        TurnByQuarters(src, dst.get(), quarters);
    else
        TurnSmoothly(src, dst.get(), degrees, alpha);
    SDL_UnlockSurface(dst.get());
    SDL_UnlockSurface(src);
    return dst;
}

void MirrorSurface(SDL_Surface* surface, bool horizontally, bool vertically) {
    if (!surface || surface->format->BytesPerPixel != 4) return;
    SDL_LockSurface(surface);
    if (horizontally) {
        for (int y = 0; y < surface->h; ++y)
            std::reverse(Row(surface, y), Row(surface, y) + surface->w);
    }
    if (vertically) {
        std::vector<std::uint32_t> swap(surface->w);
        std::size_t bytes = std::size_t(surface->w) * 4;
        for (int top = 0, bottom = surface->h - 1; top < bottom; ++top, --bottom) {
            std::memcpy(swap.data(), Row(surface, top), bytes);
            std::memcpy(Row(surface, top), Row(surface, bottom), bytes);
            std::memcpy(Row(surface, bottom), swap.data(), bytes);
        }
    }
    SDL_UnlockSurface(surface);
}

SurfacePtr CropSurface(SDL_Surface* source, SDL_Rect area) {
    if (!source || area.w <= 0 || area.h <= 0) return nullptr;
    SurfacePtr part = NewPicture(area.w, area.h);
    if (!part) return nullptr;
    // A plain copy: the pixels (alpha included) move unchanged.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, &area, part.get(), nullptr);
    SDL_SetSurfaceBlendMode(source, mode);
    return part;
}

}  // namespace Engine
