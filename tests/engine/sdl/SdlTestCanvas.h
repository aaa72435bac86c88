#pragma once
// Test support: a headless SDL platform and the screenshot it writes, read back as pixels
// in canvas coordinates (origin bottom left, y up).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

namespace SdlTest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The pixels of a PNG written by SavePng.
class Shot {
  public:
    explicit Shot(const std::filesystem::path& file) : surface_(IMG_Load(file.string().c_str())) {
        if (surface_) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface_);
            surface_ = rgba;
        }
    }
    ~Shot() { SDL_FreeSurface(surface_); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_ ? surface_->w : 0; }
    int Height() const { return surface_ ? surface_->h : 0; }
    // The pixel at canvas (x, y), y up.
    Rgb At(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                          (surface_->h - 1 - y) * surface_->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }
    // How many pixels of the canvas rectangle [x0, x1) x [y0, y1) satisfy `test`.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(Height(), y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(Width(), x1); ++x) n += test(At(x, y));
        }
        return n;
    }

  private:
    SDL_Surface* surface_;
};

inline bool IsRed(Rgb p) {
    return p.r > 180 && p.g < 60 && p.b < 60;
}
inline bool IsMagenta(Rgb p) {
    return p.r > 240 && p.g < 15 && p.b > 240;
}
// Clearly coloured, and not a shade of the pure red the tests draw text in.
inline bool IsColourful(Rgb p) {
    int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
    return hi - lo > 60 && std::max(p.g, p.b) > 60;
}

// The bounding box of the pixels that pass `test`, in canvas pixels.
struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
};
inline Box Find(const Shot& shot, const std::function<bool(Rgb)>& test, int x0 = 0, int y0 = 0,
                int x1 = 1 << 30, int y1 = 1 << 30) {
    Box box;
    for (int y = std::max(0, y0); y < std::min(shot.Height(), y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(shot.Width(), x1); ++x) {
            if (!test(shot.At(x, y))) continue;
            box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
            ++box.count;
        }
    }
    return box;
}

// A 40x40 picture file, `top` above and `bottom` below.
inline std::filesystem::path WriteTwoColourPng(const std::filesystem::path& file, SDL_Color top,
                                               SDL_Color bottom) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect upper{0, 0, 40, 20}, lower{0, 20, 40, 20};
    SDL_FillRect(s, &upper, SDL_MapRGBA(s->format, top.r, top.g, top.b, top.a));
    SDL_FillRect(s, &lower, SDL_MapRGBA(s->format, bottom.r, bottom.g, bottom.b, bottom.a));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    return file;
}

// A headless platform for one test, and a file for its screenshot.
class Canvas : public ::testing::Test {
  protected:
    void SetUp() override { Start({}); }
    void TearDown() override {
        platform.reset();
        std::filesystem::remove(shotFile);
    }
    void Start(Engine::SdlPlatformOptions options) {
        platform.reset();
        options.headless = true;
        std::string error;
        platform = Engine::SdlPlatform::Create(options, &error);
        ASSERT_NE(platform, nullptr) << error;
    }
    Engine::RenderBackend& R() { return platform->Renderer(); }
    // Ends the frame, writes it and reads it back.
    std::unique_ptr<Shot> Finish() {
        R().EndFrame();
        auto error = R().SavePng(shotFile);
        EXPECT_FALSE(error.has_value()) << *error;
        auto shot = std::make_unique<Shot>(shotFile);
        EXPECT_TRUE(shot->Loaded()) << IMG_GetError();
        return shot;
    }

    Engine::LogCapture log;
    std::unique_ptr<Engine::SdlPlatform> platform;
    std::filesystem::path shotFile =
        std::filesystem::temp_directory_path() / ("bb-sdl-" + std::to_string(::getpid()) + ".png");
};

// The same with the SDL renderer at hand and temporary files of the test's own, named
// after its screenshot and removed after it.
class RendererCanvas : public Canvas {
  protected:
    void TearDown() override {
        for (const auto& file : files) std::filesystem::remove(file);
        Canvas::TearDown();
    }
    Engine::SdlRenderer& Sdl() { return dynamic_cast<Engine::SdlRenderer&>(R()); }
    std::filesystem::path Temp(const std::string& suffix) {
        files.push_back(shotFile.string() + suffix);
        return files.back();
    }
    std::vector<std::filesystem::path> files;
};

}  // namespace SdlTest
