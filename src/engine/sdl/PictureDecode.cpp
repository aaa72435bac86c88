#include "engine/sdl/PictureDecode.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace Engine {

DecodedPicture DecodePicture(const std::string& file, bool anyFormat) {
    DecodedPicture decoded;
    SurfacePtr loaded;
    if (anyFormat) {
        // IMG_Load rasterises an SVG at the size its document gives, and only once.
        loaded.reset(IMG_Load(file.c_str()));
    } else {
        SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
        if (!source) {
            decoded.error = SDL_GetError();
            return decoded;
        }
        if (IMG_isPNG(source)) {
            loaded.reset(IMG_LoadPNG_RW(source));
        } else if (IMG_isSVG(source)) {
            loaded.reset(IMG_LoadSVG_RW(source));
        } else {
            decoded.deferred = true;
        }
        SDL_RWclose(source);
        if (decoded.deferred) return decoded;
    }
    if (!loaded) {
        decoded.error = IMG_GetError();  // SDL keeps its error text per thread
        return decoded;
    }
    if (loaded->format->format == SDL_PIXELFORMAT_ARGB8888) {
        decoded.pixels = std::move(loaded);
    } else {
        decoded.pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!decoded.pixels) decoded.error = SDL_GetError();
    }
    return decoded;
}

std::vector<DecodedPicture> DecodePictures(const std::vector<std::string>& files, int threads) {
    std::vector<DecodedPicture> decoded(files.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++)
            decoded[i] = DecodePicture(files[i], false);
    };
    const int helpers = std::clamp(int(files.size()) - 1, 0, std::max(threads, 1) - 1);
    std::vector<std::thread> pool;
    pool.reserve(std::size_t(helpers));
    for (int t = 0; t < helpers; ++t) {
        pool.emplace_back([&] {
            work();
            SDL_TLSCleanup();  // SDL's error text of this thread, which SDL did not start
        });
    }
    work();  // this thread takes its share too
    for (std::thread& helper : pool) helper.join();
    for (std::size_t i = 0; i < files.size(); ++i)
        if (decoded[i].deferred) decoded[i] = DecodePicture(files[i], true);
    return decoded;
}

}  // namespace Engine
