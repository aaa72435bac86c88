// Pictures for sprites: PNG and SVG files through SDL_image, glyphs of the emoji font,
// and the magenta placeholder for whatever cannot be loaded.

#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/sdl/SdlRenderer.h"

namespace Engine {
namespace {

constexpr int kMaxPictureSide = 2048;

bool IsSvg(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

// An SVG rasterised at twice its own size (within the limit), so it stays sharp when
// a scene scales it up; its own size is what the sprite reports.
SurfacePtr LoadSvgSharp(const std::string& file, int naturalWidth, int naturalHeight) {
    int w = naturalWidth * 2, h = naturalHeight * 2;
    if (w > kMaxPictureSide || h > kMaxPictureSide) return nullptr;
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (!source) return nullptr;
    SurfacePtr sharp(IMG_LoadSizedSVG_RW(source, w, h));
    SDL_RWclose(source);
    return sharp;
}

}  // namespace

std::shared_ptr<void> SdlRenderer::TextureFrom(SDL_Surface* surface) {
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The software renderer makes its scaled and turned copies from the picture itself.
    SurfacePtr pixels;
    if (copies_) pixels.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    return HoldTexture(texture, alive_, /*placeholder=*/false, std::move(pixels));
}

std::shared_ptr<void> SdlRenderer::Placeholder() {
    SurfacePtr square(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!square) return nullptr;
    SDL_FillRect(square.get(), nullptr, SDL_MapRGBA(square->format, 255, 0, 255, 255));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, square.get());
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (!copies_) square.reset();
    return HoldTexture(texture, alive_, /*placeholder=*/true, std::move(square));
}

std::shared_ptr<void> SdlRenderer::LoadPicture(Sprite& sprite) {
    switch (sprite.source) {
        case Sprite::Source::File: {
            SurfacePtr picture(IMG_Load(sprite.file.c_str()));
            if (!picture) {
                Log::Write("sprite \"" + sprite.name + "\": cannot load the picture " +
                           sprite.file + " (" + IMG_GetError() + "); drawing a magenta square");
                return nullptr;
            }
            sprite.width = picture->w;
            sprite.height = picture->h;
            if (IsSvg(sprite.file)) {
                if (SurfacePtr sharp = LoadSvgSharp(sprite.file, picture->w, picture->h)) {
                    picture = std::move(sharp);
                }
            }
            auto texture = TextureFrom(picture.get());
            if (!texture) {
                Log::Write("sprite \"" + sprite.name + "\": cannot make a texture of " +
                           sprite.file + " (" + SDL_GetError() + "); drawing a magenta square");
            }
            return texture;
        }
        case Sprite::Source::Emoji: {
            int w = std::clamp(sprite.width, 1, kMaxPictureSide);
            int h = std::clamp(sprite.height, 1, kMaxPictureSide);
            SurfacePtr glyph = text_->RenderEmoji(sprite.emoji, w, h);
            auto texture = TextureFrom(glyph.get());
            if (!texture) {
                Log::Write("sprite \"" + sprite.name + "\": the emoji font cannot draw \"" +
                           sprite.emoji + "\"; drawing a magenta square");
                return nullptr;
            }
            sprite.width = w;
            sprite.height = h;
            return texture;
        }
        case Sprite::Source::Placeholder:
            break;
    }
    Log::Write("sprite \"" + sprite.name + "\" has no picture; drawing a magenta square");
    return nullptr;
}

bool SdlRenderer::PrepareSprite(Sprite& sprite) {
    if (OwnedTexture(sprite.texture, alive_)) return !IsPlaceholder(sprite.texture);
    if (auto texture = LoadPicture(sprite)) {
        sprite.texture = std::move(texture);
        return true;
    }
    sprite.texture = Placeholder();
    return false;
}

}  // namespace Engine
