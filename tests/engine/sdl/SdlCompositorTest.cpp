// Laying premultiplied pictures on a canvas surface: the blend against the straight-alpha
// formula SDL uses, clipping at the canvas edges, and drawing order across bands.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/sdl/Compositor.h"
#include "engine/sdl/SdlTexture.h"

using namespace Engine;

namespace {

SurfacePtr Argb(int w, int h, SDL_Color fill) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    return s;
}

SDL_Color At(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    SDL_GetRGBA(reinterpret_cast<const std::uint32_t*>(row)[x], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// What SDL's blend gives: the source modulated, then straight-alpha source over.
SDL_Color Expected(SDL_Color src, SDL_Color dst, SDL_Color mod) {
    double a = src.a / 255.0 * mod.a / 255.0;
    auto mix = [&](double s, double m, double d) {
        return Uint8(std::lround(s * m / 255.0 * a + d * (1 - a)));
    };
    return {mix(src.r, mod.r, dst.r), mix(src.g, mod.g, dst.g), mix(src.b, mod.b, dst.b),
            Uint8(std::lround(a * 255 + dst.a * (1 - a)))};
}

void ExpectNear(SDL_Color got, SDL_Color want, int slack, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, slack) << where;
    EXPECT_NEAR(got.g, want.g, slack) << where;
    EXPECT_NEAR(got.b, want.b, slack) << where;
    EXPECT_NEAR(got.a, want.a, slack) << where;
}

struct BlendCase {
    const char* name;
    SDL_Color src, dst, mod;
};

}  // namespace

TEST(SdlCompositor, BlendsLikeSdlForEveryKindOfPixelAndRowLength) {
    const BlendCase cases[] = {
        {"opaque", {200, 100, 50, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}},
        {"clear", {200, 100, 50, 0}, {0, 0, 255, 255}, {255, 255, 255, 255}},
        {"half red over blue", {255, 0, 0, 128}, {0, 0, 255, 255}, {255, 255, 255, 255}},
        {"faint", {255, 255, 255, 3}, {10, 20, 30, 255}, {255, 255, 255, 255}},
        {"tinted", {255, 255, 255, 255}, {0, 0, 0, 255}, {255, 128, 0, 255}},
        {"faded", {0, 255, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 128}},
        {"tinted, faded, translucent",
         {240, 200, 100, 180},
         {30, 60, 90, 255},
         {100, 200, 255, 77}},
        {"over a clear canvas", {255, 0, 0, 128}, {0, 0, 0, 0}, {255, 255, 255, 255}},
    };
    // 13 pixels a row: whole groups of four and a tail of one.
    for (const BlendCase& c : cases) {
        SurfacePtr canvas = Argb(40, 40, c.dst);
        SurfacePtr picture = Argb(13, 3, c.src);
        Compositor compositor(canvas.get());
        compositor.Draw(Premultiply(picture.get()), 5, 7, c.mod);
        compositor.Finish();
        SDL_Color want = Expected(c.src, c.dst, c.mod);
        for (int y = 7; y < 10; ++y)
            for (int x = 5; x < 18; ++x)
                ExpectNear(At(canvas.get(), x, y), want, 2,
                           std::string(c.name) + " at " + std::to_string(x));
        ExpectNear(At(canvas.get(), 18, 7), c.dst, 0, std::string(c.name) + " beside");
        ExpectNear(At(canvas.get(), 5, 10), c.dst, 0, std::string(c.name) + " below");
    }
}

TEST(SdlCompositor, PicturesAndFillsAreCutAtTheCanvasEdges) {
    SurfacePtr canvas = Argb(40, 40, {0, 0, 0, 255});
    auto red = Premultiply(Argb(20, 20, {255, 0, 0, 255}).get());
    Compositor compositor(canvas.get());
    compositor.Draw(red, -10, -10, {255, 255, 255, 255});
    compositor.Draw(red, 30, 30, {255, 255, 255, 255});
    compositor.Draw(red, 100, 0, {255, 255, 255, 255});  // wholly off: not even recorded
    compositor.Fill({-5, 35, 100, 100}, {0, 0, 255, 128});
    EXPECT_EQ(compositor.Pending(), 3u);
    compositor.Finish();
    int reds = 0, blends = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            SDL_Color p = At(canvas.get(), x, y);
            reds += p.r == 255 && p.b == 0;
            blends += p.b >= 126 && p.b <= 130;
        }
    EXPECT_EQ(reds, 10 * 10 + 10 * 5);  // the lower corner's last five rows are under the fill
    EXPECT_EQ(blends, 40 * 5);
}

TEST(SdlCompositor, KeepsDrawingOrderAcrossBandsAndAClearDropsWhatCameBefore) {
    SurfacePtr canvas = Argb(30, 100, {9, 9, 9, 255});
    Compositor compositor(canvas.get());
    compositor.Draw(Premultiply(Argb(30, 100, {255, 255, 0, 255}).get()), 0, 0,
                    {255, 255, 255, 255});
    compositor.Clear({0, 0, 255, 255});  // hides the yellow: dropped
    EXPECT_EQ(compositor.Pending(), 1u);
    // Red over rows 10 to 69, crossing several bands, then green over rows 30 to 34.
    compositor.Draw(Premultiply(Argb(30, 60, {255, 0, 0, 255}).get()), 0, 10, {255, 255, 255, 255});
    compositor.Fill({0, 30, 30, 5}, {0, 255, 0, 255});
    compositor.Finish();
    EXPECT_EQ(At(canvas.get(), 3, 5).b, 255);
    EXPECT_EQ(At(canvas.get(), 3, 10).r, 255);
    EXPECT_EQ(At(canvas.get(), 3, Compositor::kBandRows).r, 255);
    EXPECT_EQ(At(canvas.get(), 3, 32).g, 255);
    EXPECT_EQ(At(canvas.get(), 3, 35).r, 255);
    EXPECT_EQ(At(canvas.get(), 3, 69).r, 255);
    EXPECT_EQ(At(canvas.get(), 3, 70).b, 255);

    // A frame recorded without a clear starts from what the canvas holds.
    compositor.Fill({0, 0, 30, 1}, {255, 255, 255, 255});
    compositor.Finish();
    EXPECT_EQ(At(canvas.get(), 3, 0).g, 255);
    EXPECT_EQ(At(canvas.get(), 3, 32).r, 0);
    EXPECT_EQ(At(canvas.get(), 3, 50).r, 255);
}

TEST(SdlCompositor, PremultipliedPictureKnowsTheVisibleSpanOfEachRow) {
    SurfacePtr source = Argb(10, 3, {0, 0, 0, 0});
    SDL_Rect dot{2, 1, 5, 1};
    SDL_FillRect(source.get(), &dot, SDL_MapRGBA(source->format, 200, 100, 0, 128));
    auto picture = Premultiply(source.get());
    ASSERT_EQ(picture->spans.size(), 3u);
    EXPECT_EQ(picture->spans[0].first, picture->spans[0].last);
    EXPECT_EQ(picture->spans[1].first, 2);
    EXPECT_EQ(picture->spans[1].last, 7);
    EXPECT_EQ(picture->spans[2].first, picture->spans[2].last);
    EXPECT_EQ(picture->pixels.size(), 5u) << "only the visible span is kept";
    EXPECT_EQ(picture->At(1, 1), 0u);
    EXPECT_EQ(picture->At(8, 1), 0u);
    std::uint32_t p = picture->At(4, 1);
    EXPECT_EQ(p >> 24, 128u);
    EXPECT_EQ(p >> 16 & 0xFF, 100u);  // 200 * 128 / 255
    EXPECT_EQ(p >> 8 & 0xFF, 50u);
}
