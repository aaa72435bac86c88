#pragma once
// The small tables of operations the engine draws, measures text and plays sound
// through. `src/engine/sdl` provides the real ones (a window, or an offscreen
// surface when headless); the engine reaches them through `Platform`.
// All positions are canvas pixels of the 1920x1080 reference screen,
// origin at the bottom left, y up.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    friend bool operator==(Rect, Rect) = default;
};

constexpr int kCanvasWidth = 1920;
constexpr int kCanvasHeight = 1080;

// Font metrics for text layout, in canvas pixels, at a font size in pixels.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // Horizontal advance of one character, falling back to the emoji font where
    // the text font has no glyph.
    virtual float Advance(char32_t codePoint, int fontSize) = 0;
    // Distance between two baselines at line spacing 1.
    virtual float LineHeight(int fontSize) = 0;
    // Height of the tallest glyph part above the baseline.
    virtual float Ascent(int fontSize) = 0;
};

class RenderBackend : public TextMetrics {
  public:
    virtual void BeginFrame(Color clear) = 0;
    // Draws `sprite` stretched into `dest`, rotated `rotation` degrees counter-clockwise
    // about the centre of `dest`, multiplied by `tint`. A sprite that cannot be loaded
    // draws as a magenta placeholder (and is logged once).
    virtual void DrawSprite(Sprite& sprite, Rect dest, float rotation, Color tint) = 0;
    virtual void FillRect(Rect dest, Color color) = 0;
    // Draws one run of text of one colour, starting at `baselineStart` on its baseline.
    virtual void DrawTextRun(std::string_view utf8, Vec2 baselineStart, int fontSize,
                             Color color) = 0;
    // Finishes the frame (shows it in the window, when there is one).
    virtual void EndFrame() = 0;
    // Writes the last finished frame as a PNG file; an error text on failure.
    virtual std::optional<std::string> SavePng(const std::filesystem::path& file) = 0;
    // Loads the sprite's pixels if needed and sets its `width` and `height`; false
    // when it cannot be loaded (it then draws as the placeholder).
    virtual bool PrepareSprite(Sprite& sprite) = 0;
    // Loads the pictures of `sprites` now, as PrepareSprite would, where the backend can
    // do many at once faster (the first frame then finds them ready); others load on
    // first draw as ever.
    virtual void PrefetchSprites(const std::vector<Sprite*>& sprites) {
        for (Sprite* sprite : sprites)
            if (sprite) PrepareSprite(*sprite);
    }
    // Told, before BeginFrame, of every sprite the coming frame draws, so a picture the
    // frame needs is known before any other is loaded for it.
    virtual void WillDraw(const Sprite& sprite) { (void)sprite; }
    // True when drawing `sprite` so would hide every pixel of the canvas: its picture is
    // loaded and wholly opaque, unturned, untinted in alpha and over the whole canvas.
    // What was drawn before it need not be drawn (nor its pictures kept). Never loads.
    virtual bool HidesCanvas(const Sprite& sprite, Rect dest, float rotation, Color tint) {
        (void)sprite, (void)dest, (void)rotation, (void)tint;
        return false;
    }
    // True when drawing `sprite` so may hide every pixel of the canvas: it does
    // (HidesCanvas), or it would lie unturned and untinted in alpha over the whole canvas
    // and its picture is not loaded yet, so whether it is opaque is not known. Never loads.
    virtual bool MayHideCanvas(const Sprite& sprite, Rect dest, float rotation, Color tint) {
        return HidesCanvas(sprite, dest, rotation, tint);
    }
    // Loads the picture of `sprite` now, as drawing it would (after the frame's sprites
    // were told, pictures the frame does not show may make room for it first).
    virtual void PrepareCover(Sprite& sprite) { PrepareSprite(sprite); }
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // A channel of its own for one audio source; -1 when there is no free channel.
    virtual int OpenChannel() = 0;
    virtual void CloseChannel(int channel) = 0;
    // Plays `clip` from its start on `channel`; a clip that cannot be loaded stays silent.
    virtual void Play(int channel, AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;  // 0 to 1
};

// The backends in use; none before the application installs them. Not owned.
class Platform {
  public:
    static RenderBackend* Renderer() { return renderer_; }
    static AudioBackend* Audio() { return audio_; }
    // Metrics of the renderer, or a fixed built-in estimate when there is none
    // (pure logic tests): CJK and emoji one em wide, others half an em.
    static TextMetrics& Metrics();
    static void Install(RenderBackend* renderer, AudioBackend* audio) {
        renderer_ = renderer;
        audio_ = audio;
    }

  private:
    static inline RenderBackend* renderer_ = nullptr;
    static inline AudioBackend* audio_ = nullptr;
};

}  // namespace Engine
