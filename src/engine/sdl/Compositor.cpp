// Laying premultiplied pictures on the canvas surface (the why is in Compositor.h).
//
//   Pixels     rounding division by 255, modulation, source over, one pixel and four
//   Rows       blending a row, streaming a finished row to the canvas
//   Pictures   premultiplying, with each row's visible span
//   Frames     recording in drawing order, then laying band by band

#include "engine/sdl/Compositor.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/sdl/SdlTexture.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {
namespace {

using Pixel = std::uint32_t;

// ---- pixels

Pixel* Row(SDL_Surface* s, int y) {
    // The pitch is in bytes and may include padding, so the step is made on a byte pointer before
    // going back to pixels.
    return static_cast<Pixel*>(
        static_cast<void*>(static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch));
}

// x / 255 rounded, exact for every product of two bytes.
std::uint32_t Div255(std::uint32_t x) {
    // For 255 * 255 = 65025 the sum is 65153, adding its own high byte 254 gives 65407, and the
    // shift gives 255. That largest sum still fits in 16 bits, which the vector versions depend
    // on.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Half-transparent red (255, 0, 0, 128) becomes 0x80800000.
Pixel PremultipliedOf(SDL_Color c) {
    return Pixel(c.a) << 24 | Div255(std::uint32_t(c.r) * c.a) << 16 |
           Div255(std::uint32_t(c.g) * c.a) << 8 | Div255(std::uint32_t(c.b) * c.a);
}

// The per-channel factors a modulation multiplies a premultiplied pixel by, in the
// pixel's own byte order (blue, green, red, alpha).
struct Factors {
    std::uint32_t c[4];
    bool identity;
};
// Colour factors include the modulation's alpha because the pixels are premultiplied: fading one
// must lower its colour together with its alpha. White at alpha 128 gives 128 for all four
// factors.
Factors FactorsOf(SDL_Color mod) {
    Factors f{{Div255(std::uint32_t(mod.b) * mod.a), Div255(std::uint32_t(mod.g) * mod.a),
               Div255(std::uint32_t(mod.r) * mod.a), mod.a},
              false};
    f.identity = f.c[0] == 255 && f.c[1] == 255 && f.c[2] == 255 && f.c[3] == 255;
    return f;
}

Pixel Modulate(Pixel s, const Factors& f) {
    Pixel out = 0;
    for (int i = 0; i < 4; ++i) out |= Div255((s >> (8 * i) & 0xFF) * f.c[i]) << (8 * i);
    return out;
}

// Premultiplied source over destination, one pixel.
Pixel Over(Pixel s, Pixel d) {
    // The destination keeps what the source's alpha leaves. 0x80800000 over opaque blue 0xFF0000FF
    // keeps 127 parts, so alpha is 128 + 127 = 255, red 128 and blue 127: 0xFF80007F.
    std::uint32_t keep = 255 - (s >> 24);
    Pixel out = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t c = (s >> (8 * i) & 0xFF) + Div255((d >> (8 * i) & 0xFF) * keep);
        // With properly premultiplied input the sum stays within 255; the clamp stops a colour
        // larger than its alpha from carrying into the neighbouring channel.
        out |= std::min<std::uint32_t>(c, 255) << (8 * i);
    }
    return out;
}

#if defined(__SSE2__)
__m128i Div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha copied into all four of its 16-bit lanes.
__m128i AlphaLanes(__m128i wide) {
    // Each 64-bit half holds one widened pixel with alpha in its top lane, so lane 3 is repeated
    // within the low half and the high half separately.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

// Four premultiplied pixels over four, the source modulated when `Tinted`.
template <bool Tinted>
__m128i Over4(__m128i s, __m128i d, __m128i factors) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    if constexpr (Tinted) {
        slo = Div255x8(_mm_mullo_epi16(slo, factors));
        shi = Div255x8(_mm_mullo_epi16(shi, factors));
        // The modulated pixels are packed back as well, since the final sum adds `s` while the
        // alpha lanes come from `slo` and `shi`; both must carry the same modulation.
        s = _mm_packus_epi16(slo, shi);
    }
    __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
    dlo = Div255x8(_mm_mullo_epi16(dlo, _mm_sub_epi16(full, AlphaLanes(slo))));
    dhi = Div255x8(_mm_mullo_epi16(dhi, _mm_sub_epi16(full, AlphaLanes(shi))));
    // The saturating add does the work of the clamp in Over, so a pixel gets the same value
    // whichever path blends it.
    return _mm_adds_epu8(s, _mm_packus_epi16(dlo, dhi));
}
#endif

// ---- rows

#if defined(__x86_64__) && defined(__GNUC__)
#define BB_HAVE_AVX2_PATH 1
#include <immintrin.h>

// These helpers are inlined into BlendRow8, which has the same target, so AVX2 instructions stay
// behind its run-time check and the rest can be built for processors without them.
#define BB_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

BB_AVX2_INLINE __m256i Div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Eight premultiplied pixels over eight, as Over4 does four (unpacking and packing keep
// to each 128-bit half, so the pixels stay in order).
BB_AVX2_INLINE __m256i AlphaLanes16(__m256i wide) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)),
                                  _MM_SHUFFLE(3, 3, 3, 3));
}

template <bool Tinted>
BB_AVX2_INLINE __m256i Over8(__m256i s, __m256i d, __m256i factors) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
    if constexpr (Tinted) {
        slo = Div255x16(_mm256_mullo_epi16(slo, factors));
        shi = Div255x16(_mm256_mullo_epi16(shi, factors));
        s = _mm256_packus_epi16(slo, shi);
    }
    __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
    dlo = Div255x16(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(full, AlphaLanes16(slo))));
    dhi = Div255x16(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(full, AlphaLanes16(shi))));
    return _mm256_adds_epu8(s, _mm256_packus_epi16(dlo, dhi));
}

// The whole groups of eight of a row; returns how many pixels it did.
template <bool Tinted, int Step>
__attribute__((target("avx2"))) int BlendRow8(Pixel* d, const Pixel* s, int n, const Factors& f) {
    // The first argument goes to the lowest lane, so blue, green, red, alpha line up with the
    // unpacked bytes of each pixel.
    const __m256i factors = _mm256_setr_epi16(
        short(f.c[0]), short(f.c[1]), short(f.c[2]), short(f.c[3]), short(f.c[0]), short(f.c[1]),
        short(f.c[2]), short(f.c[3]), short(f.c[0]), short(f.c[1]), short(f.c[2]), short(f.c[3]),
        short(f.c[0]), short(f.c[1]), short(f.c[2]), short(f.c[3]));
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(255);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        // With a Step of 0, `s` points to a single pixel, so it is repeated across the register;
        // loading eight from there would read past it.
        __m256i src = Step ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x))
                           : _mm256_set1_epi32(int(s[0]));
        __m256i alpha = _mm256_srli_epi32(src, 24);
        // A clear premultiplied pixel adds nothing and keeps all of the destination, so a group of
        // eight such pixels needs no write.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        // Solid pixels replace the destination without reading it. Tinted ones cannot take this
        // way out, as the modulation may lower their alpha.
        if (!Tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), src);
            continue;
        }
        __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), Over8<Tinted>(src, dst, factors));
    }
    // A multiple of eight no greater than `n`; BlendRow carries on from this pixel.
    return x;
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

// `n` pixels of `s` over `d`; `Step` is 0 for one source pixel used all along the row.
// Eight at a time where the processor has AVX2, four with SSE2, then one by one.
template <bool Tinted, int Step = 1>
void BlendRow(Pixel* d, const Pixel* s, int n, const Factors& f) {
    // Each stage continues where the one before stopped. With AVX2, a row of 15 pixels is done as
    // 8, then 4, then 3 single ones.
    int x = 0;
#if defined(BB_HAVE_AVX2_PATH)
    if (kHasAvx2 && n >= 8) x = BlendRow8<Tinted, Step>(d, s, n, f);
#endif
#if defined(__SSE2__)
    const __m128i factors =
        _mm_setr_epi16(short(f.c[0]), short(f.c[1]), short(f.c[2]), short(f.c[3]), short(f.c[0]),
                       short(f.c[1]), short(f.c[2]), short(f.c[3]));
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255);
    for (; x + 4 <= n; x += 4) {
        __m128i src = Step ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x))
                           : _mm_set1_epi32(int(s[0]));
        __m128i alpha = _mm_srli_epi32(src, 24);
        // Runs of clear or (untinted) solid pixels are common; they need no arithmetic.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        if (!Tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), src);
            continue;
        }
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), Over4<Tinted>(src, dst, factors));
    }
#endif
    // Multiplying by Step keeps the index at 0 for a single-colour row.
    for (; x < n; ++x) d[x] = Over(Tinted ? Modulate(s[x * Step], f) : s[x * Step], d[x]);
}

// Copies a finished row to the canvas past the cache: the canvas is not read again
// before the next frame, and fetching its old pixels first would only cost time.
void StreamRow(Pixel* to, const Pixel* from, int n) {
    int x = 0;
#if defined(__SSE2__)
    // Streaming stores need a 16-byte aligned address, and a row may start at any pixel. If `to`
    // lies 4 bytes past such an address, three pixels are copied singly first. The source is
    // loaded unaligned, so only the target matters.
    for (; x < n && (reinterpret_cast<std::uintptr_t>(to + x) & 15) != 0; ++x) to[x] = from[x];
    for (; x + 4 <= n; x += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + x),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
    }
#endif
    for (; x < n; ++x) to[x] = from[x];
}

}  // namespace

// ---- pictures

namespace {

// Every pixel of `s` (ARGB8888, its pixels in reach) opaque.
bool Opaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const Pixel* row = Row(s, y);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

namespace {

bool PlainArgb(const SDL_Surface* s) {
    // The pixels can then be read through the pointer without locking, and the whole-pixel pitch
    // lets a view count its stride in pixels.
    return s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s) && s->pitch % 4 == 0;
}

// The first and one past the last pixel of `row` (`width` long) that is not clear.
std::pair<int, int> VisibleSpan(const Pixel* row, int width) {
    // In a wholly clear row `first` runs up to `width` and `last` stays there, which gives an
    // empty span.
    int first = 0, last = width;
    while (first < last && (row[first] >> 24) == 0) ++first;
    while (last > first && (row[last - 1] >> 24) == 0) --last;
    return {first, last};
}

// `surface`'s visible spans copied into a picture, each pixel through `convert`.
template <typename Convert>
std::shared_ptr<const PremultipliedPicture> Packed(SDL_Surface* surface, Convert convert) {
    auto picture = std::make_shared<PremultipliedPicture>();
    picture->width = surface->w;
    picture->height = surface->h;
    picture->spans.resize(surface->h);
    // Room for every pixel avoids growing on the way; the clear edges left out are handed back by
    // the shrink at the end.
    picture->pixels.reserve(std::size_t(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const Pixel* in = Row(surface, y);
        const auto [first, last] = VisibleSpan(in, surface->w);
        // The start is taken before the row's pixels are added, so it is the index of the first of
        // them. A row visible from column 2 to 4 gets the span [2, 5) and stores three pixels,
        // including a clear one in between. The 16-bit casts rely on the callers' width limit.
        picture->spans[y] = {std::uint16_t(first), std::uint16_t(last),
                             std::uint32_t(picture->pixels.size())};
        for (int x = first; x < last; ++x) picture->pixels.push_back(convert(in[x]));
    }
    picture->pixels.shrink_to_fit();
    return picture;
}

Pixel PremultipliedPixel(Pixel straight) {
    const std::uint32_t a = straight >> 24;
    if (a == 0) return 0;
    Pixel p = a << 24;
    // Only the three colour channels are scaled; alpha is already in place. 0x80FF0000 becomes
    // 0x80800000.
    for (int i = 0; i < 3; ++i) p |= Div255((straight >> (8 * i) & 0xFF) * a) << (8 * i);
    return p;
}

}  // namespace

std::shared_ptr<const PremultipliedPicture> Premultiply(SDL_Surface* surface,
                                                        std::shared_ptr<const void> keep) {
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w > 0xFFFF)
        return std::make_shared<PremultipliedPicture>();
    if (keep && PlainArgb(surface) && Opaque(surface))
        return ViewPremultiplied(surface, std::move(keep));
    if (PlainArgb(surface)) return Packed(surface, PremultipliedPixel);
    // Another format is read through an ARGB copy.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    // An empty picture stands for failure here, and Draw ignores one.
    if (!argb) return std::make_shared<PremultipliedPicture>();
    SDL_LockSurface(argb.get());
    // The pixels are copied even when they are all opaque, because the converted surface is freed
    // on return and a view would outlive it.
    auto picture = Packed(argb.get(), PremultipliedPixel);
    SDL_UnlockSurface(argb.get());
    return picture;
}

std::shared_ptr<const PremultipliedPicture> PackPremultiplied(SDL_Surface* surface) {
    // Unlike Premultiply, another pixel format is not converted but gives an empty picture.
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w > 0xFFFF ||
        !PlainArgb(surface))
        return std::make_shared<PremultipliedPicture>();
    return Packed(surface, [](Pixel p) { return p; });
}

std::shared_ptr<const PremultipliedPicture> ViewPremultiplied(SDL_Surface* surface,
                                                              std::shared_ptr<const void> keep) {
    auto picture = std::make_shared<PremultipliedPicture>();
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w > 0xFFFF ||
        !PlainArgb(surface))
        return picture;
    picture->width = surface->w;
    picture->height = surface->h;
    picture->spans.resize(surface->h);
    const std::size_t stride = std::size_t(surface->pitch / 4);
    for (int y = 0; y < surface->h; ++y) {
        const auto [first, last] = VisibleSpan(Row(surface, y), surface->w);
        // Starts index the surface's own memory, padding included. With a pitch of 32 bytes the
        // stride is 8, so row 2 with its first visible pixel at column 3 starts at 19.
        picture->spans[y] = {std::uint16_t(first), std::uint16_t(last),
                             std::uint32_t(std::size_t(y) * stride + std::size_t(first))};
    }
    picture->view = static_cast<const Pixel*>(surface->pixels);
    picture->keep = std::move(keep);
    return picture;
}

// Must run only once on a surface, as a second pass scales the colour again: 0x80800000 would
// become 0x80400000. False is also returned for a surface it leaves alone because it is missing or
// in another layout.
bool PremultiplyInPlace(SDL_Surface* surface) {
    if (!surface || !PlainArgb(surface)) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h; ++y) {
        Pixel* row = Row(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) == 0xFF) continue;
            opaque = false;
            row[x] = PremultipliedPixel(row[x]);
        }
    }
    return opaque;
}

SDL_Rect PixelsOf(SDL_FRect r) {
    // Rounds the edges rather than the size, so rectangles that touch still touch in pixels. From
    // 0.4 with width 10.2 the right edge is 10.6, giving pixels 0 to 10, and a neighbour starting
    // at 10.6 begins at pixel 11.
    int left = int(std::lround(r.x)), top = int(std::lround(r.y));
    int width = int(std::lround(r.x + r.w)) - left, height = int(std::lround(r.y + r.h)) - top;
    if (r.w > 0) width = std::max(width, 1);
    if (r.h > 0) height = std::max(height, 1);
    return {left, top, width, height};
}

// ---- frames

void Compositor::Clear(SDL_Color color) {
    commands_.clear();
    // The `replace` mark on the first command tells Finish that the frame covers the whole canvas
    // and needs none of its old pixels.
    commands_.push_back({nullptr, {0, 0, canvas_->w, canvas_->h}, 0, 0, color, true});
}

void Compositor::Fill(SDL_Rect area, SDL_Color color) {
    SDL_Rect whole{0, 0, canvas_->w, canvas_->h}, part;
    // Clipping here is what keeps LayBand's writes inside the band buffer, which is exactly as
    // wide as the canvas.
    if (color.a == 0 || !SDL_IntersectRect(&area, &whole, &part)) return;
    // Commands recorded after this early Finish have no clear in front of them, so the next one
    // starts from the canvas pixels and the frame after that is laid whole.
    if (commands_.size() >= kMaxPending) Finish();
    commands_.push_back({nullptr, part, 0, 0, color, false});
}

void Compositor::Draw(std::shared_ptr<const PremultipliedPicture> picture, int x, int y,
                      SDL_Color mod) {
    if (!picture || picture->Empty() || mod.a == 0) return;
    SDL_Rect area{x, y, picture->width, picture->height}, whole{0, 0, canvas_->w, canvas_->h}, part;
    if (!SDL_IntersectRect(&area, &whole, &part)) return;
    if (commands_.size() >= kMaxPending) Finish();
    // The area is clipped but x and y are not, so LayBand can still find the right source pixel: a
    // picture drawn at x = -5 has an area starting at 0 and is read from its column 5.
    commands_.push_back({std::move(picture), part, x, y, mod, false});
}

bool Compositor::Same(const Command& a, const Shown& b) {
    // The same control block: a picture alive now (or none, for a fill) is the one shown.
    const bool samePicture =
        !b.picture.owner_before(a.picture) && !a.picture.owner_before(b.picture);
    // Pictures are compared by identity and never by content, so a changed image must come as a
    // new picture object, or its place will not be laid again.
    return samePicture && a.area.x == b.area.x && a.area.y == b.area.y && a.area.w == b.area.w &&
           a.area.h == b.area.h && a.x == b.x && a.y == b.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.replace == b.replace;
}

void Compositor::FindDamage() {
    // Rounds up so that a last, shorter band counts: 1080 rows make 68 bands, the last with 8
    // rows.
    const int bands = (canvas_->h + kBandRows - 1) / kBandRows;
    // Starts each band with an inverted, empty range that the min and max below can widen; Finish
    // skips a band still in this state.
    damage_.assign(std::size_t(bands), {canvas_->w, 0});
    // What both frames start and end with is the same on the canvas; what lies between,
    // in either frame, is what changed.
    const std::size_t n = commands_.size(), m = shown_.size();
    std::size_t head = 0;
    while (head < n && head < m && Same(commands_[head], shown_[head])) ++head;
    std::size_t tail = 0;
    // The tail may use only what the head left, so no command is matched twice. If the old frame
    // was A and the new one is A A, the head takes one, the tail none, and the second A is marked.
    while (tail < n - head && tail < m - head &&
           Same(commands_[n - 1 - tail], shown_[m - 1 - tail]))
        ++tail;
    auto mark = [&](const SDL_Rect& a) {
        if (a.w <= 0 || a.h <= 0) return;
        // The last row is inclusive: rows 10 to 19 touch bands 0 and 1, while an area of rows 0 to
        // 15 touches only band 0.
        for (int band = a.y / kBandRows; band <= (a.y + a.h - 1) / kBandRows && band < bands;
             ++band) {
            auto& d = damage_[std::size_t(band)];
            // A band has a single range, so two changes far apart also cause the columns between
            // them to be laid.
            d.first = std::min(d.first, a.x);
            d.second = std::max(d.second, a.x + a.w);
        }
    };
    for (std::size_t i = head; i < n - tail; ++i) mark(commands_[i].area);
    // Old areas count too, since whatever was under a command that moved or went away has to be
    // uncovered.
    for (std::size_t i = head; i < m - tail; ++i) mark(shown_[i].area);
}

void Compositor::Finish() {
    if (commands_.empty()) return;
    const int width = canvas_->w;
    band_.resize(std::size_t(width) * kBandRows);
    // A frame that starts with a clear needs nothing of the canvas; one that does not
    // (recorded after SDL drew something itself) starts from what is there, and leaves
    // the canvas showing more than its commands say.
    const bool fromCanvas = !commands_.front().replace;
    // Comparing is possible only when this frame starts with a clear and the canvas still shows
    // the last one; otherwise every band is laid over its full width.
    const bool partly = !fromCanvas && shownValid_;
    if (partly) FindDamage();
    laidPixels_ = 0;
    SDL_LockSurface(canvas_);
    for (int top = 0, band = 0; top < canvas_->h; top += kBandRows, ++band) {
        const int bottom = std::min(canvas_->h, top + kBandRows);
        int left = 0, right = width;
        if (partly) std::tie(left, right) = damage_[std::size_t(band)];
        if (left >= right) continue;
        // BandRow counts from `bandTop_`, so this must be set before any row of the band is
        // touched.
        bandTop_ = top;
        if (fromCanvas) {
            for (int y = top; y < bottom; ++y)
                std::copy(Row(canvas_, y), Row(canvas_, y) + width, BandRow(y));
        }
        // Runs through all commands, unchanged ones included, because the band buffer holds
        // nothing of the canvas to build on after a clear.
        LayBand(top, bottom, left, right);
        for (int y = top; y < bottom; ++y)
            StreamRow(Row(canvas_, y) + left, BandRow(y) + left, right - left);
        laidPixels_ += std::size_t(right - left) * std::size_t(bottom - top);
        if (laidBands_.size() <= std::size_t(band)) laidBands_.resize(std::size_t(band) + 1);
        laidBands_[std::size_t(band)] = true;
    }
#if defined(__SSE2__)
    // Streaming stores are weakly ordered; the fence makes them complete before any store that
    // follows, such as one telling another thread that the canvas is ready.
    _mm_sfence();
#endif
    SDL_UnlockSurface(canvas_);
    if (fromCanvas) {
        shown_.clear();
        shownValid_ = false;
    } else {
        shown_.clear();
        // Starting from a clear, the commands describe the whole canvas even when only parts were
        // laid, so the next frame can be compared with them.
        for (const Command& c : commands_)
            shown_.push_back({c.picture, c.area, c.x, c.y, c.color, c.replace});
        shownValid_ = true;
    }
    commands_.clear();
}

std::vector<std::pair<int, int>> Compositor::TakeLaidRows() {
    std::vector<std::pair<int, int>> rows;
    if (othersDrew_) {
        othersDrew_ = false;
        // The whole canvas is reported, so the band marks are dropped as well; otherwise the next
        // call would report them a second time.
        laidBands_.assign(laidBands_.size(), false);
        rows.emplace_back(0, canvas_->h);
        return rows;
    }
    for (std::size_t band = 0; band < laidBands_.size(); ++band) {
        if (!laidBands_[band]) continue;
        const int top = int(band) * kBandRows, bottom = std::min(canvas_->h, top + kBandRows);
        // Bands 0, 1 and 3 give the ranges [0, 32) and [48, 64).
        if (!rows.empty() && rows.back().second == top)
            rows.back().second = bottom;
        else
            rows.emplace_back(top, bottom);
    }
    laidBands_.assign(laidBands_.size(), false);
    return rows;
}

void Compositor::LayBand(int top, int bottom, int clipLeft, int clipRight) {
    const Factors none = FactorsOf({255, 255, 255, 255});
    for (const Command& c : commands_) {
        int from = std::max(top, c.area.y), to = std::min(bottom, c.area.y + c.area.h);
        if (from >= to) continue;
        const int left = std::max(c.area.x, clipLeft);
        const int right = std::min(c.area.x + c.area.w, clipRight);
        if (left >= right) continue;
        // An opaque fill hides everything below it, so it is written straight in without blending.
        if (c.replace || (!c.picture && c.color.a == 255)) {
            const Pixel solid =
                Pixel(c.color.a) << 24 | Pixel(c.color.r) << 16 | Pixel(c.color.g) << 8 | c.color.b;
            for (int y = from; y < to; ++y) std::fill(BandRow(y) + left, BandRow(y) + right, solid);
            continue;
        }
        if (!c.picture) {
            const Pixel solid = PremultipliedOf(c.color);
            for (int y = from; y < to; ++y)
                BlendRow<false, 0>(BandRow(y) + left, &solid, right - left, none);
            continue;
        }
        const PremultipliedPicture& p = *c.picture;
        const Factors f = FactorsOf(c.color);
        for (int y = from; y < to; ++y) {
            // Stays within the picture's rows, because the area was clipped from the picture's own
            // rectangle.
            const int row = y - c.y;
            const auto& span = p.spans[row];
            // Cuts the row's span to the columns being laid, in the picture's own coordinates. For
            // a picture at x = 100 with span [5, 30) and a left limit of 120, `first` is 20: the
            // target is column 120 and the source begins 15 pixels into the span.
            const int first = std::max<int>(span.first, left - c.x);
            const int last = std::min<int>(span.last, right - c.x);
            if (first >= last) continue;
            Pixel* d = BandRow(y) + c.x + first;
            const Pixel* s = p.Data() + span.start + (first - span.first);
            // An identity modulation takes the untinted version, which skips the multiplication
            // and can copy solid runs directly.
            if (f.identity)
                BlendRow<false>(d, s, last - first, f);
            else
                BlendRow<true>(d, s, last - first, f);
        }
    }
}

}  // namespace Engine
