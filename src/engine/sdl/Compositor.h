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
// A frame is laid only where it differs from the one before: the commands the two frames
// share at their start and end are the same pictures at the same places, so only the
// bands and columns under the commands in between (old and new) are laid again, and a
// frame the same as the last lays nothing. What is laid there is laid from the clear up,
// so the pixels are those a whole pass would give.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// A premultiplied ARGB picture that keeps of each row only its span from the first to
// the last visible pixel (turned copies have wide clear corners). A wholly opaque picture
// is its own premultiplied form, so it may be a view of the straight pixels it was made
// from, kept alive by `keep`, instead of a second copy.
struct PremultipliedPicture {
    struct Span {
        std::uint16_t first = 0, last = 0;  // equal when the row has no visible pixel
        std::uint32_t start = 0;            // where the span's pixels begin in Data()
    };
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;    // the spans, row after row (empty for a view)
    std::vector<Span> spans;              // one a row
    const std::uint32_t* view = nullptr;  // a view's pixels, rows a whole pitch apart
    std::shared_ptr<const void> keep;     // what keeps a view's pixels alive
    const std::uint32_t* Data() const { return view ? view : pixels.data(); }
    bool Empty() const { return !view && pixels.empty(); }
    std::size_t Bytes() const { return pixels.size() * 4 + spans.size() * sizeof(Span); }
    // The pixel at (x, y) of the whole picture; clear outside the spans.
    std::uint32_t At(int x, int y) const {
        const Span& s = spans[y];
        return x >= s.first && x < s.last ? Data()[s.start + (x - s.first)] : 0;
    }
};

// `surface` (any format, straight alpha) premultiplied; empty for no surface or one
// wider than 65535 pixels. When `keep` holds `surface` (ARGB8888) and every pixel is
// opaque, the picture is a view of the surface's pixels, kept alive through `keep`.
std::shared_ptr<const PremultipliedPicture> Premultiply(SDL_Surface* surface,
                                                        std::shared_ptr<const void> keep = nullptr);
// The same for a `surface` (ARGB8888) whose colour is already premultiplied: its visible
// spans copied as they are.
std::shared_ptr<const PremultipliedPicture> PackPremultiplied(SDL_Surface* surface);
// A view of `surface` (ARGB8888, premultiplied, not needing a lock) with the spans of its
// visible pixels, kept alive through `keep`, which holds it: no pixel is copied.
std::shared_ptr<const PremultipliedPicture> ViewPremultiplied(SDL_Surface* surface,
                                                              std::shared_ptr<const void> keep);
// Multiplies the colour of every pixel of `surface` (ARGB8888, not needing a lock) by its
// alpha, in place; true when every pixel is opaque (and so nothing changed).
bool PremultiplyInPlace(SDL_Surface* surface);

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
    // Someone else is about to draw on the canvas (SDL itself): the next frame is laid
    // whole, as the canvas no longer shows only what was laid.
    void Invalidate() {
        shownValid_ = false;
        othersDrew_ = true;
    }
    // Canvas pixels the last Finish laid (all of them for a whole pass).
    std::size_t LaidPixels() const { return laidPixels_; }
    // The canvas rows the frames laid since the last TakeLaidRows touched, as ranges
    // [first, last) in order, neighbours joined (all of them after an Invalidate);
    // emptied by the call.
    std::vector<std::pair<int, int>> TakeLaidRows();

  private:
    struct Command {
        std::shared_ptr<const PremultipliedPicture> picture;  // none for a fill
        SDL_Rect area{};  // on the canvas, clipped; for a picture, its corner stays in x, y
        int x = 0, y = 0;
        SDL_Color color{};
        bool replace = false;  // a clear
    };
    // A command of the last frame laid, for telling what changed: its picture is only
    // watched, not kept, so a picture let go since is not held for it (and a new one
    // cannot be taken for it, as the watch keeps its place in memory taken).
    struct Shown {
        std::weak_ptr<const PremultipliedPicture> picture;
        SDL_Rect area{};
        int x = 0, y = 0;
        SDL_Color color{};
        bool replace = false;
    };
    static bool Same(const Command& a, const Shown& b);
    // The columns of each band that differ between `commands_` and `shown_`, into `damage_`.
    void FindDamage();
    void LayBand(int top, int bottom, int left, int right);
    std::uint32_t* BandRow(int y) { return band_.data() + std::size_t(y - bandTop_) * canvas_->w; }

    SDL_Surface* canvas_;
    std::vector<Command> commands_;
    // The last frame laid from a clear, which is what the canvas shows while `shownValid_`.
    std::vector<Shown> shown_;
    bool shownValid_ = false;
    std::vector<std::pair<int, int>> damage_;  // a band's columns to lay, [first, last)
    std::size_t laidPixels_ = 0;
    std::vector<bool> laidBands_;      // bands laid since the last TakeLaidRows
    bool othersDrew_ = false;          // since then; they may have drawn anywhere
    std::vector<std::uint32_t> band_;  // the rows being laid
    int bandTop_ = 0;                  // the canvas row of the band's first row
};

}  // namespace Engine
