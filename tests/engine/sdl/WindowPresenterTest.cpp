// The canvas shown in a window without a GPU: letterboxed into the window's own surface,
// scaled or copied 1:1, with black bars, and again at a new size after a resize.

#include "engine/sdl/WindowPresenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Engine;

namespace {

struct Pixel {
    int r, g, b;
    friend bool operator==(Pixel, Pixel) = default;
};

Pixel At(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

class WindowPresenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 960, 720, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        canvas = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
        // Left half red, right half blue.
        SDL_Rect left{0, 0, 960, 1080}, right{960, 0, 960, 1080};
        SDL_FillRect(canvas, &left, SDL_MapRGBA(canvas->format, 255, 0, 0, 255));
        SDL_FillRect(canvas, &right, SDL_MapRGBA(canvas->format, 0, 0, 255, 255));
    }
    void TearDown() override {
        SDL_FreeSurface(canvas);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Window* window = nullptr;
    SDL_Surface* canvas = nullptr;
};

TEST_F(WindowPresenterTest, TheCanvasFillsTheWindowBetweenBlackBarsAtEverySize) {
    WindowPresenter presenter(window);
    ASSERT_TRUE(presenter.Show(canvas));
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    // 960x720 holds the canvas at 960x540, from y 90 to 630.
    const Pixel black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255};
    EXPECT_EQ(At(shown, 10, 10), black);
    EXPECT_EQ(At(shown, 10, 100), red);
    EXPECT_EQ(At(shown, 950, 620), blue);
    EXPECT_EQ(At(shown, 500, 700), black);

    // Wider than the canvas: bars at the sides, drawn anew on the new surface.
    SDL_SetWindowSize(window, 1000, 400);
    ASSERT_TRUE(presenter.Show(canvas));
    shown = SDL_GetWindowSurface(window);
    ASSERT_EQ(shown->w, 1000);
    // 400 px tall: the canvas is 711 px wide, from x 144 to 855.
    EXPECT_EQ(At(shown, 100, 200), black);
    EXPECT_EQ(At(shown, 160, 200), red);
    EXPECT_EQ(At(shown, 840, 200), blue);
    EXPECT_EQ(At(shown, 900, 200), black);

    // The canvas's own size: copied as it is, no bars.
    SDL_SetWindowSize(window, 1920, 1080);
    ASSERT_TRUE(presenter.Show(canvas));
    shown = SDL_GetWindowSurface(window);
    EXPECT_EQ(At(shown, 0, 0), red);
    EXPECT_EQ(At(shown, 1919, 1079), blue);
    EXPECT_EQ(At(shown, 959, 500), red);
    EXPECT_EQ(At(shown, 960, 500), blue);
}

TEST_F(WindowPresenterTest, SDLsOwnSoftwareRendererCountsAsSoftware) {
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_NE(software, nullptr);
    EXPECT_TRUE(RasterisesInSoftware(software));
    SDL_DestroyRenderer(software);
    EXPECT_FALSE(RasterisesInSoftware(nullptr));
}

}  // namespace

namespace {

// The window's pixels, row after row.
std::vector<Uint32> Pixels(SDL_Surface* s) {
    std::vector<Uint32> all;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        all.insert(all.end(), row, row + s->w);
    }
    return all;
}

}  // namespace

// Only the rows that changed are made again, and they come out as a whole frame makes
// them: at scales that allow it (2/3, 1/2) and where they do not (a 1000x700 window,
// whose scale 35/54 is made whole every time).
TEST_F(WindowPresenterTest, ChangedRowsAreMadeAsTheWholeFrameWouldMakeThem) {
    // Fine detail, so that any row sampled from the wrong place shows.
    for (int y = 0; y < 1080; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) + y * canvas->pitch);
        for (int x = 0; x < 1920; ++x)
            row[x] = 0xFF000000u | Uint32((x * 7 + y * 13) % 251) << 16 | Uint32((x ^ y) & 0xFF);
    }
    struct Case {
        int w, h;
        bool partly;
    };
    for (const Case c : {Case{1280, 720, true}, Case{960, 540, true}, Case{1000, 700, false}}) {
        SDL_SetWindowSize(window, c.w, c.h);
        WindowPresenter presenter(window);
        ASSERT_TRUE(presenter.Show(canvas));
        SDL_Rect stripe{0, 500, 1920, 40};
        SDL_FillRect(canvas, &stripe, SDL_MapRGBA(canvas->format, 250, 250, 0, 255));
        const std::vector<std::pair<int, int>> rows{{496, 544}};
        ASSERT_TRUE(presenter.Show(canvas, &rows));
        if (c.partly)
            EXPECT_LT(presenter.ShownRows(), c.h / 8) << c.w << "x" << c.h;
        else
            EXPECT_GT(presenter.ShownRows(), c.h / 2) << c.w << "x" << c.h;
        const std::vector<Uint32> partly = Pixels(SDL_GetWindowSurface(window));
        ASSERT_TRUE(presenter.Show(canvas));
        const std::vector<Uint32> whole = Pixels(SDL_GetWindowSurface(window));
        ASSERT_EQ(partly.size(), whole.size());
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) wrong += partly[i] != whole[i];
        EXPECT_EQ(wrong, 0u) << c.w << "x" << c.h;
    }
}
