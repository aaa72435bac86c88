#include "engine/sdl/SurfaceScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {
namespace {

struct Tap {
    int index;
    float weight;
};

// For each destination pixel along one axis, the source pixels it draws from: a box
// over every covered pixel when shrinking, a linear blend of two when growing.
std::vector<std::vector<Tap>> AxisTaps(int from, int to) {
    std::vector<std::vector<Tap>> taps(to);
    float scale = float(from) / float(to);
    for (int d = 0; d < to; ++d) {
        if (scale >= 1) {
            float a = d * scale, b = (d + 1) * scale;
            for (int s = int(std::floor(a)); s < int(std::ceil(b)) && s < from; ++s) {
                float overlap = std::min(b, float(s + 1)) - std::max(a, float(s));
                if (overlap > 0) taps[d].push_back({s, overlap / scale});
            }
        } else {
            float centre = (d + 0.5f) * scale - 0.5f;
            int s0 = int(std::floor(centre));
            float t = centre - s0;
            taps[d].push_back({std::clamp(s0, 0, from - 1), 1 - t});
            taps[d].push_back({std::clamp(s0 + 1, 0, from - 1), t});
        }
    }
    return taps;
}

SurfacePtr AsArgb(SDL_Surface* source) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
}

std::uint32_t Pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const std::uint32_t*>(
        static_cast<const void*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch))[x];
}

// At its own size every pixel is its only tap, so the blend below would give the picture
// back as it is but for the colour of fully transparent pixels, which it drops. Doing just
// that spares the full-screen pictures drawn 1:1 tens of milliseconds each.
SurfacePtr ClearedTransparent(SurfacePtr picture) {
    SDL_LockSurface(picture.get());
    for (int y = 0; y < picture->h; ++y) {
        auto* row = static_cast<std::uint32_t*>(
            static_cast<void*>(static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch));
        for (int x = 0; x < picture->w; ++x)
            if ((row[x] >> 24) == 0) row[x] = 0;
    }
    SDL_UnlockSurface(picture.get());
    return picture;
}

}  // namespace

SurfacePtr ScaleSurface(SDL_Surface* source, int width, int height, Alpha alpha) {
    if (!source || width <= 0 || height <= 0 || source->w <= 0 || source->h <= 0) return nullptr;
    // A picture in another format is read through an ARGB copy; an ARGB one in place.
    SurfacePtr converted;
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(source)) {
        converted = AsArgb(source);
        if (!converted) return nullptr;
    }
    SDL_Surface* src = converted ? converted.get() : source;
    if (width == src->w && height == src->h) {
        if (converted) return ClearedTransparent(std::move(converted));
        return ClearedTransparent(SurfacePtr(SDL_DuplicateSurface(src)));
    }
    SurfacePtr dst(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!dst) return nullptr;
    auto xs = AxisTaps(src->w, width), ys = AxisTaps(src->h, height);
    const bool premultiplied = alpha == Alpha::Premultiplied;
    SDL_LockSurface(src);
    SDL_LockSurface(dst.get());
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint32_t*>(
            static_cast<void*>(static_cast<std::uint8_t*>(dst->pixels) + y * dst->pitch));
        for (int x = 0; x < width; ++x) {
            // Straight colour is weighted by its alpha here; premultiplied colour already is.
            float a = 0, r = 0, g = 0, b = 0;
            for (const Tap& ty : ys[y]) {
                for (const Tap& tx : xs[x]) {
                    std::uint32_t p = Pixel(src, tx.index, ty.index);
                    float w = tx.weight * ty.weight;
                    float pa = float(p >> 24) * w;
                    float cw = premultiplied ? w : pa;
                    a += pa;
                    r += float((p >> 16) & 0xFF) * cw;
                    g += float((p >> 8) & 0xFF) * cw;
                    b += float(p & 0xFF) * cw;
                }
            }
            auto channel = [](float v) {
                return std::uint32_t(std::clamp(v + 0.5f, 0.0f, 255.0f));
            };
            std::uint32_t out = 0;
            if (premultiplied) {
                const std::uint32_t ca = channel(a);
                auto part = [ca, &channel](float v) { return std::min(channel(v), ca); };
                if (ca > 0) out = ca << 24 | part(r) << 16 | part(g) << 8 | part(b);
            } else if (a > 0) {
                out =
                    channel(a) << 24 | channel(r / a) << 16 | channel(g / a) << 8 | channel(b / a);
            }
            row[x] = out;
        }
    }
    SDL_UnlockSurface(dst.get());
    SDL_UnlockSurface(src);
    return dst;
}

SDL_Rect OpaqueBounds(SDL_Surface* source) {
    if (!source) return {};
    // Only a picture in another format needs the copy to read its alpha.
    SurfacePtr converted;
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888) converted = AsArgb(source);
    SDL_Surface* src = converted ? converted.get() : source;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
    int left = src->w, right = -1, top = src->h, bottom = -1;
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        for (int x = 0; x < src->w; ++x) {
            if ((Pixel(src, x, y) >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    SDL_UnlockSurface(src);
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

SurfacePtr FitInto(SDL_Surface* source, SDL_Rect area, int width, int height) {
    if (!source || area.w <= 0 || area.h <= 0 || width <= 0 || height <= 0) return nullptr;
    SurfacePtr part(
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr canvas(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!part || !canvas) return nullptr;
    // Plain copies: the pixels (alpha included) move unchanged onto transparent pictures.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, &area, part.get(), nullptr);
    SDL_SetSurfaceBlendMode(source, mode);
    float scale = std::min(float(width) / area.w, float(height) / area.h);
    int w = std::max(1, int(std::lround(area.w * scale)));
    int h = std::max(1, int(std::lround(area.h * scale)));
    SurfacePtr scaled = ScaleSurface(part.get(), w, h);
    if (!scaled) return nullptr;
    SDL_FillRect(canvas.get(), nullptr, 0);
    SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_NONE);
    SDL_Rect at{(width - w) / 2, (height - h) / 2, w, h};
    SDL_BlitSurface(scaled.get(), nullptr, canvas.get(), &at);
    return canvas;
}

}  // namespace Engine
