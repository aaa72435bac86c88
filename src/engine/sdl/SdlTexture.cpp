#include "engine/sdl/SdlTexture.h"

namespace Engine {

void TextureDeleter::operator()(void* texture) const {
    // An expired owner means SDL already freed the texture with its renderer.
    if (texture && !owner.expired()) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture));
}

std::shared_ptr<void> HoldTexture(SDL_Texture* texture, const RendererToken& owner,
                                  bool placeholder, SurfacePtr pixels) {
    std::shared_ptr<SDL_Surface> kept;
    if (pixels) kept.reset(pixels.release(), SurfaceDeleter{});
    return std::shared_ptr<void>(texture, TextureDeleter{owner, placeholder, std::move(kept)});
}

SDL_Texture* OwnedTexture(const std::shared_ptr<void>& held, const RendererToken& owner) {
    const auto* deleter = std::get_deleter<TextureDeleter>(held);
    if (!deleter || !owner || deleter->owner.expired()) return nullptr;
    bool same = !deleter->owner.owner_before(owner) && !owner.owner_before(deleter->owner);
    return same ? static_cast<SDL_Texture*>(held.get()) : nullptr;
}

bool IsPlaceholder(const std::shared_ptr<void>& held) {
    const auto* deleter = std::get_deleter<TextureDeleter>(held);
    return deleter && deleter->placeholder;
}

SDL_Surface* HeldPixels(const std::shared_ptr<void>& held) {
    const auto* deleter = std::get_deleter<TextureDeleter>(held);
    return deleter ? deleter->pixels.get() : nullptr;
}

}  // namespace Engine
