#pragma once
// The sprites' pictures a renderer has made, each kept once at the size it is drawn at,
// with the frame each was last drawn in. A chapter shows far more pictures than one
// scene does, so when they add up to more than the byte budget, the ones drawn longest
// ago (and not within the last few drawn frames, so a scene never fights itself: a scene
// draws all it shows in every frame that is drawn, and frames not drawn are not counted;
// a longer wait only kept the scene before beside the one that follows it) are let go:
// their texture is destroyed, and the sprite loads its picture again when next drawn.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace Engine {

class PictureStore {
  public:
    static constexpr std::size_t kDefaultBudget = std::size_t(16) << 20;  // bytes of pixels
    static constexpr std::int64_t kKeepFrames = 3;                        // drawn frames

    explicit PictureStore(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

    // Counts `held` (a texture from HoldTexture) at `bytes`, as drawn this frame.
    void Add(const std::shared_ptr<void>& held, std::size_t bytes);
    // Counts `bytes` more for `held`: another form of the picture kept with it.
    void Grow(const std::shared_ptr<void>& held, std::size_t bytes);
    // Marks `held` as drawn this frame (nothing when it was never added).
    void Touch(const std::shared_ptr<void>& held);
    // Before a picture is loaded for this frame, while over budget: releases the least
    // recently drawn of those not touched in this frame (the frame's own pictures are
    // touched before it is drawn), so the pictures of a scene just left go before those of
    // the scene coming back are made, not a few frames after.
    void MakeRoom();
    // Ends the frame: forgets pictures nobody holds any more, then, while over budget,
    // releases the least recently drawn of those not drawn for kKeepFrames.
    void EndFrame();

    // Releases every picture: they are made again, each when it is next drawn.
    void ReleaseAll();

    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return entries_.size(); }
    std::size_t Released() const { return released_; }  // pictures let go so far

  private:
    struct Entry {
        std::weak_ptr<void> held;
        std::size_t bytes = 0;
        std::int64_t lastFrame = 0;
    };
    // Releases, least recently drawn first, the pictures `mayGo` allows while over budget.
    void ReleaseWhileOver(const std::function<bool(const Entry&)>& mayGo);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t released_ = 0;
    std::int64_t frame_ = 0;
    std::unordered_map<const void*, Entry> entries_;  // by texture
};

}  // namespace Engine
