// Laying premultiplied pictures on a canvas surface: the blend against the straight-alpha
// formula SDL uses, clipping at the canvas edges, and drawing order across bands.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

// An opaque picture is its own premultiplied form: with something to keep its pixels
// alive it is laid from them, no copy; a translucent one, or one with nothing to keep
// it, is copied. Laid, both give the same canvas.
TEST(SdlCompositor, AnOpaquePictureIsLaidFromItsOwnPixels) {
    std::shared_ptr<SDL_Surface> opaque(
        SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_FillRect(opaque.get(), nullptr, SDL_MapRGBA(opaque->format, 10, 200, 30, 255));
    SDL_Rect dot{3, 2, 1, 1};
    SDL_FillRect(opaque.get(), &dot, SDL_MapRGBA(opaque->format, 250, 5, 5, 255));
    auto viewed = Premultiply(opaque.get(), opaque);
    auto copied = Premultiply(opaque.get());
    EXPECT_TRUE(viewed->pixels.empty()) << "no second copy";
    EXPECT_EQ(viewed->Data(), opaque->pixels);
    EXPECT_EQ(copied->pixels.size(), 35u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(viewed->At(x, y), copied->At(x, y)) << x << "," << y;
    SurfacePtr canvasA = Argb(20, 20, {0, 0, 0, 255}), canvasB = Argb(20, 20, {0, 0, 0, 255});
    Compositor a(canvasA.get()), b(canvasB.get());
    a.Draw(viewed, 4, 6, {255, 128, 255, 200});
    b.Draw(copied, 4, 6, {255, 128, 255, 200});
    a.Finish();
    b.Finish();
    EXPECT_EQ(0, std::memcmp(canvasA->pixels, canvasB->pixels, std::size_t(canvasA->pitch) * 20));

    std::shared_ptr<SDL_Surface> translucent(
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_FillRect(translucent.get(), nullptr, SDL_MapRGBA(translucent->format, 10, 200, 30, 254));
    EXPECT_EQ(Premultiply(translucent.get(), translucent)->pixels.size(), 16u);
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

// A frame laid only where it changed gives the canvas a whole pass would: each change
// against a fresh compositor laying the same frame whole, and a frame the same as the
// last lays nothing.
TEST(SdlCompositor, AFrameLaidWhereItChangedMatchesAWholePass) {
    SurfacePtr bearPixels = Argb(30, 20, {200, 120, 40, 200});
    SurfacePtr bugPixels = Argb(12, 40, {40, 200, 90, 255});
    auto bear = Premultiply(bearPixels.get());
    auto bug = Premultiply(bugPixels.get());
    struct Piece {
        std::shared_ptr<const PremultipliedPicture> picture;
        int x, y;
        SDL_Color mod;
    };
    using Frame = std::vector<Piece>;
    const SDL_Color plain{255, 255, 255, 255};
    const Frame start = {
        {bear, 10, 5, plain}, {bug, 30, 20, plain}, {nullptr, 0, 60, {0, 0, 0, 90}}};
    struct Case {
        const char* what;
        Frame next;
    };
    const Case cases[] = {
        {"a move", {{bear, 14, 9, plain}, {bug, 30, 20, plain}, {nullptr, 0, 60, {0, 0, 0, 90}}}},
        {"a fade",
         {{bear, 10, 5, {255, 255, 255, 90}},
          {bug, 30, 20, plain},
          {nullptr, 0, 60, {0, 0, 0, 90}}}},
        {"one gone", {{bear, 10, 5, plain}, {nullptr, 0, 60, {0, 0, 0, 90}}}},
        {"one more",
         {{bear, 10, 5, plain},
          {bug, 30, 20, plain},
          {bug, 70, 90, plain},
          {nullptr, 0, 60, {0, 0, 0, 90}}}},
        {"another order",
         {{bug, 30, 20, plain}, {bear, 10, 5, plain}, {nullptr, 0, 60, {0, 0, 0, 90}}}},
        {"off the edge",
         {{bear, 110, 100, plain}, {bug, 30, 20, plain}, {nullptr, 0, 60, {0, 0, 0, 90}}}},
    };
    auto lay = [](Compositor& c, const Frame& frame) {
        c.Clear({20, 40, 60, 255});
        for (const Piece& p : frame) {
            if (p.picture)
                c.Draw(p.picture, p.x, p.y, p.mod);
            else
                c.Fill({p.x, p.y, 120, 30}, p.mod);
        }
        c.Finish();
    };
    for (const Case& c : cases) {
        SurfacePtr canvas = Argb(120, 120, {0, 0, 0, 255});
        Compositor partly(canvas.get());
        lay(partly, start);
        EXPECT_EQ(partly.LaidPixels(), 120u * 120u) << c.what << ": the first frame is laid whole";
        lay(partly, c.next);
        EXPECT_LT(partly.LaidPixels(), 120u * 120u) << c.what;
        SurfacePtr fresh = Argb(120, 120, {0, 0, 0, 255});
        Compositor whole(fresh.get());
        lay(whole, c.next);
        int wrong = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                SDL_Color a = At(canvas.get(), x, y), b = At(fresh.get(), x, y);
                wrong += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
            }
        EXPECT_EQ(wrong, 0) << c.what;
        lay(partly, c.next);
        EXPECT_EQ(partly.LaidPixels(), 0u) << c.what << ": the same frame again";
    }

    // After someone else drew on the canvas, the next frame is laid whole.
    SurfacePtr canvas = Argb(120, 120, {0, 0, 0, 255});
    Compositor compositor(canvas.get());
    lay(compositor, start);
    compositor.Invalidate();
    lay(compositor, start);
    EXPECT_EQ(compositor.LaidPixels(), 120u * 120u);
}

// The last frame laid is remembered to tell what the next one changes, but its pictures
// are not kept for it: a picture let go after it was shown is freed, and a new picture
// laid where it was is laid, not taken for the old one.
TEST(SdlCompositor, APictureShownIsNotKeptForTellingWhatChanged) {
    SurfacePtr canvas = Argb(32, 32, {0, 0, 0, 255});
    Compositor compositor(canvas.get());
    // Each frame starts with a clear, so each is laid only where it differs from the last.
    auto frame = [&](std::shared_ptr<const PremultipliedPicture> picture) {
        compositor.Clear({0, 0, 0, 255});
        compositor.Draw(std::move(picture), 8, 8, {255, 255, 255, 255});
        compositor.Finish();
    };
    auto red = Premultiply(Argb(8, 8, {255, 0, 0, 255}).get());
    std::weak_ptr<const PremultipliedPicture> watch = red;
    frame(red);
    frame(red);
    EXPECT_EQ(compositor.LaidPixels(), 0u) << "the same frame again lays nothing";
    red.reset();
    EXPECT_TRUE(watch.expired()) << "the picture shown last is not held by the compositor";
    frame(Premultiply(Argb(8, 8, {0, 0, 255, 255}).get()));
    EXPECT_GT(compositor.LaidPixels(), 0u);
    EXPECT_EQ(At(canvas.get(), 10, 10).b, 255) << "the new picture is laid";
    EXPECT_EQ(At(canvas.get(), 10, 10).r, 0);
}
