/*
 * Turns UTF-8 text into drawn pieces and gives the layout its widths and line metrics. A character
 * is first given a face, and that choice steers both its advance and its rendering. Draw looks a
 * run up by text, size and colour, builds it on a miss, then lays its pieces through the
 * compositor or straight on the SDL renderer. One font object serves every text size, so code that
 * measures or renders must first get it from TextFont at its own size. Layout works in canvas
 * units, while pieces are stored in pixels.
 */
#include "engine/sdl/SdlText.h"

#include <algorithm>
#include <cmath>

#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/sdl/SurfaceScale.h"

namespace Engine {
namespace {

constexpr int kProbeSize = 32;
// Sizes are cut to this before they reach a font; it also fits the 16 bits that Advance gives the
// size in its key.
constexpr int kMaxFontSize = 4096;
constexpr std::size_t kMaxCachedAdvances = 1 << 16;

// Characters that take no room and have no picture of their own: controls, zero-width
// spaces and joiners, variation selectors and tags (which only modify their neighbour).
bool IsInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || c == 0x2060 ||
           c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0000 && c <= 0xE007F);
}

// Matters only for a space that neither font has: BuildRun then leaves a gap instead of a box.
bool IsSpace(char32_t c) {
    return c == U' ' || c == 0xA0 || c == 0x3000;
}

Uint8 ToByte(float v) {
    // Clamping comes before the cast, so a channel above 1 stays at 255 instead of wrapping; 0.5
    // gives 127.5, which rounds to 128.
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

int GlyphAdvance(TTF_Font* font, char32_t c) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (!font || TTF_GlyphMetrics32(font, Uint32(c), &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return 0;
    }
    return advance;
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, RendererToken owner, const std::string& fontFamily,
                 const std::string& emojiFamily, Compositor* compositor, float scale)
    : renderer_(renderer),
      owner_(std::move(owner)),
      compositor_(compositor),
      scale_(scale > 0 ? scale : 1) {
    text_ = OpenFamily(fontFamily, "text", kProbeSize);
    textSize_ = kProbeSize;
    // Advance measures characters one by one; with kerning on, a rendered run could differ in
    // width from the sum of those advances.
    if (text_.probe) TTF_SetFontKerning(text_.probe.get(), 0);
    // Opened at the strike size and not resized afterwards, because EmojiScale divides by that
    // same number.
    emoji_ = OpenFamily(emojiFamily, "emoji", kEmojiStrike);
}

SdlText::~SdlText() = default;

// The first candidate that opens wins. When none does, the probe stays null and FaceFor does not
// pick that face.
SdlText::OpenedFace SdlText::OpenFamily(const std::string& family, const char* role,
                                        int probeSize) {
    auto candidates = FindFonts(family);
    for (const FontFile& candidate : candidates) {
        TTF_Font* font = TTF_OpenFontIndex(candidate.path.c_str(), probeSize, candidate.index);
        if (!font) {
            Log::Write(std::string("text: cannot open the font file ") + candidate.path + " (" +
                       TTF_GetError() + "); trying the next font fontconfig offers");
            continue;
        }
        if (!candidate.exact) {
            Log::Write(std::string("text: the ") + role + " font family \"" + family +
                       "\" is not installed; using \"" + candidate.family + "\" (" +
                       candidate.path + ") instead");
        }
        return {candidate.path, candidate.index, FontPtr(font)};
    }
    Log::Write(std::string("text: no font could be opened for the ") + role + " font family \"" +
               family + "\"; its characters draw as boxes");
    return {};
}

TTF_Font* SdlText::TextFont(int fontSize) {
    if (!text_.probe) return nullptr;
    // One face, set to each size as it is asked for: a face of a Chinese font holds a few
    // hundred kilobytes of tables, and a game shows text at a dozen sizes. Runs, advances
    // and line metrics are kept per size, so the size changes only when one is made.
    if (fontSize != textSize_) {
        // textSize_ changes only after a success, so a failed change is tried again at the next
        // call.
        if (TTF_SetFontSize(text_.probe.get(), fontSize) != 0) return nullptr;
        textSize_ = fontSize;
    }
    return text_.probe.get();
}

// The pointer stays good while this object lives: an unordered_map does not move its elements when
// it grows, and nothing here removes one.
const SdlText::LineMetrics* SdlText::TextMetrics(int fontSize) {
    if (auto it = lineMetrics_.find(fontSize); it != lineMetrics_.end()) return &it->second;
    TTF_Font* font = TextFont(fontSize);
    if (!font) return nullptr;
    return &lineMetrics_
                .emplace(fontSize,
                         LineMetrics{float(TTF_FontLineSkip(font)), float(TTF_FontAscent(font))})
                .first->second;
}

SdlText::Face SdlText::FaceFor(char32_t c) {
    if (auto it = faces_.find(c); it != faces_.end()) return it->second;
    Face face = Face::Box;
    if (IsInvisible(c))
        face = Face::Invisible;
    else if (text_.probe && TTF_GlyphIsProvided32(text_.probe.get(), Uint32(c)))
        face = Face::Text;
    else if (emoji_.probe && TTF_GlyphIsProvided32(emoji_.probe.get(), Uint32(c)))
        face = Face::Emoji;
    // An entry does not go stale: both fonts are set once in the constructor, and which glyphs a
    // font has does not depend on its size.
    faces_.emplace(c, face);
    return face;
}

// ---- metrics

float SdlText::Advance(char32_t c, int fontSize) {
    if (fontSize < 1) return 0;
    fontSize = std::min(fontSize, kMaxFontSize);
    // The size fills the low 16 bits and the code point sits above them, so two pairs cannot
    // collide: U+0041 at size 32 gives 0x410020.
    std::uint64_t key = std::uint64_t(c) << 16 | std::uint64_t(fontSize);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    float advance = 0;
    switch (FaceFor(c)) {
        case Face::Text:
            advance = float(GlyphAdvance(TextFont(fontSize), c));
            break;
        case Face::Emoji:
            // FaceFor gives Emoji only when the emoji font is open, so the probe is not null here.
            // At size 32 the strike's advance is scaled by 32/109, about 0.29.
            advance = GlyphAdvance(emoji_.probe.get(), c) * EmojiScale(fontSize);
            break;
        case Face::Box:
            advance = fontSize * 0.6f;
            break;
        case Face::Invisible:
            break;
    }
    if (advances_.size() >= kMaxCachedAdvances) advances_.clear();
    advances_.emplace(key, advance);
    return advance;
}

float SdlText::LineHeight(int fontSize) {
    if (fontSize < 1) return 0;
    fontSize = std::min(fontSize, kMaxFontSize);
    // The text font sets the line even for a run of emoji alone; the emoji font, then a plain
    // share of the size (20 gives 25), serve only without it.
    if (const LineMetrics* metrics = TextMetrics(fontSize)) return metrics->lineSkip;
    if (emoji_.probe) return TTF_FontLineSkip(emoji_.probe.get()) * EmojiScale(fontSize);
    return fontSize * 1.25f;
}

float SdlText::Ascent(int fontSize) {
    if (fontSize < 1) return 0;
    fontSize = std::min(fontSize, kMaxFontSize);
    if (const LineMetrics* metrics = TextMetrics(fontSize)) return metrics->ascent;
    if (emoji_.probe) return TTF_FontAscent(emoji_.probe.get()) * EmojiScale(fontSize);
    return fontSize * 0.95f;
}

// ---- drawing

std::size_t SdlText::Run::Bytes() const {
    std::size_t bytes = sizeof(Run) + 64;  // the entry's own bookkeeping
    for (const Piece& piece : pieces) {
        bytes += sizeof(Piece);
        if (piece.picture) bytes += piece.picture->Bytes();
        // The place holds the surface's whole pixel dimensions, at 4 bytes a pixel: 100 by 20
        // counts 8000.
        if (piece.texture) bytes += std::size_t(piece.place.w) * std::size_t(piece.place.h) * 4;
    }
    return bytes;
}

// The surface is only borrowed; flush frees it afterwards. If no texture can be made, this piece
// is left out and the rest of the run stands.
void SdlText::AddPiece(Run& run, SDL_Surface* surface, float x, float top) {
    SDL_FRect place{x, top, float(surface->w), float(surface->h)};
    if (compositor_) {
        run.pieces.push_back({nullptr, Premultiply(surface), place});
        return;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        Log::Write(std::string("text: cannot make a texture for a text run (") + SDL_GetError() +
                   ")");
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    run.pieces.push_back({HoldTexture(texture, owner_), {}, place});
}

int SdlText::PixelSize(int fontSize) const {
    if (scale_ == 1) return fontSize;
    // Size 20 at scale 1.5 gives 30; the lower bound keeps a small scale from rounding the size to
    // 0.
    return std::clamp(int(std::lround(fontSize * scale_)), 1, kMaxFontSize);
}

// Rendered at the drawing scale; the pieces sit where the layout (canvas units) puts
// their characters, in pixels.
SdlText::Run SdlText::BuildRun(std::string_view utf8, int fontSize, Color color) {
    Run run;
    const int pixelSize = PixelSize(fontSize);
    // Opaque whatever color.a says: the cache key leaves alpha out, so one rendering must serve
    // every alpha.
    SDL_Color ink{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
    std::string pending;
    Face pendingFace = Face::Invisible;
    float pendingX = 0, pendingWidth = 0, x = 0;

    auto flush = [&] {
        if (pending.empty()) return;
        SurfacePtr surface;
        float top = 0;
        if (pendingFace == Face::Text) {
            // Asked for at each flush, because Advance in the loop below may have left the shared
            // font at the canvas size.
            TTF_Font* font = TextFont(pixelSize);
            if (font) {
                surface.reset(TTF_RenderUTF8_Blended(font, pending.c_str(), ink));
                // The surface begins one ascent above the baseline and y runs down, so a negative
                // top puts the baseline at 0.
                top = -Ascent(pixelSize);
            }
        } else {
            // Emoji keep their own colours; the strike is scaled to the size asked for.
            SurfacePtr strike(TTF_RenderUTF8_Blended(emoji_.probe.get(), pending.c_str(),
                                                     SDL_Color{255, 255, 255, 255}));
            float scale = EmojiScale(pixelSize);
            if (strike) {
                surface =
                    ScaleSurface(strike.get(), std::max(1, int(std::lround(strike->w * scale))),
                                 std::max(1, int(std::lround(strike->h * scale))));
            }
            top = -TTF_FontAscent(emoji_.probe.get()) * scale;
        }
        if (surface)
            AddPiece(run, surface.get(), pendingX * scale_, top);
        else if (pendingWidth > 0) {
            Log::Write("text: cannot render \"" + pending + "\" (" + TTF_GetError() + ")");
        }
        pending.clear();
        pendingWidth = 0;
    };

    for (char32_t c : Utf8::Decode(utf8)) {
        Face face = FaceFor(c);
        // Measured at the canvas size, not pixelSize, so the spacing matches what the layout was
        // told.
        float advance = Advance(c, fontSize);
        // Skipped without a flush, so a joiner does not split a piece. It also keeps U+0000 out of
        // pending, where it would cut c_str() short.
        if (face == Face::Invisible) continue;
        if (face == Face::Box) {
            // Text after the box needs a piece of its own; rendered together with the text before,
            // it would close up over the box's room.
            flush();
            if (!IsSpace(c)) {
                // At 20 pixels and scale 1 the box is 10 wide and 14 high, stands on the baseline
                // and leaves 1 pixel on either side of the 12 it advances.
                float em = float(pixelSize);
                run.pieces.push_back(
                    {nullptr,
                     {},
                     SDL_FRect{x * scale_ + em * 0.05f, -em * 0.7f, em * 0.5f, em * 0.7f},
                     /*box=*/true});
            }
            x += advance;
            continue;
        }
        if (face != pendingFace) {
            flush();
            pendingFace = face;
        }
        // Tests for emptiness, not a change of face: after a box the same face may go on, and its
        // new piece needs a new start.
        if (pending.empty()) pendingX = x;
        pending += Utf8::Encode(c);
        pendingWidth += advance;
        x += advance;
    }
    flush();
    return run;
}

void SdlText::Draw(std::string_view utf8, Vec2 baselineStart, int fontSize, Color color) {
    if (fontSize < 1 || utf8.empty() || color.a <= 0) return;
    fontSize = std::min(fontSize, kMaxFontSize);
    Uint8 r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    // Alpha is applied when drawing, so a fading text keeps one cache entry.
    std::string key(utf8);
    // Read from the end, the key is three colour bytes, digits, then this zero, so text that ends
    // in digits cannot pass for another size.
    key += '\0';
    key += std::to_string(fontSize);
    key += {char(r), char(g), char(b)};
    Run* run = runs_.Find(key);
    if (!run) {
        Run built = BuildRun(utf8, fontSize, color);
        // Counted before the move below empties the run.
        const std::size_t cost = built.Bytes() + key.size();
        run = &runs_.Put(key, std::move(built), cost);
    }

    // Canvas y runs up and pixel y down: a baseline 100 units below the canvas top lies at pixel
    // 200 when the scale is 2.
    float originX = baselineStart.x * scale_, originY = (kCanvasHeight - baselineStart.y) * scale_;
    for (const Piece& piece : run->pieces) {
        SDL_FRect dest{originX + piece.place.x, originY + piece.place.y, piece.place.w,
                       piece.place.h};
        if (piece.box) {
            DrawBox(dest, PixelSize(fontSize), {r, g, b, a});
        } else if (compositor_) {
            // The picture already holds the text colour, so white leaves it alone and only alpha
            // varies.
            compositor_->Draw(piece.picture, int(std::lround(dest.x)), int(std::lround(dest.y)),
                              {255, 255, 255, a});
        } else {
            auto* texture = static_cast<SDL_Texture*>(piece.texture.get());
            // Set at every draw, because the cached texture keeps the alpha of the last one.
            SDL_SetTextureAlphaMod(texture, a);
            SDL_RenderCopyF(renderer_, texture, nullptr, &dest);
        }
    }
}

// A character no font has: an outlined box in the text colour, so it is seen missing.
void SdlText::DrawBox(SDL_FRect box, int fontSize, SDL_Color ink) {
    // A sixteenth of the size, but at least one pixel: 48 gives 3, and 8 gives 1.
    float line = std::max(1.0f, std::round(fontSize / 16.0f));
    SDL_FRect sides[4] = {{box.x, box.y, box.w, line},
                          {box.x, box.y + box.h - line, box.w, line},
                          {box.x, box.y, line, box.h},
                          {box.x + box.w - line, box.y, line, box.h}};
    if (compositor_) {
        for (const SDL_FRect& side : sides) compositor_->Fill(PixelsOf(side), ink);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ink.r, ink.g, ink.b, ink.a);
    SDL_RenderFillRectsF(renderer_, sides, 4);
}

// ---- emoji pictures

SurfacePtr SdlText::RenderEmoji(std::string_view utf8, int width, int height) {
    if (!emoji_.probe || width < 1 || height < 1) return nullptr;
    std::string visible;
    for (char32_t c : Utf8::Decode(utf8)) {
        // Passed over before the glyph test, so a variation selector does not make the whole emoji
        // count as lacking.
        if (IsInvisible(c)) continue;
        if (!TTF_GlyphIsProvided32(emoji_.probe.get(), Uint32(c))) return nullptr;
        visible += Utf8::Encode(c);
    }
    if (visible.empty()) return nullptr;
    SurfacePtr strike(
        TTF_RenderUTF8_Blended(emoji_.probe.get(), visible.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!strike) return nullptr;
    SDL_Rect ink = OpaqueBounds(strike.get());
    return FitInto(strike.get(), ink, width, height);
}

}  // namespace Engine
