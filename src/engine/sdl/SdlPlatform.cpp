#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/WindowPresenter.h"

namespace Engine {
namespace {

constexpr const char* kWindowTitle = "勇敢的小熊";
bool platformAlive = false;

// SDL's video: the offscreen driver when headless (the dummy one where that is missing,
// and none at all as a last resort: the canvas needs no video driver).
bool StartSdl(bool headless, std::string& error) {
    if (headless) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // SDL's dummy sound device plays on a thread of its own; the browser build has
        // none, and plays to the page's own (muted when tested) sound instead.
        if constexpr (kThreadsAvailable) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    error = SDL_GetError();
    if (!headless) return false;
    SDL_Quit();
    Log::Write("sdl: the offscreen video driver cannot start (" + error + "); trying \"dummy\"");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    SDL_Quit();
    Log::Write(std::string("sdl: no video driver (") + SDL_GetError() + "); drawing without one");
    if (SDL_Init(SDL_INIT_EVENTS) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options,
                                                 std::string* error) {
    std::string reason;
    auto fail = [&](std::string why) -> std::unique_ptr<SdlPlatform> {
        if (error) *error = why;
        return nullptr;
    };
    if (platformAlive) return fail("an SDL platform is already running");
    if (!StartSdl(options.headless, reason)) {
        SDL_Quit();
        return fail("cannot start SDL: " + reason);
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform);
    platformAlive = true;  // from here the destructor shuts SDL down
    platform->headless_ = options.headless;
    platform->options_ = options;
    if (TTF_Init() != 0) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Write(std::string("sdl: PNG support did not start (") + IMG_GetError() + ")");
    }

    if (options.headless) {
        // The renderer's own surface is the canvas, so frames are laid on it directly.
        platform->renderer_ =
            SdlRenderer::CreateLaid(options.fontFamily, options.emojiFamily, options.headlessScale);
    } else {
        platform->window_ = SDL_CreateWindow(
            kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
            options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!platform->window_)
            return fail(std::string("cannot open the window: ") + SDL_GetError());
        // A GPU draws and scales the canvas for free; a software rasteriser pretending to
        // be one costs cores a frame, so without a GPU frames are laid like headless ones
        // and shown on the window's own surface (WindowPresenter.h).
        SDL_Renderer* accelerated = nullptr;
        if (HasGpuDevice()) {
            accelerated = SDL_CreateRenderer(
                platform->window_, -1,
                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
            if (accelerated && RasterisesInSoftware(accelerated)) {
                Log::Write("sdl: the GL driver draws in software; laying frames ourselves");
                SDL_DestroyRenderer(accelerated);
                accelerated = nullptr;
            }
        }
        // The canvas is drawn at the window's own resolution (SdlRenderer.h).
        if (accelerated) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(accelerated, &w, &h);
            const float scale = Engine::RenderScale({float(w), float(h)});
            platform->renderer_ =
                SdlRenderer::Create(accelerated, true, options.fontFamily, options.emojiFamily,
                                    nullptr, scale > 0 ? scale : 1);
        }
        if (!platform->renderer_) {
            // Left to itself SDL would show the window's surface through a GL texture:
            // the software rasteriser again.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            const float scale = Engine::RenderScale(platform->WindowPixels());
            platform->renderer_ = SdlRenderer::CreateLaid(options.fontFamily, options.emojiFamily,
                                                          scale > 0 ? scale : 1, platform->window_);
            if (platform->renderer_) {
                platform->laidFor_ = platform->WindowPixels();
                platform->presenter_ = std::make_unique<WindowPresenter>(platform->window_);
                platform->renderer_->ShowThrough(platform->presenter_.get());
            }
        }
        SDL_StartTextInput();
        SDL_RendererInfo info{};
        platform->vsync_ = platform->renderer_ &&
                           SDL_GetRendererInfo(platform->renderer_->Handle(), &info) == 0 &&
                           (info.flags & SDL_RENDERER_PRESENTVSYNC);
        platform->redraw_ = true;
    }
    if (!platform->renderer_) return fail(std::string("cannot make a renderer: ") + SDL_GetError());

    platform->audio_ = std::make_unique<SdlAudio>();
    Platform::Install(platform->renderer_.get(), platform->audio_.get());
    return platform;
}

SdlPlatform::~SdlPlatform() {
    if (Platform::Renderer() == renderer_.get()) Platform::Install(nullptr, nullptr);
    renderer_.reset();
    presenter_.reset();
    audio_.reset();
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    platformAlive = false;
}

RenderBackend& SdlPlatform::Renderer() {
    return *renderer_;
}
AudioBackend& SdlPlatform::Audio() {
    return *audio_;
}
SdlText& SdlPlatform::Text() {
    return renderer_->Text();
}
bool SdlPlatform::HasSound() const {
    return audio_->HasDevice();
}

void SdlPlatform::ToggleFullscreen() {
    if (!window_) return;
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Write(std::string("sdl: cannot switch fullscreen (") + SDL_GetError() + ")");
    }
}

Vec2 SdlPlatform::WindowPixels() const {
    if (!window_) return {float(options_.windowWidth), float(options_.windowHeight)};
    int w = 0, h = 0;
    if (renderer_ && !presenter_)
        SDL_GetRendererOutputSize(renderer_->Handle(), &w, &h);  // a GPU's drawable
    else
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {float(w), float(h)};
}

float SdlPlatform::RenderScale() const {
    return renderer_ ? renderer_->Scale() : 1;
}

std::optional<std::string> SdlPlatform::SaveCanvasPixels(const std::filesystem::path& file) {
    return renderer_->SaveCanvasPixels(file);
}

void SdlPlatform::FollowWindowScale() {
    if (!window_ || !renderer_) return;
    const Vec2 pixels = WindowPixels();
    const float scale = Engine::RenderScale(pixels);
    if (scale <= 0) return;  // minimised: keep the canvas for when it comes back
    // Laid in the window's own surface, the canvas goes with it whenever SDL makes the
    // surface again at a new size, even at the same scale.
    const bool again = presenter_ && (pixels.x != laidFor_.x || pixels.y != laidFor_.y);
    if (renderer_->SetScale(scale, again) && presenter_) laidFor_ = pixels;
}

Vec2 SdlPlatform::WindowSize() const {
    if (!window_) return {float(options_.windowWidth), float(options_.windowHeight)};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);  // the units mouse positions come in
    return {float(w), float(h)};
}

bool SdlPlatform::TakeRedraw() {
    bool redraw = redraw_;
    redraw_ = false;
    return redraw;
}

bool SdlPlatform::Visible() const {
    if (!window_) return true;
    return !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

bool SdlPlatform::PumpEvents() {
    Input::BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return !closed_;
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
    auto toCanvas = [&](float x, float y) { return WindowToCanvas(WindowSize(), {x, y}); };
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    break;
                // A window that loses the focus gets no more releases: the held pointer lets
                // go where it is, so nothing stays stuck to it.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (Input::PointerHeld()) {
                        fingerDown_ = false;
                        Input::PointerRelease(Input::PointerPosition());
                    }
                    break;
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    FollowWindowScale();
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    redraw_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redraw_ = true;  // what the renderer drew on is gone
            break;
        // Touches drive the pointer themselves; SDL's mouse copies of them are dropped.
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_) {
                Vec2 at = toCanvas(float(event.motion.x), float(event.motion.y));
                Input::PointerMove(at);
                // The button came up outside the window, where its release was not seen.
                if (Input::PointerHeld() && !(event.motion.state & SDL_BUTTON_LMASK))
                    Input::PointerRelease(at);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT || fingerDown_) break;
            Vec2 at = toCanvas(float(b.x), float(b.y));
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Input::PointerPress(at);
            else
                Input::PointerRelease(at);
            break;
        }
        // One finger at a time is the pointer; others are ignored until it lifts.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            Vec2 size = WindowSize();
            Vec2 at = toCanvas(f.x * size.x, f.y * size.y);
            if (event.type == SDL_FINGERDOWN) {
                if (fingerDown_) break;
                fingerDown_ = true;
                finger_ = f.fingerId;
                Input::PointerPress(at);
            } else if (fingerDown_ && f.fingerId == finger_) {
                if (event.type == SDL_FINGERMOTION) {
                    Input::PointerMove(at);
                } else {
                    fingerDown_ = false;
                    Input::PointerRelease(at);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            std::string name = SDL_GetKeyName(event.key.keysym.sym);
            if (name.empty()) break;
            if (event.type == SDL_KEYUP) {
                Input::KeyRelease(name);
                break;
            }
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
            Input::KeyPress(name);
            break;
        }
        case SDL_TEXTINPUT:
            Input::Type(event.text.text);
            break;
        default:
            break;
    }
}

}  // namespace Engine
