#pragma once
// A frame's drawing kept as a list of commands instead of drawn, so that a frame equal
// to the one already on the screen need not be drawn again: a menu that nothing moves
// on costs a walk of the scene a frame, not a frame's pixels.
//
//   FrameRecord    a RenderBackend that records; metrics and sprite loading go through
//                  to the renderer it stands in front of
//   ChangedFrames  draws a scene's frame only when it differs from the last one drawn
//
// A frame is the same when every command is: the same sprite with the same texture at
// the same place, rotation and tint, the same fill, the same text run at the same place,
// size and colour, in the same order, after the same clear colour. Anything that moves,
// fades, types or changes a picture changes a command.

#include <string>
#include <vector>

#include "engine/Backend.h"

namespace Engine {

class Scene;

class FrameRecord final : public RenderBackend {
  public:
    // Records for `target`, which must outlive it.
    explicit FrameRecord(RenderBackend& target) : target_(&target) {}

    // ---- text metrics and sprite loading: the target's own
    float Advance(char32_t codePoint, int fontSize) override {
        return target_->Advance(codePoint, fontSize);
    }
    float LineHeight(int fontSize) override { return target_->LineHeight(fontSize); }
    float Ascent(int fontSize) override { return target_->Ascent(fontSize); }
    bool PrepareSprite(Sprite& sprite) override { return target_->PrepareSprite(sprite); }
    void PrefetchSprites(const std::vector<Sprite*>& sprites) override {
        target_->PrefetchSprites(sprites);
    }
    void WillDraw(const Sprite& sprite) override { target_->WillDraw(sprite); }
    bool HidesCanvas(const Sprite& sprite, Rect dest, float rotation, Color tint) override {
        return target_->HidesCanvas(sprite, dest, rotation, tint);
    }
    bool MayHideCanvas(const Sprite& sprite, Rect dest, float rotation, Color tint) override {
        return target_->MayHideCanvas(sprite, dest, rotation, tint);
    }
    void PrepareCover(Sprite& sprite) override { target_->PrepareCover(sprite); }
    std::optional<std::string> SavePng(const std::filesystem::path& file) override {
        return target_->SavePng(file);
    }

    // ---- recording: BeginFrame starts a new record, EndFrame closes it
    void BeginFrame(Color clear) override;
    void DrawSprite(Sprite& sprite, Rect dest, float rotation, Color tint) override;
    void FillRect(Rect dest, Color color) override;
    void DrawTextRun(std::string_view utf8, Vec2 baselineStart, int fontSize, Color color) override;
    void EndFrame() override { complete_ = true; }

    // The recorded frame drawn on `renderer`, BeginFrame to EndFrame. What comes before
    // the last sprite that hides the whole canvas (a game's opaque background over the
    // scene it was opened from) is left out: it would not show, and the pictures only it
    // draws are not touched, so the renderer may let them go. A sprite over the whole
    // canvas not loaded yet is loaded after what lies above it is told, so the first time
    // a game's background is drawn, the scene below makes room for it.
    void DrawOn(RenderBackend& renderer) const;
    // True when both hold a whole frame and the frames are the same.
    bool SameFrame(const FrameRecord& other) const;
    std::size_t Size() const { return commands_.size(); }
    void Swap(FrameRecord& other);

  private:
    enum class Kind : unsigned char { Sprite, Fill, Text };
    struct Command {
        Kind kind = Kind::Fill;
        Sprite* sprite = nullptr;
        const void* texture = nullptr;  // the sprite's pixels as recorded
        Rect dest{};                    // for a text run, its start in x and y
        float rotation = 0;
        Color color{};
        int fontSize = 0;
        std::size_t textStart = 0, textSize = 0;  // in `text_`
    };
    static bool Same(const Command& a, const Command& b);

    RenderBackend* target_;
    Color clear_{};
    bool complete_ = false;
    std::vector<Command> commands_;
    std::string text_;  // every text run's bytes, one after another
};

class ChangedFrames {
  public:
    // Records `scene`'s frame and draws it on `target` when it differs from the one this
    // last drew there, or when `force` (the window lost what it showed, input came, a
    // screenshot needs a fresh canvas); true when it drew. The first frame always draws.
    bool Draw(const Scene& scene, RenderBackend& target, bool force);
    // The next Draw draws, whatever it records (the target was drawn on by someone else).
    void Forget() { haveShown_ = false; }
    std::size_t Drawn() const { return drawn_; }
    std::size_t Skipped() const { return skipped_; }

  private:
    RenderBackend* target_ = nullptr;
    std::vector<FrameRecord> records_;  // [0] being recorded, [1] the frame on the target
    bool haveShown_ = false;
    std::size_t drawn_ = 0, skipped_ = 0;
};

}  // namespace Engine
