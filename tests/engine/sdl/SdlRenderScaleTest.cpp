// The canvas drawn at a window's own resolution: the render scale a window gives, where
// the canvas sits in it, drawings and text made at the size they are shown (sharp where a
// canvas scaled up is blurred), sizes and metrics kept in canvas units, screenshots kept
// at 1920x1080, and everything made again when the scale changes.

#include <fstream>

#include "engine/Sprite.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTestCanvas.h"
#include "engine/sdl/WindowPresenter.h"

using namespace Engine;
using SdlTest::Rgb;

namespace {

constexpr float kLarge = 2560.0f / 1920.0f;  // a 2560x1600 screen

TEST(SdlRenderScaleMapping, AWindowGivesItsLetterboxScaleAndTheCanvasSitsInIt1To1) {
    struct Case {
        const char* what;
        Vec2 window;
        float scale;
        PixelExtent pixels;
        WindowRect place;
    };
    const Case cases[] = {
        {"the canvas's own size", {1920, 1080}, 1, {1920, 1080}, {0, 0, 1920, 1080}},
        {"a tall large screen", {2560, 1600}, kLarge, {2560, 1440}, {0, 80, 2560, 1440}},
        {"a small window", {1280, 720}, 2.0f / 3, {1280, 720}, {0, 0, 1280, 720}},
        {"a wide window", {3000, 1080}, 1, {1920, 1080}, {540, 0, 1920, 1080}},
        {"an odd size", {1001, 601}, 1001.0f / 1920, {1001, 563}, {0, 19, 1001, 563}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float scale = RenderScale(c.window);
        EXPECT_FLOAT_EQ(scale, c.scale);
        EXPECT_EQ(CanvasPixelsAt(scale), c.pixels);
        EXPECT_EQ(CanvasPlace(c.window, CanvasPixelsAt(scale)), c.place);
    }
    EXPECT_EQ(RenderScale({0, 0}), 0) << "a minimised window has no scale";
    // A canvas not yet made again for the window is scaled into its letterbox.
    EXPECT_EQ(CanvasPlace({2560, 1600}, {1920, 1080}), CanvasViewport({2560, 1600}));
    // Input keeps coming in canvas units, whatever the scale the canvas is drawn at.
    const Vec2 centre = WindowToCanvas({2560, 1600}, {1280, 800});
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);
}

// An SVG of `size` x `size` units: a red square on a white one, its edges at
// fractions of a unit, so a picture drawn at one scale and scaled up blurs them.
std::filesystem::path WriteEdges(const std::filesystem::path& file, int size) {
    std::ofstream out(file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
        << "\"><rect width=\"" << size << "\" height=\"" << size << "\" fill=\"#ffffff\"/>"
        << "<rect x=\"15\" y=\"15\" width=\"" << size - 30 << "\" height=\"" << size - 30
        << "\" fill=\"#ff0000\"/></svg>\n";
    return file;
}

// Pixels of `row` (y down) between red and white: neither all one nor all the other.
int BlurredAcross(SDL_Surface* canvas, int row, int x0, int x1) {
    int blurred = 0;
    for (int x = x0; x < x1; ++x) {
        Uint32 value = static_cast<const Uint32*>(static_cast<const void*>(
            static_cast<const Uint8*>(canvas->pixels) + std::size_t(row) * canvas->pitch))[x];
        Uint8 r, g, b;
        SDL_GetRGB(value, canvas->format, &r, &g, &b);
        blurred += g > 20 && g < 235;
    }
    return blurred;
}

class SdlRenderScale : public SdlTest::RendererCanvas {
  protected:
    void StartAt(float scale) {
        SdlPlatformOptions options;
        options.headlessScale = scale;
        Start(options);
    }
    // The canvas as it is, at its own pixels.
    SurfacePtr CanvasPixels() {
        const std::filesystem::path file = Temp(".canvas.png");
        auto error = Sdl().SaveCanvasPixels(file);
        EXPECT_FALSE(error.has_value()) << *error;
        SurfacePtr loaded(IMG_Load(file.string().c_str()));
        EXPECT_NE(loaded, nullptr);
        return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    std::unique_ptr<Sprite> Svg(const std::filesystem::path& file, int w, int h) {
        auto sprite = std::make_unique<Sprite>("drawing");
        sprite->source = Sprite::Source::File;
        sprite->file = file.string();
        sprite->width = w;
        sprite->height = h;
        return sprite;
    }
};

TEST_F(SdlRenderScale, ADrawingIsMadeAtTheSizeItIsShownAndKeepsItsSizeInCanvasUnits) {
    StartAt(kLarge);
    EXPECT_FLOAT_EQ(platform->RenderScale(), kLarge);
    EXPECT_EQ(Sdl().CanvasPixels().x, 2560);
    EXPECT_EQ(Sdl().CanvasPixels().y, 1440);
    auto drawing = Svg(WriteEdges(Temp(".edges.svg"), 300), 300, 300);
    ASSERT_TRUE(R().PrepareSprite(*drawing));
    EXPECT_EQ(drawing->width, 300);
    EXPECT_EQ(drawing->height, 300);
    SDL_Surface* pixels = HeldPixels(drawing->texture);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, 400);
    EXPECT_EQ(pixels->h, 400);

    R().BeginFrame(Color::Black());
    R().DrawSprite(*drawing, {600, 300, 300, 300}, 0, Color::White());
    R().FillRect({0, 0, 150, 75}, Color{0, 0, 1, 1});
    R().EndFrame();
    // Drawn where its canvas units fall at this scale, 1:1, with no copy made.
    EXPECT_EQ(Sdl().Copies()->Count(), 0u);
    // Nor for one whose size times the scale falls between pixels (77 units: 102.67):
    // a drawing at its own size is laid as it was rasterised, wherever it stands.
    auto small = Svg(WriteEdges(Temp(".small.svg"), 77), 77, 77);
    for (float x : {10.0f, 10.2f, 10.5f, 10.8f}) {
        R().BeginFrame(Color::Black());
        R().DrawSprite(*small, {x, x, 77, 77}, 0, Color::White());
        R().EndFrame();
    }
    EXPECT_EQ(HeldPixels(small->texture)->w, 103);
    EXPECT_EQ(Sdl().Copies()->Made(), 0u);
    R().BeginFrame(Color::Black());
    R().DrawSprite(*drawing, {600, 300, 300, 300}, 0, Color::White());
    R().FillRect({0, 0, 150, 75}, Color{0, 0, 1, 1});
    R().EndFrame();
    SurfacePtr canvas = CanvasPixels();
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->w, 2560);
    ASSERT_EQ(canvas->h, 1440);
    auto at = [&](int x, int y) {  // y down, canvas pixels
        Uint32 value = static_cast<const Uint32*>(static_cast<const void*>(
            static_cast<const Uint8*>(canvas->pixels) + std::size_t(y) * canvas->pitch))[x];
        Uint8 r, g, b;
        SDL_GetRGB(value, canvas->format, &r, &g, &b);
        return Rgb{r, g, b};
    };
    // The drawing spans x 800..1200 and (y down) 640..1040; its red from 20 pixels in.
    EXPECT_EQ(at(801, 641).g, 255) << "its white corner";
    EXPECT_EQ(at(819, 800).g, 255);
    EXPECT_EQ(at(821, 661).r, 255);
    EXPECT_EQ(at(821, 661).g, 0) << "its red, from 15 units (20 pixels) in";
    EXPECT_EQ(at(799, 800).r, 0) << "nothing left of it";
    EXPECT_EQ(at(1201, 800).r, 0) << "nor right of it";
    EXPECT_EQ(at(1000, 638).r, 0) << "nor above it";
    // The blue fill covers 150 x 75 units: 200 x 100 pixels at the bottom left.
    EXPECT_EQ(at(199, 1340).b, 255);
    EXPECT_EQ(at(201, 1340).b, 0);
    EXPECT_EQ(at(100, 1339).b, 0);

    // The screenshot stays 1920x1080, the canvas scaled down into it.
    auto shot = Finish();
    ASSERT_EQ(shot->Width(), 1920);
    ASSERT_EQ(shot->Height(), 1080);
    EXPECT_EQ(shot->At(700, 450).r, 255);
    EXPECT_EQ(shot->At(700, 450).g, 0);
    EXPECT_EQ(shot->At(100, 30).b, 255);
    EXPECT_EQ(shot->At(550, 450).r, 0);
}

TEST_F(SdlRenderScale, ADrawingMadeAtTheScreensSizeHasSharpEdgesWhereOneScaledUpIsBlurred) {
    const Rect place{600.25f, 300.5f, 300, 300};  // edges between canvas units
    auto draw = [&](Sprite& sprite) {
        R().BeginFrame(Color::Black());
        R().DrawSprite(sprite, place, 0, Color::White());
        R().EndFrame();
    };
    // Drawn at the screen's scale: each edge of the red square blurs at most one pixel.
    StartAt(kLarge);
    auto sharp = Svg(WriteEdges(Temp(".sharp.svg"), 300), 300, 300);
    draw(*sharp);
    SurfacePtr atScale = CanvasPixels();
    ASSERT_NE(atScale, nullptr);
    // Drawn at scale 1 and scaled up to the screen, as a window did before.
    StartAt(1);
    auto soft = Svg(WriteEdges(Temp(".soft.svg"), 300), 300, 300);
    draw(*soft);
    SurfacePtr small = CanvasPixels();
    ASSERT_NE(small, nullptr);
    SurfacePtr upscaled(
        SDL_CreateRGBSurfaceWithFormat(0, 2560, 1440, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(SDL_SoftStretchLinear(small.get(), nullptr, upscaled.get(), nullptr), 0);

    int sharpEdges = 0, blurredEdges = 0;
    for (int row = 700; row < 1000; row += 10) {  // across the red square's two sides
        const int left = BlurredAcross(atScale.get(), row, 780, 880);
        const int right = BlurredAcross(atScale.get(), row, 1120, 1230);
        EXPECT_LE(left, 2) << "row " << row << ": a pixel an edge at most";
        EXPECT_LE(right, 2) << "row " << row;
        sharpEdges += left + right;
        blurredEdges += BlurredAcross(upscaled.get(), row, 780, 880) +
                        BlurredAcross(upscaled.get(), row, 1120, 1230);
    }
    EXPECT_GE(blurredEdges, 2 * sharpEdges + 30) << "scaled up, every edge is a few pixels soft";
}

TEST_F(SdlRenderScale, TextIsRenderedAtTheScaleWhileItsMetricsStayInCanvasUnits) {
    StartAt(1);
    const float advance = R().Advance(U'熊', 40), line = R().LineHeight(40),
                ascent = R().Ascent(40);
    R().BeginFrame(Color::Black());
    R().DrawTextRun("小熊", {100, 500}, 40, Color::White());
    auto atOne = Finish();
    const SdlTest::Box inkOne = SdlTest::Find(*atOne, [](Rgb p) { return p.r > 128; });

    StartAt(kLarge);
    EXPECT_FLOAT_EQ(R().Advance(U'熊', 40), advance);
    EXPECT_FLOAT_EQ(R().LineHeight(40), line);
    EXPECT_FLOAT_EQ(R().Ascent(40), ascent);
    R().BeginFrame(Color::Black());
    R().DrawTextRun("小熊", {100, 500}, 40, Color::White());
    R().EndFrame();
    SurfacePtr canvas = CanvasPixels();
    ASSERT_NE(canvas, nullptr);
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    for (int y = 0; y < canvas->h; ++y)
        for (int x = 0; x < canvas->w; ++x) {
            Uint32 value = static_cast<const Uint32*>(static_cast<const void*>(
                static_cast<const Uint8*>(canvas->pixels) + std::size_t(y) * canvas->pitch))[x];
            Uint8 r, g, b;
            SDL_GetRGB(value, canvas->format, &r, &g, &b);
            if (r <= 128) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    ASSERT_GE(maxX, 0) << "the text was drawn";
    // The same text, as many times larger in pixels as the scale, at the same place.
    EXPECT_NEAR((maxX - minX + 1) / kLarge, inkOne.Width(), 3);
    EXPECT_NEAR((maxY - minY + 1) / kLarge, inkOne.Height(), 3);
    EXPECT_NEAR(minX / kLarge, inkOne.minX, 2);
    EXPECT_NEAR((1440 - 1 - maxY) / kLarge, inkOne.minY, 2);
}

TEST_F(SdlRenderScale, ANewScaleMakesTheCanvasAgainAndEveryPictureAgainWhenNextDrawn) {
    StartAt(1);
    auto drawing = Svg(WriteEdges(Temp(".resize.svg"), 300), 300, 300);
    auto emoji = std::make_unique<Sprite>("bear");
    emoji->source = Sprite::Source::Emoji;
    emoji->emoji = "🐻";
    emoji->width = emoji->height = 90;
    auto frame = [&] {
        R().BeginFrame(Color::Black());
        R().DrawSprite(*drawing, {600, 300, 300, 300}, 0, Color::White());
        R().DrawSprite(*emoji, {100, 100, 90, 90}, 0, Color::White());
        R().DrawTextRun("勇敢", {100, 800}, 40, Color::White());
        R().EndFrame();
    };
    frame();
    ASSERT_NE(HeldPixels(drawing->texture), nullptr);
    EXPECT_EQ(HeldPixels(drawing->texture)->w, 300);
    const bool hasEmojiFont = !Sdl().Text().EmojiFontFile().empty();
    if (hasEmojiFont) {
        EXPECT_EQ(HeldPixels(emoji->texture)->w, 90);
    }
    EXPECT_GT(Sdl().Text().CachedRuns(), 0u);

    struct Step {
        float scale;
        int canvasW, canvasH, drawingSide, emojiSide;
    };
    const Step steps[] = {
        {kLarge, 2560, 1440, 400, 120}, {2.0f / 3, 1280, 720, 200, 60}, {1, 1920, 1080, 300, 90}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.scale);
        ASSERT_TRUE(Sdl().SetScale(step.scale));
        EXPECT_EQ(Sdl().CanvasPixels().x, step.canvasW);
        EXPECT_EQ(Sdl().CanvasPixels().y, step.canvasH);
        // Everything made at the old scale is let go at once, and made when next drawn.
        EXPECT_EQ(Sdl().Pictures().Count(), 0u);
        EXPECT_EQ(Sdl().Pictures().Bytes(), 0u);
        EXPECT_EQ(Sdl().Text().CachedRuns(), 0u);
        EXPECT_EQ(HeldPixels(drawing->texture), nullptr);
        frame();
        ASSERT_NE(HeldPixels(drawing->texture), nullptr);
        EXPECT_EQ(HeldPixels(drawing->texture)->w, step.drawingSide);
        EXPECT_EQ(drawing->width, 300) << "its size stays in canvas units";
        if (hasEmojiFont) {
            ASSERT_NE(HeldPixels(emoji->texture), nullptr);
            EXPECT_EQ(HeldPixels(emoji->texture)->w, step.emojiSide);
            EXPECT_EQ(emoji->width, 90);
        }
        EXPECT_GT(Sdl().Text().CachedRuns(), 0u);
        auto shot = Finish();
        EXPECT_EQ(shot->Width(), 1920);
        EXPECT_EQ(shot->Height(), 1080);
        EXPECT_EQ(shot->At(650, 350).r, 255) << "the drawing, where its canvas units put it";
        EXPECT_EQ(shot->At(650, 350).g, 0);
    }
    // The same scale again changes nothing.
    frame();
    const std::size_t count = Sdl().Pictures().Count();
    ASSERT_TRUE(Sdl().SetScale(1));
    EXPECT_EQ(Sdl().Pictures().Count(), count);
}

}  // namespace

namespace {

// A window without a GPU (SDL's offscreen video driver): the canvas is laid in the
// middle of the window's own surface at the window's scale, and made again at a new
// size.
class SdlRenderScaleWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (HasGpuDevice()) GTEST_SKIP() << "a GPU draws this window through a texture";
    }
    void TearDown() override {
        platform.reset();
        ::unsetenv("SDL_VIDEODRIVER");
    }
    void Open(int w, int h) {
        SdlPlatformOptions options;
        options.windowWidth = w;
        options.windowHeight = h;
        std::string error;
        platform = SdlPlatform::Create(options, &error);
        ASSERT_NE(platform, nullptr) << error;
    }
    // The window's pixel at (x, y), y down.
    Rgb Shown(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(platform->Window());
        Uint32 value = static_cast<const Uint32*>(static_cast<const void*>(
            static_cast<const Uint8*>(s->pixels) + std::size_t(y) * s->pitch))[x];
        Uint8 r, g, b;
        SDL_GetRGB(value, s->format, &r, &g, &b);
        return {r, g, b};
    }
    void Frame() {
        auto& r = platform->Renderer();
        r.BeginFrame(Color{0, 0, 1, 1});
        r.FillRect({0, 0, 960, 1080}, Color{1, 0, 0, 1});  // the left half red
        r.EndFrame();
    }
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlRenderScaleWindow, TheCanvasLiesInTheWindowAtItsScaleAndFollowsItsSize) {
    Open(2560, 1600);
    auto& sdl = dynamic_cast<SdlRenderer&>(platform->Renderer());
    EXPECT_FLOAT_EQ(platform->RenderScale(), kLarge);
    EXPECT_EQ(sdl.CanvasPixels().x, 2560);
    EXPECT_EQ(sdl.CanvasPixels().y, 1440);
    Frame();
    // Bars of 80 pixels above and below, the canvas 1:1 between them.
    EXPECT_EQ(Shown(100, 40).r + Shown(100, 40).b, 0) << "the bar above";
    EXPECT_EQ(Shown(1279, 800).r, 255) << "the red half ends at canvas x 960: pixel 1280";
    EXPECT_EQ(Shown(1280, 800).b, 255);
    EXPECT_EQ(Shown(1280, 81).b, 255);
    EXPECT_EQ(Shown(100, 1570).r + Shown(100, 1570).b, 0) << "the bar below";

    // Made smaller, the window's canvas follows at its new scale.
    SDL_Window* window = platform->Window();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1280, 720);
    platform->PumpEvents();
    EXPECT_FLOAT_EQ(platform->RenderScale(), 2.0f / 3);
    EXPECT_EQ(sdl.CanvasPixels().x, 1280);
    EXPECT_EQ(sdl.CanvasPixels().y, 720);
    Frame();
    EXPECT_EQ(Shown(639, 360).r, 255);
    EXPECT_EQ(Shown(640, 360).b, 255);
    // Wider at the same height: the same scale, the canvas in the new surface's middle.
    SDL_SetWindowSize(window, 1600, 720);
    platform->PumpEvents();
    EXPECT_FLOAT_EQ(platform->RenderScale(), 2.0f / 3);
    Frame();
    EXPECT_EQ(Shown(100, 360).r + Shown(100, 360).b, 0) << "the bar on the left";
    EXPECT_EQ(Shown(160 + 639, 360).r, 255);
    EXPECT_EQ(Shown(160 + 640, 360).b, 255);
    EXPECT_EQ(Shown(1600 - 100, 360).r + Shown(1600 - 100, 360).b, 0) << "and on the right";
    // Screenshots stay 1920x1080 at every size.
    const auto file = std::filesystem::temp_directory_path() /
                      ("bb-scale-window-" + std::to_string(::getpid()) + ".png");
    ASSERT_FALSE(platform->Renderer().SavePng(file).has_value());
    SdlTest::Shot shot(file);
    EXPECT_EQ(shot.Width(), 1920);
    EXPECT_EQ(shot.Height(), 1080);
    EXPECT_EQ(shot.At(900, 500).r, 255);
    EXPECT_EQ(shot.At(1020, 500).b, 255);
    std::filesystem::remove(file);
}

}  // namespace
