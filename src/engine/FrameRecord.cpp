#include "engine/FrameRecord.h"

#include "engine/DrawScene.h"

namespace Engine {

void FrameRecord::BeginFrame(Color clear) {
    clear_ = clear;
    complete_ = false;
    commands_.clear();  // keeps its capacity: a steady frame allocates nothing
    text_.clear();
}

void FrameRecord::DrawSprite(Sprite& sprite, Rect dest, float rotation, Color tint) {
    Command c;
    c.kind = Kind::Sprite;
    c.sprite = &sprite;
    c.texture = sprite.texture.get();
    c.dest = dest;
    c.rotation = rotation;
    c.color = tint;
    commands_.push_back(c);
}

void FrameRecord::FillRect(Rect dest, Color color) {
    Command c;
    c.kind = Kind::Fill;
    c.dest = dest;
    c.color = color;
    commands_.push_back(c);
}

void FrameRecord::DrawTextRun(std::string_view utf8, Vec2 baselineStart, int fontSize,
                              Color color) {
    Command c;
    c.kind = Kind::Text;
    c.dest = {baselineStart.x, baselineStart.y, 0, 0};
    c.color = color;
    c.fontSize = fontSize;
    c.textStart = text_.size();
    c.textSize = utf8.size();
    text_.append(utf8);
    commands_.push_back(c);
}

void FrameRecord::DrawOn(RenderBackend& renderer) const {
    // Down from the top: every sprite above the next one that may hide the canvas is told,
    // then that one is loaded (the pictures not told may go first) and asked; if it does
    // not hide the canvas, on down to the next.
    std::size_t first = commands_.size();
    for (;;) {
        std::size_t cover = first;
        while (cover > 0) {
            const Command& c = commands_[cover - 1];
            if (c.kind == Kind::Sprite &&
                renderer.MayHideCanvas(*c.sprite, c.dest, c.rotation, c.color))
                break;
            --cover;
        }
        const std::size_t from = cover > 0 ? cover - 1 : 0;
        for (std::size_t i = from; i < first; ++i)
            if (commands_[i].kind == Kind::Sprite) renderer.WillDraw(*commands_[i].sprite);
        first = from;
        if (cover == 0) break;
        const Command& c = commands_[from];
        renderer.PrepareCover(*c.sprite);
        if (renderer.HidesCanvas(*c.sprite, c.dest, c.rotation, c.color)) break;
    }
    renderer.BeginFrame(clear_);
    for (std::size_t i = first; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        switch (c.kind) {
            case Kind::Sprite:
                renderer.DrawSprite(*c.sprite, c.dest, c.rotation, c.color);
                break;
            case Kind::Fill:
                renderer.FillRect(c.dest, c.color);
                break;
            case Kind::Text:
                renderer.DrawTextRun(std::string_view(text_).substr(c.textStart, c.textSize),
                                     {c.dest.x, c.dest.y}, c.fontSize, c.color);
                break;
        }
    }
    renderer.EndFrame();
}

bool FrameRecord::Same(const Command& a, const Command& b) {
    return a.kind == b.kind && a.sprite == b.sprite && a.texture == b.texture && a.dest == b.dest &&
           a.rotation == b.rotation && a.color == b.color && a.fontSize == b.fontSize &&
           a.textSize == b.textSize;
}

bool FrameRecord::SameFrame(const FrameRecord& other) const {
    if (!complete_ || !other.complete_ || !(clear_ == other.clear_) ||
        commands_.size() != other.commands_.size() || text_ != other.text_)
        return false;
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (!Same(commands_[i], other.commands_[i])) return false;
    return true;
}

void FrameRecord::Swap(FrameRecord& other) {
    std::swap(target_, other.target_);
    std::swap(clear_, other.clear_);
    std::swap(complete_, other.complete_);
    commands_.swap(other.commands_);
    text_.swap(other.text_);
}

bool ChangedFrames::Draw(const Scene& scene, RenderBackend& target, bool force) {
    if (target_ != &target) {
        records_.clear();
        records_.emplace_back(target);
        records_.emplace_back(target);
        target_ = &target;
        haveShown_ = false;
    }
    FrameRecord& now = records_[0];
    DrawScene(scene, now);
    if (haveShown_ && !force && now.SameFrame(records_[1])) {
        ++skipped_;
        return false;
    }
    now.DrawOn(target);
    // Drawing may have loaded a sprite's pixels; the texture recorded before it did is
    // kept as it was, so the next frame (with the loaded texture) draws once more.
    now.Swap(records_[1]);
    haveShown_ = true;
    ++drawn_;
    return true;
}

}  // namespace Engine
