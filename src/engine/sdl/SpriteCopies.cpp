#include "engine/sdl/SpriteCopies.h"

#include <cmath>
#include <functional>

#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/sdl/SurfaceScale.h"
#include "engine/sdl/SurfaceTurn.h"

namespace Engine {
namespace {

constexpr int kFullTurn = 360 * SpriteCopies::kStepsPerDegree;
// An entry also costs its bookkeeping, so copies with no visible pixel still count.
constexpr std::size_t kEntryCost = 64;

bool SameOwner(const std::weak_ptr<void>& a, const std::shared_ptr<void>& b) {
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

std::size_t SpriteCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.source);
    for (int part : {k.width, k.height, k.steps, k.flip}) h = h * 1000003u ^ std::hash<int>{}(part);
    return h;
}

std::size_t SpriteCopies::Copy::Bytes() const {
    return kEntryCost + (picture ? picture->Bytes() : 0) + viewed +
           (texture ? std::size_t(ink.w) * ink.h * 4 : 0);
}

SpriteCopies::SpriteCopies(SDL_Renderer* renderer, RendererToken owner, Compositor* compositor,
                           std::size_t budgetBytes, SDL_Point canvas)
    : renderer_(renderer),
      owner_(std::move(owner)),
      compositor_(compositor),
      budget_(budgetBytes),
      canvas_(canvas),
      copies_(budgetBytes) {}

bool SpriteCopies::Draw(const std::shared_ptr<void>& source, SDL_Texture* texture,
                        SDL_Surface* pixels, SDL_FRect place, SDL_RendererFlip flip, float degrees,
                        SDL_Color mod) {
    int steps = int(std::lround(double(degrees) * kStepsPerDegree) % kFullTurn);
    if (steps < 0) steps += kFullTurn;
    // Unturned copies keep their edges on the nearest pixel, so neighbouring tiles meet;
    // turned ones keep their centre there.
    int left = int(std::lround(place.x)), top = int(std::lround(place.y));
    int width = int(std::lround(place.x + place.w)) - left;
    int height = int(std::lround(place.y + place.h)) - top;
    SDL_Point box{width, height};
    if (steps != 0) {
        width = int(std::lround(place.w));
        height = int(std::lround(place.h));
        box = TurnedSize(width, height, double(steps) / kStepsPerDegree);
        left = int(std::lround(place.x + place.w / 2 - box.x / 2.0));
        top = int(std::lround(place.y + place.h / 2 - box.y / 2.0));
    }
    if (width < 1 || height < 1 || mod.a == 0) return true;
    if (left >= canvas_.x || top >= canvas_.y || left + box.x <= 0 || top + box.y <= 0)
        return true;  // wholly off the canvas

    bool asIs = steps == 0 && flip == SDL_FLIP_NONE && width == pixels->w && height == pixels->h;
    if (asIs && !compositor_) {  // SDL blits a picture of the right size 1:1 by itself
        SDL_Rect dest{left, top, width, height};
        SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(texture, mod.a);
        SDL_RenderCopy(renderer_, texture, nullptr, &dest);
        return true;
    }
    if (asIs) {
        auto picture = HeldPremultiplied(source);
        if (!picture) {
            // An opaque picture (a background) is laid from its own pixels: no second copy.
            picture = Premultiply(pixels, SharedPixels(source));
            KeepPremultiplied(source, picture);
        }
        compositor_->Draw(std::move(picture), left, top, mod);
        return true;
    }
    Key key{source.get(), width, height, steps, int(flip)};
    Copy* copy = nullptr;
    if (std::size_t(box.x) * std::size_t(box.y) * 4 > budget_ / 4) {
        // Too big to keep among the others. SDL could draw it from the texture, but with a
        // compositor the texture holds no picture: the one big copy is kept on its own.
        if (!compositor_) return false;
        if (!large_ || !(largeKey_ == key) || !SameOwner(large_->source, source)) {
            large_.reset();  // before the next is made, so two are never held at once
            large_ = std::make_unique<Copy>(Make(source, pixels, key, /*asView=*/true));
            largeKey_ = key;
        }
        copy = large_.get();
    } else {
        copy = copies_.Find(key);
        if (!copy || !SameOwner(copy->source, source)) {
            Copy made = Make(source, pixels, key);
            std::size_t cost = made.Bytes();
            copy = &copies_.Put(key, std::move(made), cost);
        }
    }
    int x = left + copy->ink.x, y = top + copy->ink.y;
    if (compositor_) {
        if (copy->picture) compositor_->Draw(copy->picture, x, y, mod);
    } else if (copy->texture) {
        auto* t = static_cast<SDL_Texture*>(copy->texture.get());
        SDL_Rect dest{x, y, copy->ink.w, copy->ink.h};
        SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(t, mod.a);
        SDL_RenderCopy(renderer_, t, nullptr, &dest);
    }
    return true;
}

SpriteCopies::Copy SpriteCopies::Make(const std::shared_ptr<void>& source, SDL_Surface* pixels,
                                      const Key& key, bool asView) {
    ++made_;
    Copy copy{source, nullptr, {}, {}};
    // Copies keep the colour as the picture holds it: premultiplied where the compositor
    // lays the pictures, so they are not converted there and back.
    const Alpha alpha = HeldAlpha(source);
    SurfacePtr picture = ScaleSurface(pixels, key.width, key.height, alpha);
    if (!picture) return copy;
    MirrorSurface(picture.get(), key.flip & SDL_FLIP_HORIZONTAL, key.flip & SDL_FLIP_VERTICAL);
    if (key.steps != 0) {
        picture = TurnSurface(picture.get(), double(key.steps) / kStepsPerDegree, alpha);
        if (!picture) return copy;
    }
    SDL_Rect ink = OpaqueBounds(picture.get());
    if (ink.w <= 0 || ink.h <= 0) return copy;
    if (ink.w != picture->w || ink.h != picture->h) picture = CropSurface(picture.get(), ink);
    if (!picture) return copy;
    if (compositor_) {
        if (alpha == Alpha::Premultiplied && asView) {
            copy.viewed = std::size_t(picture->h) * std::size_t(picture->pitch);
            std::shared_ptr<SDL_Surface> kept(picture.release(), SurfaceDeleter{});
            copy.picture = ViewPremultiplied(kept.get(), kept);
        } else {
            copy.picture = alpha == Alpha::Premultiplied ? PackPremultiplied(picture.get())
                                                         : Premultiply(picture.get());
        }
        copy.ink = ink;
        return copy;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture.get());
    if (!texture) {
        Log::Write(std::string("render: cannot make a sprite copy (") + SDL_GetError() + ")");
        return copy;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    copy.texture = HoldTexture(texture, owner_);
    copy.ink = ink;
    return copy;
}

}  // namespace Engine
