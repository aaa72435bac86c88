#pragma once
// Ready-made sprite copies for SDL's software renderer. That renderer scales and
// rotozooms the source picture again on every copy that is not 1:1, which is what made
// a headless frame slow. Here each picture is scaled to the size it is drawn at, mirrored
// and turned (the angle kept to half a degree, too little to see), cropped to its ink and
// kept in a cache bounded by bytes of pixels, so every frame only blends 1:1 copies.
// Tint and alpha are applied when drawing, so colour changes and fades make no copies.
//
// With a Compositor (headless) the copies are premultiplied pictures it lays on its
// canvas; without one (a window with no GPU) they are textures SDL blits. A picture drawn
// at its own size needs no copy: SDL blits the texture, or the compositor lays the
// picture's premultiplied form, kept with the texture (HeldPremultiplied) rather than
// here, so it goes when the picture goes and not before.

#include <SDL.h>

#include <cstddef>
#include <memory>

#include "engine/Backend.h"
#include "engine/sdl/Compositor.h"
#include "engine/sdl/LruCache.h"
#include "engine/sdl/SdlTexture.h"

namespace Engine {

class SpriteCopies {
  public:
    static constexpr std::size_t kDefaultBudget = std::size_t(8) << 20;  // bytes of pixels
    static constexpr int kStepsPerDegree = 2;

    // Copies for `renderer` (textures tied to `owner`), or handed to `compositor` when
    // that is given; at most `budgetBytes` of pixels are kept. `canvas` is the size in
    // pixels of what they are drawn on. Valid while both live.
    SpriteCopies(SDL_Renderer* renderer, RendererToken owner, Compositor* compositor,
                 std::size_t budgetBytes = kDefaultBudget,
                 SDL_Point canvas = {kCanvasWidth, kCanvasHeight});
    SpriteCopies(const SpriteCopies&) = delete;
    SpriteCopies& operator=(const SpriteCopies&) = delete;

    // Draws `texture` (held in `source`, with its picture `pixels`) stretched into `place`
    // (SDL's y-down pixels), mirrored by `flip`, turned `degrees` counter-clockwise on
    // screen about the centre of `place`, modulated by `mod`, as one 1:1 copy. False
    // (nothing drawn) when the copy would be too big to keep; the caller draws it then.
    // With a compositor it is always drawn: the last copy too big for the cache is kept
    // apart from it (a full-screen picture shown larger or smaller than its own size).
    bool Draw(const std::shared_ptr<void>& source, SDL_Texture* texture, SDL_Surface* pixels,
              SDL_FRect place, SDL_RendererFlip flip, float degrees, SDL_Color mod);

    std::size_t Count() const { return copies_.Size(); }
    std::size_t Bytes() const { return copies_.TotalCost() + (large_ ? large_->Bytes() : 0); }
    std::size_t Made() const { return made_; }  // copies made so far, for telling reuse

  private:
    struct Key {
        const void* source;
        int width, height, steps, flip;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        std::weak_ptr<void> source;     // the texture it was made from, to tell a reused address
        std::shared_ptr<void> texture;  // without a canvas; none when nothing is visible
        std::shared_ptr<const PremultipliedPicture> picture;  // with a compositor
        SDL_Rect ink{};                                       // where it lies on the turned box
        std::size_t viewed = 0;  // bytes of the surface a view `picture` is laid from
        std::size_t Bytes() const;
    };

    // With `asView`, a premultiplied copy is laid from the surface it was made on instead
    // of a packed second copy: for the one big copy, so making it never holds it twice.
    Copy Make(const std::shared_ptr<void>& source, SDL_Surface* pixels, const Key& key,
              bool asView = false);

    SDL_Renderer* renderer_;
    RendererToken owner_;
    Compositor* compositor_;
    std::size_t budget_;
    SDL_Point canvas_;
    std::size_t made_ = 0;
    LruCache<Key, Copy, KeyHash> copies_;
    std::unique_ptr<Copy> large_;  // the last copy too big for the cache, with a compositor
    Key largeKey_{};
};

}  // namespace Engine
