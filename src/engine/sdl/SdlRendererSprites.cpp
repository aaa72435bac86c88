// Pictures for sprites: PNG and SVG files through SDL_image, glyphs of the emoji font,
// and the magenta placeholder for whatever cannot be loaded. Each picture is kept once,
// at its own size; on the software renderer the texture's own pixels are what the
// scaled and turned copies are made from.
//
//   Textures   one copy of the pixels, on the software renderer read in place
//   Loading    a sprite's picture on demand, or many decoded ahead on worker threads

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <thread>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/sdl/PictureDecode.h"
#include "engine/sdl/SdlRenderer.h"

namespace Engine {
namespace {

constexpr int kMaxPictureSide = 2048;

constexpr int kMostDecodeThreads = 4;

bool IsSvgFile(const std::string& file) {
    if (file.size() < 4) return false;
    std::string end = file.substr(file.size() - 4);
    for (char& c : end) c = char(std::tolower(static_cast<unsigned char>(c)));
    return end == ".svg";
}

int Scaled(int size, float scale) {
    return std::clamp(int(std::lround(size * double(scale))), 1, kMaxPictureSide * 4);
}

std::string CannotLoad(const Sprite& sprite, const std::string& why) {
    return "sprite \"" + sprite.name + "\": cannot load the picture " + sprite.file + " (" + why +
           "); drawing a magenta square";
}

}  // namespace

// ---- textures

std::shared_ptr<void> SdlRenderer::TextureFrom(std::shared_ptr<SDL_Surface> picture) {
    if (!picture) return nullptr;
    SDL_Surface* surface = picture.get();
    const std::size_t bytes = std::size_t(surface->w) * surface->h * 4;
    if (!copies_) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        auto held = HoldTexture(texture, alive_);
        pictures_.Add(held, bytes);
        return held;
    }
    if (compositor_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        !SDL_MUSTLOCK(surface)) {
        // Frames are laid by the compositor from the picture's own pixels (and copies
        // made from them), never by SDL from the texture: the decoded picture is kept as
        // it is, and the texture is a one-pixel stand-in for its modulation.
        // Its colour is premultiplied in place, as the compositor lays it, so the picture
        // drawn at its own size is laid from these pixels and its copies made from them:
        // one copy of the picture, whatever size it is drawn at.
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const bool opaque = PremultiplyInPlace(surface);
        auto held = HoldTexture(texture, alive_, /*placeholder=*/false, picture, opaque,
                                Alpha::Premultiplied);
        auto laid = ViewPremultiplied(surface, std::move(picture));
        pictures_.Add(held, bytes + laid->Bytes());
        KeepPremultiplied(held, std::move(laid));
        return held;
    }
    // The software renderer makes its scaled and turned copies from the picture itself.
    // Its streaming textures are plain surfaces that a lock hands out in place (and an
    // unlock leaves where they are), so the texture's pixels are the one copy kept.
    SurfacePtr argb;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!argb) return nullptr;
        surface = argb.get();
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
    SurfacePtr pixels;
    void* inPlace = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &inPlace, &pitch) == 0) {
        SDL_UnlockTexture(texture);
        pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(inPlace, surface->w, surface->h, 32, pitch,
                                                        SDL_PIXELFORMAT_ARGB8888));
    }
    if (!pixels) pixels.reset(SDL_DuplicateSurface(surface));  // a copy, then
    auto held = HoldTexture(texture, alive_, /*placeholder=*/false, std::move(pixels));
    pictures_.Add(held, bytes);
    return held;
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

// ---- loading

PictureSize SdlRenderer::ShownSize(const Sprite& sprite) const {
    // A drawing is rasterised at the size it is shown on this screen; pixel pictures,
    // and drawings at scale 1, keep the size they are.
    if (scale_ == 1 || sprite.source != Sprite::Source::File || !IsSvgFile(sprite.file) ||
        sprite.width <= 0 || sprite.height <= 0)
        return {};
    return {Scaled(sprite.width, scale_), Scaled(sprite.height, scale_)};
}

std::shared_ptr<void> SdlRenderer::Adopt(Sprite& sprite, DecodedPicture decoded, bool keepSize) {
    if (!decoded.pixels) {
        Log::Write(CannotLoad(sprite, decoded.error));
        return nullptr;
    }
    const int width = decoded.pixels->w, height = decoded.pixels->h;
    auto texture = TextureFrom(std::move(decoded.pixels));
    if (!texture) {
        Log::Write("sprite \"" + sprite.name + "\": cannot make a texture of " + sprite.file +
                   " (" + SDL_GetError() + "); drawing a magenta square");
        return nullptr;
    }
    if (!keepSize) {
        sprite.width = width;
        sprite.height = height;
    }
    return texture;
}

std::shared_ptr<void> SdlRenderer::LoadPicture(Sprite& sprite) {
    switch (sprite.source) {
        case Sprite::Source::File: {
            const PictureSize shown = ShownSize(sprite);
            return Adopt(sprite, DecodePicture(sprite.file, /*anyFormat=*/true, shown),
                         shown.Given());
        }
        case Sprite::Source::Emoji: {
            int w = std::clamp(sprite.width, 1, kMaxPictureSide);
            int h = std::clamp(sprite.height, 1, kMaxPictureSide);
            SurfacePtr glyph = scale_ == 1 ? text_->RenderEmoji(sprite.emoji, w, h)
                                           : text_->RenderEmoji(sprite.emoji, Scaled(w, scale_),
                                                                Scaled(h, scale_));
            auto texture = TextureFrom(std::shared_ptr<SDL_Surface>(std::move(glyph)));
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
    if (ReleasedBy(sprite.texture, alive_) && sprite.width > 0 && sprite.height > 0) return true;
    return LoadSprite(sprite);
}

bool SdlRenderer::LoadSprite(Sprite& sprite) {
    if (OwnedTexture(sprite.texture, alive_)) return !IsPlaceholder(sprite.texture);
    if (auto texture = LoadPicture(sprite)) {
        sprite.texture = std::move(texture);
        return true;
    }
    sprite.texture = Placeholder();
    return false;
}

void SdlRenderer::PrefetchSprites(const std::vector<Sprite*>& sprites) {
    // Each file once, however many sprites show it; sprites already loaded are left be.
    std::vector<std::string> files;
    std::unordered_map<std::string, std::vector<Sprite*>> showing;
    for (Sprite* sprite : sprites) {
        if (!sprite || sprite->source != Sprite::Source::File) continue;
        if (OwnedTexture(sprite->texture, alive_)) continue;
        auto& list = showing[sprite->file];
        if (list.empty()) files.push_back(sprite->file);
        if (std::find(list.begin(), list.end(), sprite) == list.end()) list.push_back(sprite);
    }
    if (files.empty()) return;
    std::vector<PictureSize> sizes;
    sizes.reserve(files.size());
    for (const std::string& file : files) sizes.push_back(ShownSize(*showing[file].front()));
    const int threads = kThreadsAvailable ? std::clamp(int(std::thread::hardware_concurrency()), 1,
                                                       kMostDecodeThreads)
                                          : 1;
    // Textures are made here, on the thread that owns the renderer, each as soon as its
    // picture is decoded, so the decoded pixels go before the next ones come.
    DecodePictures(
        files, threads,
        [&](std::size_t i, DecodedPicture decoded) {
            const std::vector<Sprite*>& list = showing[files[i]];
            if (!decoded.pixels) {  // told for every sprite, as when each is drawn
                for (Sprite* sprite : list) {
                    Log::Write(CannotLoad(*sprite, decoded.error));
                    sprite->texture = Placeholder();
                }
                return;
            }
            const bool keepSize = sizes[i].Given();
            std::shared_ptr<void> texture = Adopt(*list.front(), std::move(decoded), keepSize);
            if (!texture) texture = Placeholder();
            for (Sprite* sprite : list) {
                sprite->texture = texture;
                if (keepSize) continue;  // each keeps the size it is shown at
                sprite->width = list.front()->width;
                sprite->height = list.front()->height;
            }
        },
        &sizes);
}

}  // namespace Engine
