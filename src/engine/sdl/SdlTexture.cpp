/*
 * Keeps an SDL texture and everything known about it behind one shared_ptr<void>, with the facts
 * stored in its TextureDeleter. The other functions reach them through std::get_deleter, which
 * gives null for an empty pointer or one with another deleter, so they answer "nothing" for those.
 * Copies of the pointer share one deleter, so a release through one is seen by all.
 */
#include "engine/sdl/SdlTexture.h"

#include "engine/sdl/Compositor.h"

namespace Engine {

// Runs when the last holder lets go; the released flag prevents a second destroy after
// ReleaseTexture.
void TextureDeleter::operator()(void* texture) const {
    // An expired owner means SDL already freed the texture with its renderer.
    if (texture && !released && !owner.expired())
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture));
}

std::shared_ptr<void> HoldTexture(SDL_Texture* texture, const RendererToken& owner,
                                  bool placeholder, SurfacePtr pixels) {
    std::shared_ptr<SDL_Surface> kept;
    // The unique_ptr gives up the surface here, so only the shared one frees it.
    if (pixels) kept.reset(pixels.release(), SurfaceDeleter{});
    return HoldTexture(texture, owner, placeholder, std::move(kept));
}

std::shared_ptr<void> HoldTexture(SDL_Texture* texture, const RendererToken& owner,
                                  bool placeholder, std::shared_ptr<SDL_Surface> pixels,
                                  bool opaque, Alpha alpha) {
    // The values follow the order in which TextureDeleter declares its fields; change both
    // together.
    return std::shared_ptr<void>(texture, TextureDeleter{owner, placeholder, std::move(pixels),
                                                         nullptr, false, opaque, alpha});
}

bool HeldOpaque(const std::shared_ptr<void>& held) {
    const auto* deleter = std::get_deleter<TextureDeleter>(held);
    return deleter && !deleter->released && deleter->pixels && deleter->opaque;
}

SDL_Texture* OwnedTexture(const std::shared_ptr<void>& held, const RendererToken& owner) {
    const auto* deleter = std::get_deleter<TextureDeleter>(held);
    if (!deleter || !owner || deleter->released || deleter->owner.expired()) return nullptr;
    // Compares identity, not the number pointed to: when neither token orders before the other,
    // they share one control block and so one renderer.
    bool same = !deleter->owner.owner_before(owner) && !owner.owner_before(deleter->owner);
    return same ? static_cast<SDL_Texture*>(held.get()) : nullptr;
}

bool ReleasedBy(const std::shared_ptr<void>& held, const RendererToken& owner) {
    const auto* deleter = std::get_deleter<TextureDeleter>(held);
    // A texture whose renderer is gone does not count as released, even if it was let go early.
    if (!deleter || !owner || !deleter->released || deleter->owner.expired()) return false;
    return !deleter->owner.owner_before(owner) && !owner.owner_before(deleter->owner);
}

bool IsPlaceholder(const std::shared_ptr<void>& held) {
    const auto* deleter = std::get_deleter<TextureDeleter>(held);
    return deleter && deleter->placeholder;
}

void ReleaseTexture(const std::shared_ptr<void>& held) {
    auto* deleter = std::get_deleter<TextureDeleter>(held);
    if (!deleter || deleter->released) return;
    // The picture first: on the software renderer it may be a view of the texture.
    deleter->pixels.reset();
    deleter->premultiplied.reset();
    if (held && !deleter->owner.expired())
        SDL_DestroyTexture(static_cast<SDL_Texture*>(held.get()));
    // The pointer in `held` still shows the old address; this flag alone tells that it is dead.
    deleter->released = true;
}

std::shared_ptr<const PremultipliedPicture> HeldPremultiplied(const std::shared_ptr<void>& held) {
    const auto* deleter = std::get_deleter<TextureDeleter>(held);
    return deleter ? deleter->premultiplied : nullptr;
}

void KeepPremultiplied(const std::shared_ptr<void>& held,
                       std::shared_ptr<const PremultipliedPicture> picture) {
    // Refused after a release, since a second ReleaseTexture returns early and would not drop the
    // picture.
    if (auto* deleter = std::get_deleter<TextureDeleter>(held); deleter && !deleter->released)
        deleter->premultiplied = std::move(picture);
}

std::shared_ptr<const void> SharedPixels(const std::shared_ptr<void>& held) {
    const auto* deleter = std::get_deleter<TextureDeleter>(held);
    return deleter ? std::shared_ptr<const void>(deleter->pixels) : nullptr;
}

Alpha HeldAlpha(const std::shared_ptr<void>& held) {
    const auto* deleter = std::get_deleter<TextureDeleter>(held);
    return deleter ? deleter->alpha : Alpha::Straight;
}

// The pointer is borrowed: it ends with ReleaseTexture or the last owner of the pixels.
SDL_Surface* HeldPixels(const std::shared_ptr<void>& held) {
    const auto* deleter = std::get_deleter<TextureDeleter>(held);
    return deleter ? deleter->pixels.get() : nullptr;
}

}  // namespace Engine
