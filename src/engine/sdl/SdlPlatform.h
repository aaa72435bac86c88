#pragma once
// The SDL platform: starts SDL, opens the window (or draws offscreen when headless),
// feeds input to `Engine::Input` and provides the drawing and sound tables, which it
// installs with `Engine::Platform::Install` while it lives.
//
//   auto platform = Engine::SdlPlatform::Create({.headless = true});
//   while (platform->PumpEvents()) {
//       auto& r = platform->Renderer();
//       r.BeginFrame(Engine::Color::Black());  /* draw */  r.EndFrame();
//   }
//   platform->Renderer().SavePng("shot.png");
//
// This header keeps SDL's own headers out of the code that creates the platform.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Backend.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace Engine {

class SdlRenderer;
class SdlAudio;
class SdlText;
class WindowPresenter;

struct SdlPlatformOptions {
    bool headless = false;  // no window and no sound device: offscreen drawing, dummy audio
    std::string fontFamily = "WenQuanYi Micro Hei";
    std::string emojiFamily = "Noto Color Emoji";
    int windowWidth = 1280;
    int windowHeight = 720;
    // Canvas pixels per canvas unit when headless (a window follows its own size: the
    // letterbox scale of its pixels); 1 draws the canvas at 1920x1080.
    float headlessScale = 1;
};

class SdlPlatform {
  public:
    // Starts SDL and installs the backends; null with the reason in `error` when SDL,
    // the window or the renderer cannot start (at most one platform lives at a time).
    static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options = {},
                                               std::string* error = nullptr);
    ~SdlPlatform();  // uninstalls the backends and shuts SDL down
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Starts an input frame (Input::BeginFrame) and feeds it every pending event: pointer
    // from mouse or touch in canvas pixels, keys by SDL key name, typed text. F11 toggles
    // fullscreen. False once the window has been closed.
    bool PumpEvents();
    void ToggleFullscreen();

    // True once after the window lost or changed what it shows (exposed, resized, shown,
    // restored, moved to another display): the next frame must be drawn even if it is
    // the same as the last. Headless, never.
    bool TakeRedraw();
    // False while the window is minimised or hidden: nothing drawn there is seen.
    bool Visible() const;
    // True when presenting a frame waits for the display (the renderer offers vsync).
    bool Vsync() const { return vsync_; }
    // The window's pixels per canvas unit the canvas is drawn at (1 headless unless told).
    float RenderScale() const;
    // The last frame as a PNG at the canvas's own pixels (SdlRenderer::SaveCanvasPixels).
    std::optional<std::string> SaveCanvasPixels(const std::filesystem::path& file);

    RenderBackend& Renderer();
    AudioBackend& Audio();
    SdlText& Text();  // the fonts behind the renderer's text
    bool Headless() const { return headless_; }
    SDL_Window* Window() const { return window_; }  // null when headless
    bool HasSound() const;

  private:
    SdlPlatform() = default;
    Vec2 WindowSize() const;
    Vec2 WindowPixels() const;  // what the canvas is shown on, in pixels
    void FollowWindowScale();   // the canvas made again at the window's scale, if it changed
    void HandleEvent(const ::SDL_Event& event);

    bool headless_ = false;
    bool closed_ = false;
    bool redraw_ = false;
    bool vsync_ = false;
    SdlPlatformOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<WindowPresenter> presenter_;  // a window without a GPU
    std::unique_ptr<SdlRenderer> renderer_;
    Vec2 laidFor_;  // the window's pixels the canvas was last made for, without a GPU
    std::unique_ptr<SdlAudio> audio_;
    std::int64_t finger_ = 0;  // the touch that drives the pointer, while fingerDown_
    bool fingerDown_ = false;
};

}  // namespace Engine
