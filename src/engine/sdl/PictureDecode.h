#pragma once
// Turning a picture file into pixels, away from the renderer: PNG through SDL_image's
// libpng loader, SVG rasterised once by SDL_image's nanosvg, at the size the document
// gives (its width and height, or its viewBox) or at the size it is shown on the screen.
// Both keep all their state in the call (nanosvg parses and rasterises with a parser and
// rasteriser of the call's own), so different files may be decoded on different threads
// at once, once IMG_Init has started PNG support on the main thread (SdlPlatform does):
// the first IMG_Init of a format is the only step that writes shared state. Other formats
// may start their library on first use, so they are decoded on the calling thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/SdlTexture.h"

namespace Engine {

struct DecodedPicture {
    // ARGB8888; null when the file cannot be read. Shared, so a renderer without a GPU
    // can keep these very pixels as the picture instead of copying them into a texture.
    std::shared_ptr<SDL_Surface> pixels;
    std::string error;      // why not, when it cannot
    bool deferred = false;  // not PNG or SVG: left for the main thread
};

// A size in pixels to rasterise a drawing at; none (0 x 0) keeps the document's own.
struct PictureSize {
    int width = 0, height = 0;
    bool Given() const { return width > 0 && height > 0; }
};

// The picture in `file` as ARGB8888 pixels at its own size; an SVG at `svgSize` when
// that is given (pixel pictures keep theirs). With `anyFormat` false (safe on any thread)
// only PNG and SVG files are decoded, others come back deferred; with it true (the main
// thread only) every format SDL_image reads.
DecodedPicture DecodePicture(const std::string& file, bool anyFormat, PictureSize svgSize = {});

// Every file of `files` decoded, PNG and SVG files on up to `threads` threads, the others
// on this one after, each handed to `ready` (with its index in `files`) on this thread as
// soon as it is done, in whatever order they finish. So a picture can be made into a
// texture and its decoded pixels let go while the others are still being decoded, and
// no more than `threads` decoded pictures are waiting at any time.
// With `svgSizes` (one per file), each SVG is rasterised at its size there.
void DecodePictures(const std::vector<std::string>& files, int threads,
                    const std::function<void(std::size_t, DecodedPicture)>& ready,
                    const std::vector<PictureSize>* svgSizes = nullptr);
// The same, every one kept, in the order of `files`.
std::vector<DecodedPicture> DecodePictures(const std::vector<std::string>& files, int threads);

}  // namespace Engine
