// Resizing pictures on the CPU: at its own size a picture comes back pixel for pixel (the
// colour under full transparency dropped), shrinking still averages, and the ink bounds
// read the same whatever the picture's pixel format; pictures kept premultiplied scale and
// turn as their straight form does.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/SurfaceScale.h"
#include "engine/sdl/SurfaceTurn.h"

using namespace Engine;

namespace {

// A picture of `width` x `height` in `format`, its pixels given as ARGB words row by row.
SurfacePtr Picture(Uint32 format, int width, int height, const std::vector<std::uint32_t>& argb) {
    SurfacePtr made(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = argb[std::size_t(y * width + x)];
            SDL_Rect one{x, y, 1, 1};
            SDL_FillRect(
                made.get(), &one,
                SDL_MapRGBA(made->format, Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)));
        }
    return made;
}

std::uint32_t At(SDL_Surface* s, int x, int y) {
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    return static_cast<const std::uint32_t*>(
        static_cast<const void*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch))[x];
}

// Opaque, half and faint alpha, and two fully transparent pixels that still carry colour.
const std::vector<std::uint32_t> kPixels{
    0xFF102030, 0x80FF0000, 0x00ABCDEF, 0x0100FF00,  //
    0x00FFFFFF, 0xC0123456, 0xFF000000, 0x7F7F7F7F,  //
    0x20FFFFFF, 0xFFFFFFFF, 0x40806040, 0x00000000,
};

struct Format {
    const char* name;
    Uint32 format;
};
const Format kFormats[] = {{"ARGB8888", SDL_PIXELFORMAT_ARGB8888},
                           {"ABGR8888", SDL_PIXELFORMAT_ABGR8888},
                           {"RGBA8888", SDL_PIXELFORMAT_RGBA8888}};

}  // namespace

TEST(SurfaceScale, AtItsOwnSizeAPictureComesBackPixelForPixel) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        SurfacePtr source = Picture(f.format, 4, 3, kPixels);
        SurfacePtr same = ScaleSurface(source.get(), 4, 3);
        ASSERT_TRUE(same);
        ASSERT_EQ(same->w, 4);
        ASSERT_EQ(same->h, 3);
        EXPECT_NE(same.get(), source.get());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                std::uint32_t want = kPixels[std::size_t(y * 4 + x)];
                if ((want >> 24) == 0) want = 0;  // nothing to see, nothing kept
                EXPECT_EQ(At(same.get(), x, y), want) << "at " << x << "," << y;
            }
    }
}

TEST(SurfaceScale, ShrinkingAveragesTheCoveredPixelsByTheirAlpha) {
    // Opaque red, half-transparent blue, and two empty pixels whose colour must not leak.
    SurfacePtr source =
        Picture(SDL_PIXELFORMAT_ARGB8888, 2, 2, {0xFFFF0000, 0x800000FF, 0x0000FF00, 0x0000FF00});
    SurfacePtr one = ScaleSurface(source.get(), 1, 1);
    ASSERT_TRUE(one);
    std::uint32_t p = At(one.get(), 0, 0);
    EXPECT_NEAR(int(p >> 24), (255 + 128) / 4, 1);
    EXPECT_NEAR(int(p >> 16 & 0xFF), 255 * 255 / (255 + 128), 1);  // red, weighted by alpha
    EXPECT_EQ(int(p >> 8 & 0xFF), 0);                              // no green from empty pixels
    EXPECT_NEAR(int(p & 0xFF), 255 * 128 / (255 + 128), 1);
}

TEST(SurfaceScale, InkBoundsAreTheSameInEveryPixelFormat) {
    // Ink at (1,0) and (2,2) only; the corner pixels are transparent with colour.
    std::vector<std::uint32_t> pixels(5 * 4, 0x00FFFFFF);
    pixels[1] = 0x01000000;
    pixels[2 * 5 + 2] = 0xFF00FF00;
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        SurfacePtr picture = Picture(f.format, 5, 4, pixels);
        SDL_Rect ink = OpaqueBounds(picture.get());
        EXPECT_EQ(ink.x, 1);
        EXPECT_EQ(ink.y, 0);
        EXPECT_EQ(ink.w, 2);
        EXPECT_EQ(ink.h, 3);
        SurfacePtr empty = Picture(f.format, 3, 3, std::vector<std::uint32_t>(9, 0x00FF00FF));
        SDL_Rect none = OpaqueBounds(empty.get());
        EXPECT_EQ(none.w, 0);
        EXPECT_EQ(none.h, 0);
    }
    EXPECT_EQ(OpaqueBounds(nullptr).w, 0);
}

// Pictures kept premultiplied (where the compositor lays them) are scaled and turned as
// they are: the result is, within rounding, the straight picture's result premultiplied,
// and never a colour brighter than its alpha allows.
TEST(SurfaceScale, PremultipliedPicturesScaleAndTurnAsTheirStraightForm) {
    auto premultiplied = [](std::uint32_t p) {
        const std::uint32_t a = p >> 24;
        auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        return a == 0
                   ? 0u
                   : a << 24 | mul(p >> 16 & 0xFF) << 16 | mul(p >> 8 & 0xFF) << 8 | mul(p & 0xFF);
    };
    std::vector<std::uint32_t> pm;
    for (std::uint32_t p : kPixels) pm.push_back(premultiplied(p));
    SurfacePtr straight = Picture(SDL_PIXELFORMAT_ARGB8888, 4, 3, kPixels);
    SurfacePtr kept = Picture(SDL_PIXELFORMAT_ARGB8888, 4, 3, pm);
    struct Case {
        const char* what;
        SurfacePtr (*make)(SDL_Surface*, Alpha);
    };
    const Case cases[] = {
        {"grown", [](SDL_Surface* s, Alpha a) { return ScaleSurface(s, 11, 7, a); }},
        {"shrunk", [](SDL_Surface* s, Alpha a) { return ScaleSurface(s, 3, 2, a); }},
        {"its own size", [](SDL_Surface* s, Alpha a) { return ScaleSurface(s, 4, 3, a); }},
        {"turned", [](SDL_Surface* s, Alpha a) { return TurnSurface(s, 33.5, a); }},
        {"a quarter turn", [](SDL_Surface* s, Alpha a) { return TurnSurface(s, 90, a); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfacePtr fromStraight = c.make(straight.get(), Alpha::Straight);
        SurfacePtr fromKept = c.make(kept.get(), Alpha::Premultiplied);
        ASSERT_TRUE(fromStraight && fromKept);
        ASSERT_EQ(fromStraight->w, fromKept->w);
        ASSERT_EQ(fromStraight->h, fromKept->h);
        for (int y = 0; y < fromKept->h; ++y)
            for (int x = 0; x < fromKept->w; ++x) {
                const std::uint32_t want = premultiplied(At(fromStraight.get(), x, y));
                const std::uint32_t got = At(fromKept.get(), x, y);
                for (int shift : {24, 16, 8, 0}) {
                    EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 2)
                        << x << "," << y << " shift " << shift;
                    EXPECT_LE(got >> shift & 0xFF, got >> 24) << x << "," << y;
                }
            }
    }
}
