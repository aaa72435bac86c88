#pragma once
// Laying pictures onto a canvas surface we own, for headless drawing. SDL's software
// blitter spends most of a frame on straight-alpha blending, and drawing each picture
// the moment it comes makes every blend fetch the canvas back from memory. Here pictures
// are kept premultiplied with the span of visible pixels on each row; a frame is recorded
// and laid at its end one band of rows at a time into a small buffer that stays in the
// cache, and each finished band is streamed to the canvas, which is so written once and
// never read. Blending goes four pixels at a time (SSE2 where there is one).
// The result matches SDL's blend: colour and alpha modulation, then source over
// destination.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// A premultiplied ARGB picture that keeps of each row only its span from the first to
// the last visible pixel (turned copies have wide clear corners).
struct PremultipliedPicture {
    struct Span {
        std::uint16_t first = 0, last = 0;  // equal when the row has no visible pixel
        std::uint32_t start = 0;            // where the span's pixels begin in `pixels`
    };
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // the spans, row after row
    std::vector<Span> spans;            // one a row
    std::size_t Bytes() const { return pixels.size() * 4 + spans.size() * sizeof(Span); }
    // The pixel at (x, y) of the whole picture; clear outside the spans.
    std::uint32_t At(int x, int y) const {
        const Span& s = spans[y];
        return x >= s.first && x < s.last ? pixels[s.start + (x - s.first)] : 0;
    }
};

// `surface` (any format, straight alpha) premultiplied; empty for no surface or one
// wider than 65535 pixels.
std::shared_ptr<const PremultipliedPicture> Premultiply(SDL_Surface* surface);

// The pixels a rectangle covers: its edges on the nearest pixel, and at least one pixel
// each way when it has any size.
SDL_Rect PixelsOf(SDL_FRect r);

class Compositor {
  public:
    static constexpr int kBandRows = 16;  // 120 KiB of pixels: stays in a core's own cache
    // Drawing that never ends a frame is laid early at this many commands, so it cannot
    // hold memory without bound (the order stays the same).
    static constexpr std::size_t kMaxPending = std::size_t(1) << 16;

    // Lays frames on `canvas` (ARGB8888, not locked), which must outlive it.
    explicit Compositor(SDL_Surface* canvas) : canvas_(canvas) {}

    // ---- recording, in drawing order (nothing reaches the canvas before Finish)
    // Every pixel set to `color`; what was recorded before is dropped, as it would be hidden.
    void Clear(SDL_Color color);
    // `color` blended over `area`.
    void Fill(SDL_Rect area, SDL_Color color);
    // `picture` with its top-left corner at (x, y), colours multiplied by `mod` (alpha by
    // `mod.a`); kept alive until laid.
    void Draw(std::shared_ptr<const PremultipliedPicture> picture, int x, int y, SDL_Color mod);

    // Lays everything recorded since the last Finish onto the canvas, in order.
    void Finish();
    std::size_t Pending() const { return commands_.size(); }

  private:
    struct Command {
        std::shared_ptr<const PremultipliedPicture> picture;  // none for a fill
        SDL_Rect area{};  // on the canvas, clipped; for a picture, its corner stays in x, y
        int x = 0, y = 0;
        SDL_Color color{};
        bool replace = false;  // a clear
    };
    void LayBand(int top, int bottom);
    std::uint32_t* BandRow(int y) { return band_.data() + std::size_t(y - bandTop_) * canvas_->w; }

    SDL_Surface* canvas_;
    std::vector<Command> commands_;
    std::vector<std::uint32_t> band_;  // the rows being laid
    int bandTop_ = 0;                  // the canvas row of the band's first row
};

}  // namespace Engine
