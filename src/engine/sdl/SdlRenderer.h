#pragma once
// The drawing table on an SDL renderer. Everything is drawn into a canvas of 1920x1080
// canvas units: a target texture that EndFrame shows letterboxed in the window, or, when
// headless or in a window without a GPU, a surface of our own that frames are laid on
// directly (Compositor), shown in such a window by a WindowPresenter.
// In a window the canvas has the window's own resolution: its pixels are the canvas
// units times the render scale (the letterbox scale, window pixels per canvas unit), and
// SVG pictures, emoji and text are made at the size they are shown, so they stay sharp
// on a large screen and cost less on a small one. Sizes and metrics handed back (a
// sprite's width and height, text advances) stay in canvas units at every scale.
// Headless the scale is 1: the canvas is 1920x1080 pixels.
// Canvas coordinates are y up; SDL's are y down, so every rectangle is turned over here
// and rotations change sign (counter-clockwise on screen either way).
// On SDL's software renderer (headless, or a window without a GPU) sprites that are not
// drawn 1:1 go through ready-made copies (SpriteCopies); a GPU scales and turns for free.
// Sprites' pictures are kept once at their own size, and let go when the chapter has
// moved on from them (PictureStore).

#include <SDL.h>

#include <memory>

#include "engine/Backend.h"
#include "engine/sdl/Compositor.h"
#include "engine/sdl/PictureDecode.h"
#include "engine/sdl/PictureStore.h"
#include "engine/sdl/SdlText.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/sdl/SpriteCopies.h"
#include "engine/sdl/WindowPresenter.h"

namespace Engine {

class SdlRenderer final : public RenderBackend {
  public:
    // Takes `renderer` and makes the canvas on it; null (renderer destroyed, reason logged)
    // when the renderer cannot draw into a texture. `presents`: show frames in the window.
    // `surface`: a 1920x1080 ARGB8888 surface that `renderer` (a software renderer made
    // on it) draws on, to be the canvas itself; not owned, and must outlive the renderer.
    static std::unique_ptr<SdlRenderer> Create(SDL_Renderer* renderer, bool presents,
                                               const std::string& fontFamily,
                                               const std::string& emojiFamily,
                                               SDL_Surface* surface = nullptr, float scale = 1);
    // A renderer that lays frames on a canvas surface of its own (headless, or a window
    // without a GPU), `scale` pixels per canvas unit; null (reason logged) when SDL cannot
    // make it. With `window`, the canvas is the middle of the window's own surface where
    // it fits there 1:1 (it must then be made again whenever the window's surface is).
    static std::unique_ptr<SdlRenderer> CreateLaid(const std::string& fontFamily,
                                                   const std::string& emojiFamily, float scale = 1,
                                                   SDL_Window* window = nullptr);

    // ---- render scale
    // Pixels per canvas unit; the canvas is CanvasPixels() big.
    float Scale() const { return scale_; }
    SDL_Point CanvasPixels() const { return {pixelW_, pixelH_}; }
    // Makes the canvas again at `scale` (between frames) and lets go of every picture,
    // copy and text run, so each is made again at the new scale when next drawn. False
    // (the scale kept) when the new canvas cannot be made. Nothing when it is the same,
    // unless `again` (the window's surface the canvas lies in was made again).
    bool SetScale(float scale, bool again = false);
    // The canvas pixels as they are, at the render scale (for looking at what a window
    // shows); SavePng writes them at 1920x1080.
    std::optional<std::string> SaveCanvasPixels(const std::filesystem::path& file);
    ~SdlRenderer() override;

    // ---- text metrics
    float Advance(char32_t codePoint, int fontSize) override;
    float LineHeight(int fontSize) override;
    float Ascent(int fontSize) override;

    // ---- drawing
    void BeginFrame(Color clear) override;
    void DrawSprite(Sprite& sprite, Rect dest, float rotation, Color tint) override;
    void FillRect(Rect dest, Color color) override;
    void DrawTextRun(std::string_view utf8, Vec2 baselineStart, int fontSize, Color color) override;
    void EndFrame() override;
    // Writes the canvas (the last finished frame, between frames) as a 1920x1080 PNG,
    // scaled down (averaging) from a canvas at another scale.
    std::optional<std::string> SavePng(const std::filesystem::path& file) override;
    // A sprite whose picture was let go keeps its size and is loaded again only when it
    // is drawn: a scene hidden under a game's background asks for its sprites every
    // frame without drawing them.
    bool PrepareSprite(Sprite& sprite) override;
    void PrefetchSprites(const std::vector<Sprite*>& sprites) override;
    void WillDraw(const Sprite& sprite) override;
    // Told only where frames are laid by the compositor (headless, a window without a GPU).
    bool HidesCanvas(const Sprite& sprite, Rect dest, float rotation, Color tint) override;
    bool MayHideCanvas(const Sprite& sprite, Rect dest, float rotation, Color tint) override;
    void PrepareCover(Sprite& sprite) override;

    // Frames laid on the canvas surface are shown in a window through `presenter` (not
    // owned, must outlive this renderer), for a window without a GPU.
    void ShowThrough(WindowPresenter* presenter) { presenter_ = presenter; }

    SdlText& Text() { return *text_; }
    SDL_Renderer* Handle() const { return renderer_; }
    // The ready-made sprite copies; null on an accelerated renderer, which needs none.
    const SpriteCopies* Copies() const { return copies_.get(); }
    // The sprites' pictures made so far, with the bytes they hold.
    const PictureStore& Pictures() const { return pictures_; }

  private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Texture* canvas, bool presents);
    SDL_FRect ToSdl(Rect r, SDL_RendererFlip* flip = nullptr) const;
    // At a scale other than 1, `place` (from `dest`) made the size of the sprite's
    // picture when it is shown at its own size, so that it is drawn 1:1.
    void SnapToPicture(const Sprite& sprite, Rect dest, SDL_FRect& place) const;
    // The canvas read back at its own pixels (ARGB8888); null with the reason in `error`.
    SurfacePtr ReadCanvas(std::string& error);
    std::shared_ptr<void> Placeholder();
    std::shared_ptr<void> LoadPicture(Sprite& sprite);
    bool LoadSprite(Sprite& sprite);  // its picture made now unless it is made already
    // Drawing into `dest` so lies over every pixel of the canvas, unturned and opaque in
    // alpha, where frames are laid by the compositor.
    bool CoversCanvas(Rect dest, float rotation, Color tint) const;
    // With `keepSize`, the sprite keeps its size in canvas units (a drawing rasterised at
    // the render scale); otherwise it takes the picture's.
    std::shared_ptr<void> Adopt(Sprite& sprite, DecodedPicture decoded, bool keepSize = false);
    // The size in pixels to rasterise the sprite's drawing at; none to keep its own.
    PictureSize ShownSize(const Sprite& sprite) const;
    std::shared_ptr<void> TextureFrom(std::shared_ptr<SDL_Surface> surface);

    SDL_Renderer* renderer_;
    SDL_Texture* canvas_;  // the canvas, unless `compositor_` lays frames on a surface
    std::unique_ptr<Compositor> compositor_;
    SDL_Surface* surface_ = nullptr;        // the canvas surface, with a compositor
    SurfacePtr ownSurface_;                 // the canvas surface when it is our own
    SDL_Window* window_ = nullptr;          // whose surface the canvas may lie in
    WindowPresenter* presenter_ = nullptr;  // shows the canvas surface in a window
    bool presents_;
    RendererToken alive_ = std::make_shared<const int>(0);
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SpriteCopies> copies_;  // software renderer only
    PictureStore pictures_;
    bool announced_ = false;  // this frame's sprites were told (WillDraw) before it began
    float scale_ = 1;
    int pixelW_ = kCanvasWidth, pixelH_ = kCanvasHeight;
    std::string fontFamily_, emojiFamily_;
};

}  // namespace Engine
