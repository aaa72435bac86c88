#pragma once
// Text through SDL_ttf: the text font and the colour emoji font found by fontconfig,
// per-character fallback between them, metrics, and drawing of one-colour runs.
//
//   Faces     which font draws a character (text font, emoji font, a box, nothing)
//   Metrics   advance, line height and ascent in canvas pixels, cached
//   Drawing   runs split into pieces by face, rendered once and kept in a bounded cache
//   Emoji     a glyph of the emoji font as a picture, for emoji sprites
//
// The emoji font is a bitmap font with one strike of 109 pixels; its glyphs are
// rendered at that size and scaled to the size asked for.
// Sizes and places are asked for in canvas units; runs are rendered at the renderer's
// scale (pixels per canvas unit), so text is as sharp as the screen it is shown on,
// while every metric stays in canvas units and a screen's layout stays the same.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/sdl/Compositor.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/LruCache.h"
#include "engine/sdl/SdlTexture.h"

namespace Engine {

class SdlText {
  public:
    enum class Face { Text, Emoji, Box, Invisible };
    static constexpr int kEmojiStrike = 109;
    // The rendered runs kept, in bytes of pixels (a screen of text is about 2 MB).
    static constexpr std::size_t kRunCacheBytes = std::size_t(4) << 20;

    // Opens the fonts (logging every family that is missing or replaced) for drawing
    // with `renderer`; textures are tied to `owner`. With `compositor`, runs are handed
    // to it instead, drawn at `scale` pixels per canvas unit. Valid while the renderer
    // (and compositor) live.
    SdlText(SDL_Renderer* renderer, RendererToken owner, const std::string& fontFamily,
            const std::string& emojiFamily, Compositor* compositor = nullptr, float scale = 1);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // ---- faces
    // The font that draws `codePoint`: the text font when it has the glyph, else the
    // emoji font when that has it, else a box; controls and joiners draw nothing.
    Face FaceFor(char32_t codePoint);
    // The font files in use ("" when none could be opened).
    const std::string& TextFontFile() const { return text_.path; }
    const std::string& EmojiFontFile() const { return emoji_.path; }

    // ---- metrics (canvas units; 0 for a size below 1)
    float Advance(char32_t codePoint, int fontSize);
    float LineHeight(int fontSize);
    float Ascent(int fontSize);

    // ---- drawing
    // Draws `utf8` on the current render target (or through the compositor) with its baseline
    // starting at `baselineStart` (canvas pixels, y up), 1:1 as rendered once and cached.
    // Emoji keep their own colours.
    void Draw(std::string_view utf8, Vec2 baselineStart, int fontSize, Color color);
    std::size_t CachedRuns() const { return runs_.Size(); }
    std::size_t CachedRunBytes() const { return runs_.TotalCost(); }

    // ---- emoji pictures
    // `utf8` drawn by the emoji font, cropped to its ink and fitted into `width` x `height`;
    // null when the emoji font is missing or lacks one of its characters.
    SurfacePtr RenderEmoji(std::string_view utf8, int width, int height);

  private:
    struct FontCloser {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

    struct OpenedFace {
        std::string path;  // empty when no font could be opened
        int index = 0;
        FontPtr probe;  // opened once, answers which glyphs exist
    };
    // One rendered piece of a run, placed relative to the run's baseline start, y down.
    struct Piece {
        std::shared_ptr<void> texture;  // none for a box, or with a compositor
        std::shared_ptr<const PremultipliedPicture> picture;  // with a compositor
        SDL_FRect place{};
        bool box = false;  // a character no font has
    };
    struct Run {
        std::vector<Piece> pieces;
        std::size_t Bytes() const;  // what keeping it costs, pixels and bookkeeping
    };

    OpenedFace OpenFamily(const std::string& family, const char* role, int probeSize);
    struct LineMetrics {
        float lineSkip = 0, ascent = 0;
    };
    TTF_Font* TextFont(int fontSize);              // the text font set to a size; null without one
    const LineMetrics* TextMetrics(int fontSize);  // its lines at a size; null without it
    float EmojiScale(int fontSize) const { return float(fontSize) / kEmojiStrike; }
    int PixelSize(int fontSize) const;  // a canvas font size at the drawing scale
    Run BuildRun(std::string_view utf8, int fontSize, Color color);
    void AddPiece(Run& run, SDL_Surface* surface, float x, float top);
    void DrawBox(SDL_FRect box, int fontSize, SDL_Color ink);

    SDL_Renderer* renderer_;
    RendererToken owner_;
    Compositor* compositor_;
    float scale_ = 1;
    OpenedFace text_, emoji_;
    int textSize_ = 0;  // the size the text font is set to
    std::unordered_map<int, LineMetrics> lineMetrics_;
    std::unordered_map<char32_t, Face> faces_;
    std::unordered_map<std::uint64_t, float> advances_;
    LruCache<std::string, Run> runs_{kRunCacheBytes};
};

}  // namespace Engine
