#pragma once
// The drawing table on an SDL renderer. Everything is drawn into a 1920x1080 target
// texture (the canvas); EndFrame shows it scaled and letterboxed in the window.
// Canvas coordinates are y up; SDL's are y down, so every rectangle is turned over here
// and rotations change sign (counter-clockwise on screen either way).

#include <SDL.h>

#include <memory>

#include "engine/Backend.h"
#include "engine/sdl/SdlText.h"
#include "engine/sdl/SdlTexture.h"

namespace Engine {

class SdlRenderer final : public RenderBackend {
  public:
    // Takes `renderer` and makes the canvas on it; null (renderer destroyed, reason logged)
    // when the renderer cannot draw into a texture. `presents`: show frames in the window.
    static std::unique_ptr<SdlRenderer> Create(SDL_Renderer* renderer, bool presents,
                                               const std::string& fontFamily,
                                               const std::string& emojiFamily);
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
    // Writes the canvas (the last finished frame, between frames) as a 1920x1080 PNG.
    std::optional<std::string> SavePng(const std::filesystem::path& file) override;
    bool PrepareSprite(Sprite& sprite) override;

    SdlText& Text() { return *text_; }
    SDL_Renderer* Handle() const { return renderer_; }

  private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Texture* canvas, bool presents);
    std::shared_ptr<void> Placeholder();
    std::shared_ptr<void> LoadPicture(Sprite& sprite);
    std::shared_ptr<void> TextureFrom(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    SDL_Texture* canvas_;
    bool presents_;
    RendererToken alive_ = std::make_shared<const int>(0);
    std::unique_ptr<SdlText> text_;
};

}  // namespace Engine
