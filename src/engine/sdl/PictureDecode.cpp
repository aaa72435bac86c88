/*
 * Decodes picture files into ARGB8888 surfaces, one at a time or as a batch spread over helper
 * threads. In a batch, helpers claim file indices from a shared counter and queue their results
 * under one mutex, while the calling thread takes them out and passes them to the callback. Files
 * that are neither PNG nor SVG come back marked deferred and are decoded by the calling thread
 * once the helpers have been joined. Errors travel inside each result as text, so one unreadable
 * file does not stop the rest.
 */
#include "engine/sdl/PictureDecode.h"

#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

// SDL_image rasterises an SVG as RGBA bytes (ABGR8888 words): swapping red and blue in
// place gives ARGB8888 without a second picture-sized buffer. The pixels stay owned by
// `loaded`, which the surface handed back keeps alive.
std::shared_ptr<SDL_Surface> AsArgbInPlace(SurfacePtr loaded) {
    SDL_Surface* s = loaded.get();
    // The pixels are rewritten directly through the pointer, which SDL allows only for a surface
    // that needs no locking.
    if (s->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_MUSTLOCK(s)) return nullptr;
    // This surface only borrows the pixel memory: freeing it leaves the pixels alone, so they need
    // an owner of their own.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!view) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<std::uint32_t*>(
            static_cast<void*>(static_cast<std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch));
        for (int x = 0; x < s->w; ++x) {
            const std::uint32_t p = row[x];
            // Alpha and green stay in place while the outer colour bytes trade places: 0x80112233
            // becomes 0x80332211.
            row[x] = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
        }
    }
    // The deleter's captured copy keeps the pixel owner alive as long as the view. The view is
    // freed first, and the pixels go when the deleter itself is destroyed.
    std::shared_ptr<SDL_Surface> storage(loaded.release(), SurfaceDeleter{});
    return std::shared_ptr<SDL_Surface>(view, [storage](SDL_Surface* v) { SDL_FreeSurface(v); });
}

}  // namespace

DecodedPicture DecodePicture(const std::string& file, bool anyFormat, PictureSize svgSize) {
    DecodedPicture decoded;
    SurfacePtr loaded;
    if (anyFormat && !svgSize.Given()) {
        // IMG_Load rasterises an SVG at the size its document gives, and only once.
        loaded.reset(IMG_Load(file.c_str()));
    } else {
        // One stream serves both the type checks and the loader. The checks look at the content,
        // not the file extension, and put the stream back where it was.
        SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
        if (!source) {
            decoded.error = SDL_GetError();
            return decoded;
        }
        if (IMG_isPNG(source)) {
            loaded.reset(IMG_LoadPNG_RW(source));
        } else if (IMG_isSVG(source)) {
            loaded.reset(svgSize.Given()
                             ? IMG_LoadSizedSVG_RW(source, svgSize.width, svgSize.height)
                             : IMG_LoadSVG_RW(source));
        } else {
            decoded.deferred = true;
        }
        // The loaders called above leave the stream open, so it is closed here for every outcome,
        // before any second opening by name.
        SDL_RWclose(source);
        if (decoded.deferred && anyFormat) {
            decoded.deferred = false;
            loaded.reset(IMG_Load(file.c_str()));
        } else if (decoded.deferred) {
            return decoded;
        }
    }
    if (!loaded) {
        decoded.error = IMG_GetError();  // SDL keeps its error text per thread
        return decoded;
    }
    if (loaded->format->format == SDL_PIXELFORMAT_ARGB8888) {
        decoded.pixels.reset(loaded.release(), SurfaceDeleter{});
        return decoded;
    }
    if (loaded->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(loaded.get())) {
        decoded.pixels = AsArgbInPlace(std::move(loaded));
        if (!decoded.pixels) decoded.error = SDL_GetError();
        return decoded;
    }
    decoded.pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                         SurfaceDeleter{});
    if (!decoded.pixels) decoded.error = SDL_GetError();
    return decoded;
}

void DecodePictures(const std::vector<std::string>& files, int threads,
                    const std::function<void(std::size_t, DecodedPicture)>& ready,
                    const std::vector<PictureSize>* svgSizes) {
    // A missing list, or one shorter than `files`, means the document's own size.
    auto sizeOf = [&](std::size_t i) {
        return svgSizes && i < svgSizes->size() ? (*svgSizes)[i] : PictureSize{};
    };
    // Only the calling thread touches this list, through `hand`, so it needs no lock.
    std::vector<std::size_t> deferred;
    auto hand = [&](std::size_t i, DecodedPicture picture) {
        if (picture.deferred)
            deferred.push_back(i);
        else
            ready(i, std::move(picture));
    };
    // Never more helpers than files: 8 threads for 3 files gives 3. One file or none takes the
    // plain loop, without starting a thread.
    const int helpers = std::min(std::max(threads, 1), int(files.size()));
    if (helpers <= 1) {
        for (std::size_t i = 0; i < files.size(); ++i)
            hand(i, DecodePicture(files[i], false, sizeOf(i)));
    } else {
        // A helper starts another picture only while fewer than `helpers` wait to be taken,
        // so decoded pixels never pile up faster than this thread makes them into textures.
        std::mutex lock;
        // Both sides wait on this one variable, helpers for room and the calling thread for a
        // result, so changes are announced with notify_all: notify_one could wake the wrong side.
        std::condition_variable changed;
        std::vector<std::pair<std::size_t, DecodedPicture>> done;
        std::size_t next = 0, handed = 0;
        {
            std::vector<std::thread> pool;
            pool.reserve(std::size_t(helpers));
            for (int t = 0; t < helpers; ++t) {
                pool.emplace_back([&] {
                    for (;;) {
                        std::size_t i = 0;
                        {
                            std::unique_lock<std::mutex> hold(lock);
                            changed.wait(hold, [&] { return done.size() < std::size_t(helpers); });
                            if (next == files.size()) break;
                            // Claimed under the lock, so each index goes to exactly one helper;
                            // the decoding itself runs unlocked, in parallel.
                            i = next++;
                        }
                        DecodedPicture picture = DecodePicture(files[i], false, sizeOf(i));
                        std::lock_guard<std::mutex> hold(lock);
                        done.emplace_back(i, std::move(picture));
                        changed.notify_all();
                    }
                    SDL_TLSCleanup();  // SDL's error text of this thread, which SDL did not start
                });
            }
            while (handed < files.size()) {
                std::pair<std::size_t, DecodedPicture> item;
                {
                    std::unique_lock<std::mutex> hold(lock);
                    changed.wait(hold, [&] { return !done.empty(); });
                    // Taking the newest result avoids shifting the vector; the index stored with
                    // it tells which file it belongs to.
                    item = std::move(done.back());
                    done.pop_back();
                    changed.notify_all();
                }
                ++handed;
                // Called with the lock released, so a slow callback does not keep helpers from
                // queueing results.
                hand(item.first, std::move(item.second));
            }
            // The helpers use the mutex, queue and counter by reference, so they must end before
            // those leave scope.
            for (std::thread& helper : pool) helper.join();
        }
    }
    for (std::size_t i : deferred) ready(i, DecodePicture(files[i], true, sizeOf(i)));
}

std::vector<DecodedPicture> DecodePictures(const std::vector<std::string>& files, int threads) {
    std::vector<DecodedPicture> decoded(files.size());
    // The callback runs on this thread only, and each index has its own slot, so completion order
    // does not matter.
    DecodePictures(files, threads,
                   [&](std::size_t i, DecodedPicture picture) { decoded[i] = std::move(picture); });
    return decoded;
}

}  // namespace Engine
