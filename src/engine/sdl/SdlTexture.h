#pragma once
// Ownership of SDL textures handed to the engine. Sprites and cached text keep their
// textures in `std::shared_ptr<void>`; the deleter remembers which renderer made the
// texture, so a texture that outlives its renderer is never touched again (SDL frees it
// with the renderer) and a later renderer makes its own instead of drawing a dead one.

#include <SDL.h>

#include <memory>

namespace Engine {

struct PremultipliedPicture;

// Alive exactly as long as the renderer it stands for.
using RendererToken = std::shared_ptr<const int>;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// How a picture's colour channels stand to its alpha: as drawn (straight), or already
// multiplied by it, as the compositor lays them.
enum class Alpha { Straight, Premultiplied };

struct TextureDeleter {
    std::weak_ptr<const int> owner;
    bool placeholder = false;  // the magenta square of a picture that could not be loaded
    // The texture's pixels (ARGB8888), kept only for the software renderer, which makes
    // its scaled and turned copies from them (SDL gives no way to read a texture back).
    // On the software renderer this is a view of the texture's own pixels, not a copy;
    // when frames are laid by a Compositor, the pixels are the picture itself and the
    // texture a one-pixel stand-in that only carries its colour and alpha modulation.
    std::shared_ptr<SDL_Surface> pixels;
    // The picture premultiplied for the compositor: a view of `pixels` where they are
    // kept premultiplied, else a copy made when first drawn at its own size.
    std::shared_ptr<const PremultipliedPicture> premultiplied;
    bool released = false;  // let go early (ReleaseTexture): drawn again, it is loaded again
    bool opaque = false;    // every pixel of `pixels` is opaque (told by whoever made it)
    Alpha alpha = Alpha::Straight;  // how `pixels` hold their colour
    void operator()(void* texture) const;
};

// Takes ownership of `texture`, made by the renderer `owner` stands for; `pixels`, when
// given, is a copy of its picture kept with it.
std::shared_ptr<void> HoldTexture(SDL_Texture* texture, const RendererToken& owner,
                                  bool placeholder = false, SurfacePtr pixels = nullptr);
// The same with `pixels` shared: the picture as decoded, kept as it is, its colour held
// as `alpha` says.
std::shared_ptr<void> HoldTexture(SDL_Texture* texture, const RendererToken& owner,
                                  bool placeholder, std::shared_ptr<SDL_Surface> pixels,
                                  bool opaque = false, Alpha alpha = Alpha::Straight);
// The texture in `held` when it was made by `owner`'s renderer and not released; null
// otherwise.
SDL_Texture* OwnedTexture(const std::shared_ptr<void>& held, const RendererToken& owner);
// True when `held` was made by `owner`'s renderer and let go early (ReleaseTexture).
bool ReleasedBy(const std::shared_ptr<void>& held, const RendererToken& owner);
// True when `held` is the placeholder of a picture that could not be loaded.
bool IsPlaceholder(const std::shared_ptr<void>& held);
// The picture kept with the texture in `held` (ARGB8888); null when none was kept.
SDL_Surface* HeldPixels(const std::shared_ptr<void>& held);
// The same, shared: a view of an opaque picture keeps it (its pixels live as long as the
// texture; the frame that draws them is laid before any texture is let go).
std::shared_ptr<const void> SharedPixels(const std::shared_ptr<void>& held);
// The premultiplied picture kept with the texture in `held`; null until kept.
std::shared_ptr<const PremultipliedPicture> HeldPremultiplied(const std::shared_ptr<void>& held);
// Keeps `picture` with the texture in `held` (nothing for a held texture of another kind).
void KeepPremultiplied(const std::shared_ptr<void>& held,
                       std::shared_ptr<const PremultipliedPicture> picture);
// How the picture kept with the texture in `held` holds its colour.
Alpha HeldAlpha(const std::shared_ptr<void>& held);
// True when the picture kept with the texture in `held` was found wholly opaque.
bool HeldOpaque(const std::shared_ptr<void>& held);
// Destroys the texture in `held` (and its picture) now, while others may still hold it;
// from then on OwnedTexture gives null for it.
void ReleaseTexture(const std::shared_ptr<void>& held);

}  // namespace Engine
