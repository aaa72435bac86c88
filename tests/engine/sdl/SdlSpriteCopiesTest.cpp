// The software renderer's ready-made sprite copies: each size and angle drawn right and
// reused, tint and alpha applied to a kept copy, a new picture never drawn from an old
// copy, every turn and mirror the right way round, the byte budget, and sprites too big
// to keep drawn by SDL in their place in the frame.

#include <cmath>
#include <numbers>

#include "engine/Sprite.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTestCanvas.h"
#include "engine/sdl/SpriteCopies.h"

using namespace Engine;
using SdlTest::Find;
using SdlTest::Rgb;

namespace {

constexpr SDL_Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

bool IsBlue(Rgb p) {
    return p.b > 180 && p.r < 60 && p.g < 60;
}
bool IsGreen(Rgb p) {
    return p.g > 180 && p.r < 60 && p.b < 60;
}
bool IsLit(Rgb p) {
    return p.r + p.g + p.b > 30;
}

class SdlSpriteCopies : public SdlTest::Canvas {
  protected:
    void SetUp() override {
        SdlTest::Canvas::SetUp();
        flagFile = SdlTest::WriteTwoColourPng(shotFile.string() + ".flag.png", kRed, kBlue);
        flag.source = Sprite::Source::File;
        flag.file = flagFile.string();
        ASSERT_TRUE(R().PrepareSprite(flag));
    }
    void TearDown() override {
        std::filesystem::remove(flagFile);
        SdlTest::Canvas::TearDown();
    }
    const SpriteCopies& Copies() {
        auto* sdl = dynamic_cast<SdlRenderer*>(&R());
        EXPECT_NE(sdl, nullptr);
        EXPECT_NE(sdl->Copies(), nullptr) << "a headless renderer keeps sprite copies";
        return *sdl->Copies();
    }

    std::filesystem::path flagFile;
    Sprite flag{"flag"};
};

}  // namespace

TEST_F(SdlSpriteCopies, EachSizeAndAngleIsDrawnRightAndReusedOnLaterFrames) {
    auto frame = [&](float angle) {
        R().BeginFrame(Color::Black());
        R().DrawSprite(flag, {200, 200, 100, 100}, angle, Color::White());
        R().DrawSprite(flag, {600, 200, 200, 200}, angle, Color::White());
        return Finish();
    };
    auto shot = frame(30);
    EXPECT_EQ(Copies().Made(), 2u);
    EXPECT_EQ(Copies().Count(), 2u);
    // A square turned 30 degrees fills a box (cos 30 + sin 30) times its side.
    const double grow = std::cos(std::numbers::pi / 6) + std::sin(std::numbers::pi / 6);
    auto small = Find(*shot, IsLit, 0, 0, 450, 1080), big = Find(*shot, IsLit, 450, 0, 1920, 1080);
    EXPECT_NEAR(small.Width(), 100 * grow, 3);
    EXPECT_NEAR(small.Height(), 100 * grow, 3);
    EXPECT_NEAR(big.Width(), 200 * grow, 3);
    EXPECT_NEAR((small.minX + small.maxX) / 2.0, 250, 1.5);
    EXPECT_NEAR((big.minY + big.maxY) / 2.0, 300, 1.5);
    // Turned counter-clockwise: the red top leans to the left.
    EXPECT_EQ(shot->At(250 - 12, 250 + 22).r, 255);
    EXPECT_EQ(shot->At(250 + 12, 250 - 22).b, 255);
    EXPECT_EQ(shot->At(700 - 25, 300 + 43).r, 255);
    int redPixels = shot->Count(0, 0, 1920, 1080, SdlTest::IsRed);

    auto again = frame(30);
    EXPECT_EQ(Copies().Made(), 2u) << "the same sizes and angle reuse their copies";
    EXPECT_EQ(again->Count(0, 0, 1920, 1080, SdlTest::IsRed), redPixels);
    frame(30.2f);  // the same half degree
    EXPECT_EQ(Copies().Made(), 2u);
    frame(31);
    EXPECT_EQ(Copies().Made(), 4u);
    EXPECT_EQ(Copies().Count(), 4u);

    // Wholly off the canvas: nothing to make.
    R().BeginFrame(Color::Black());
    R().DrawSprite(flag, {-500, 200, 100, 100}, 10, Color::White());
    R().DrawSprite(flag, {2500, 200, 100, 100}, 10, Color::White());
    R().EndFrame();
    EXPECT_EQ(Copies().Made(), 4u);
}

TEST_F(SdlSpriteCopies, TintAndAlphaApplyToAKeptCopy) {
    R().BeginFrame(Color::Black());
    R().DrawSprite(flag, {200, 200, 100, 100}, 30, Color::White());
    R().DrawSprite(flag, {600, 200, 100, 100}, 30, {0, 1, 1, 1});      // red top tinted away
    R().DrawSprite(flag, {1000, 200, 100, 100}, 30, {1, 1, 1, 0.5f});  // half faded
    auto shot = Finish();
    EXPECT_EQ(Copies().Made(), 1u) << "one copy serves every tint";
    EXPECT_GT(shot->Count(150, 150, 350, 350, SdlTest::IsRed), 3000);
    EXPECT_EQ(shot->Count(550, 150, 750, 350, [](Rgb p) { return p.r > 0; }), 0);
    EXPECT_GT(shot->Count(550, 150, 750, 350, IsBlue), 3000);
    Rgb faded = shot->At(1050 + 12, 250 - 22);
    EXPECT_NEAR(faded.b, 128, 2);
    EXPECT_EQ(shot->Count(950, 150, 1150, 350, [](Rgb p) { return p.r > 130 || p.b > 130; }), 0);
}

TEST_F(SdlSpriteCopies, ANewPictureOfTheSpriteIsNeverDrawnFromTheOldCopy) {
    R().BeginFrame(Color::Black());
    R().DrawSprite(flag, {200, 200, 100, 100}, 30, Color::White());
    Finish();
    // The sprite now shows another picture: its texture is made again (and may well land
    // at the address of the old one).
    auto leafFile = SdlTest::WriteTwoColourPng(shotFile.string() + ".leaf.png", kGreen, kGreen);
    flag.file = leafFile.string();
    flag.texture.reset();
    ASSERT_TRUE(R().PrepareSprite(flag));
    std::filesystem::remove(leafFile);
    R().BeginFrame(Color::Black());
    R().DrawSprite(flag, {200, 200, 100, 100}, 30, Color::White());
    auto shot = Finish();
    EXPECT_EQ(Copies().Made(), 2u);
    EXPECT_EQ(shot->Count(0, 0, 1920, 1080, SdlTest::IsRed), 0);
    EXPECT_GT(shot->Count(150, 150, 350, 350, IsGreen), 8000);
}

// Every turn and mirror, checked against where each quarter of the picture must land:
// a point on screen maps back into the picture by turning it back, then mirroring.
TEST_F(SdlSpriteCopies, TurnsAndMirrorsLandEveryQuarterWhereItBelongs) {
    SDL_Surface* four = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Color quarters[4] = {kRed, kGreen, kBlue, kWhite};  // TL, TR, BL, BR (y down)
    for (int q = 0; q < 4; ++q) {
        SDL_Rect r{(q % 2) * 20, (q / 2) * 20, 20, 20};
        SDL_Color c = quarters[q];
        SDL_FillRect(four, &r, SDL_MapRGBA(four->format, c.r, c.g, c.b, 255));
    }
    std::filesystem::path file = shotFile.string() + ".four.png";
    IMG_SavePNG(four, file.string().c_str());
    SDL_FreeSurface(four);
    Sprite picture("four");
    picture.source = Sprite::Source::File;
    picture.file = file.string();
    ASSERT_TRUE(R().PrepareSprite(picture));
    std::filesystem::remove(file);

    const float angles[] = {0, 30, 90, 135, 180, 270, -60};
    struct Case {
        float angle;
        bool mirrorX, mirrorY;
        float cx, cy;
    };
    std::vector<Case> cases;
    for (int m = 0; m < 4; ++m)
        for (int a = 0; a < 7; ++a)
            cases.push_back(
                {angles[a], (m & 1) != 0, (m & 2) != 0, 150.0f + a * 250, 150.0f + m * 250});
    R().BeginFrame(Color::Black());
    for (const Case& c : cases) {
        Rect dest{c.cx - 60, c.cy - 60, 120, 120};
        if (c.mirrorX) dest = {c.cx + 60, dest.y, -120, dest.h};
        if (c.mirrorY) dest = {dest.x, c.cy + 60, dest.w, -120};
        R().DrawSprite(picture, dest, c.angle, Color::White());
    }
    auto shot = Finish();

    for (const Case& c : cases) {
        for (int k = 0; k < 12; ++k) {
            double at = (15 + 30 * k) * std::numbers::pi / 180;
            double px = 32 * std::cos(at), py = 32 * std::sin(at);  // y up
            double back = -c.angle * std::numbers::pi / 180;
            double qx = px * std::cos(back) - py * std::sin(back);
            double qy = px * std::sin(back) + py * std::cos(back);
            if (c.mirrorX) qx = -qx;
            if (c.mirrorY) qy = -qy;
            if (std::abs(qx) < 8 || std::abs(qy) < 8) continue;  // too near a border
            SDL_Color want = quarters[(qy > 0 ? 0 : 2) + (qx > 0 ? 1 : 0)];
            Rgb got = shot->At(int(std::lround(c.cx + px)), int(std::lround(c.cy + py)));
            EXPECT_TRUE(std::abs(got.r - want.r) < 40 && std::abs(got.g - want.g) < 40 &&
                        std::abs(got.b - want.b) < 40)
                << "turned " << c.angle << (c.mirrorX ? ", mirrored x" : "")
                << (c.mirrorY ? ", mirrored y" : "") << ", direction " << 15 + 30 * k << ": got "
                << got.r << "," << got.g << "," << got.b;
        }
    }
}

TEST_F(SdlSpriteCopies, SpriteTooBigForTheCacheIsKeptApartAndDrawnInItsPlaceInTheFrame) {
    // Turned, its box is far over a quarter of the budget: its one copy is kept apart
    // from the cache, so it is made once however many frames show it, and evicts nothing.
    for (int frame = 0; frame < 3; ++frame) {
        R().BeginFrame(Color::Black());
        R().FillRect({0, 0, 1920, 1080}, {0, 1, 0, 1});
        R().DrawSprite(flag, {-300, -600, 2400, 2400}, 45, Color::White());
        R().FillRect({900, 500, 100, 100}, Color::White());
        auto shot = Finish();
        EXPECT_EQ(Copies().Made(), 1u);
        EXPECT_EQ(Copies().Count(), 0u) << "not in the cache";
        EXPECT_GT(Copies().Bytes(), 0u) << "but counted";
        Rgb middle = shot->At(950, 550);
        EXPECT_EQ(middle.r + middle.g + middle.b, 3 * 255);
        EXPECT_GT(shot->Count(0, 0, 1920, 1080, SdlTest::IsRed), 100000);
        EXPECT_GT(shot->Count(0, 0, 1920, 1080, IsBlue), 100000);
        EXPECT_EQ(shot->Count(0, 0, 1920, 1080, IsGreen), 0) << "the sprite covers the green fill";
    }
}

// The copies of a window without a GPU are textures SDL blits; they keep to their budget.
TEST_F(SdlSpriteCopies, TextureCopiesKeepToTheirBudget) {
    SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(window.get());
    ASSERT_NE(software, nullptr) << SDL_GetError();
    RendererToken token = std::make_shared<const int>(0);
    {
        SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Rect upper{0, 0, 40, 20}, lower{0, 20, 40, 20};
        SDL_FillRect(pixels.get(), &upper, SDL_MapRGBA(pixels->format, 255, 0, 0, 255));
        SDL_FillRect(pixels.get(), &lower, SDL_MapRGBA(pixels->format, 0, 0, 255, 255));
        SDL_Texture* texture = SDL_CreateTextureFromSurface(software, pixels.get());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        auto held = HoldTexture(texture, token, false, std::move(pixels));

        const std::size_t budget = 20000;
        SpriteCopies copies(software, token, nullptr, budget);
        auto draw = [&](int side, float angle) {
            SDL_FRect place{100, 50, float(side), float(side)};
            return copies.Draw(held, texture, HeldPixels(held), place, SDL_FLIP_NONE, angle,
                               {255, 255, 255, 255});
        };
        for (int side = 30; side <= 35; ++side) EXPECT_TRUE(draw(side, 0));
        EXPECT_EQ(copies.Made(), 6u);
        EXPECT_LE(copies.Bytes(), budget);
        EXPECT_LT(copies.Count(), 6u);
        EXPECT_TRUE(draw(30, 0));
        EXPECT_EQ(copies.Made(), 7u) << "the oldest copy was let go and is made again";
        EXPECT_FALSE(draw(40, 10)) << "over a quarter of the budget: left to the caller";

        SDL_SetRenderDrawColor(software, 0, 0, 0, 255);
        SDL_RenderClear(software);
        EXPECT_TRUE(draw(32, 90));
        SDL_RenderFlush(software);
        // Turned a quarter counter-clockwise: red on the left, blue on the right.
        auto pixel = [&](int x, int y) {
            SDL_Color c{};
            auto* row = static_cast<std::uint8_t*>(window->pixels) + y * window->pitch;
            SDL_GetRGB(reinterpret_cast<std::uint32_t*>(row)[x], window->format, &c.r, &c.g, &c.b);
            return c;
        };
        EXPECT_EQ(pixel(105, 66).r, 255);
        EXPECT_EQ(pixel(126, 66).b, 255);
        EXPECT_EQ(pixel(95, 66).r + pixel(95, 66).b, 0);
    }
    SDL_DestroyRenderer(software);
}

// A texture freed and made again at the same address is a new picture, not the old one.
TEST_F(SdlSpriteCopies, AReusedTextureAddressIsNotMistakenForTheOldPicture) {
    SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(window.get());
    ASSERT_NE(software, nullptr) << SDL_GetError();
    RendererToken token = std::make_shared<const int>(0);
    {
        auto solid = [](SDL_Color c) {
            SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888));
            SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
            return s;
        };
        SurfacePtr red = solid(kRed);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(software, red.get());
        SpriteCopies copies(software, token, nullptr);
        auto draw = [&](const std::shared_ptr<void>& held) {
            SDL_SetRenderDrawColor(software, 0, 0, 0, 255);
            SDL_RenderClear(software);
            copies.Draw(held, texture, HeldPixels(held), {50, 50, 60, 60}, SDL_FLIP_NONE, 20,
                        {255, 255, 255, 255});
            SDL_RenderFlush(software);
            SDL_Color c{};
            auto* row = static_cast<std::uint8_t*>(window->pixels) + 80 * window->pitch;
            SDL_GetRGB(reinterpret_cast<std::uint32_t*>(row)[80], window->format, &c.r, &c.g, &c.b);
            return c;
        };
        // Held first for a renderer that is gone, so letting go of it frees nothing and the
        // same texture can come back under a new holder.
        RendererToken gone = std::make_shared<const int>(1);
        auto first = HoldTexture(texture, gone, false, std::move(red));
        EXPECT_EQ(draw(first).r, 255);
        gone.reset();
        first.reset();
        auto second = HoldTexture(texture, token, false, solid(kGreen));
        SDL_Color now = draw(second);
        EXPECT_EQ(copies.Made(), 2u);
        EXPECT_EQ(now.r, 0);
        EXPECT_EQ(now.g, 255);
    }
    SDL_DestroyRenderer(software);
}
