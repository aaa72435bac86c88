/*
 * Tracks pictures through weak pointers and keeps a running byte total that must equal the sum
 * over the entries, so whatever adds, replaces or erases an entry adjusts both. Drawing stamps an
 * entry with the current frame number, and those stamps decide what may be released once the total
 * exceeds the budget. The frame number advances only at the end of a frame.
 */
#include "engine/sdl/PictureStore.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/sdl/SdlTexture.h"

namespace Engine {
namespace {

// Compares ownership, not addresses: a new picture at a freed one's address has a different owner
// and does not match the old entry.
bool Same(const std::weak_ptr<void>& a, const std::shared_ptr<void>& b) {
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

void PictureStore::Add(const std::shared_ptr<void>& held, std::size_t bytes) {
    if (!held) return;
    auto [it, added] = entries_.try_emplace(held.get());
    if (!added) bytes_ -= it->second.bytes;  // a freed texture's address, made again
    it->second = {held, bytes, frame_};
    bytes_ += bytes;
}

void PictureStore::Grow(const std::shared_ptr<void>& held, std::size_t bytes) {
    auto it = entries_.find(held.get());
    if (it == entries_.end() || !Same(it->second.held, held)) return;
    it->second.bytes += bytes;
    bytes_ += bytes;
}

void PictureStore::Touch(const std::shared_ptr<void>& held) {
    auto it = entries_.find(held.get());
    if (it != entries_.end() && Same(it->second.held, held)) it->second.lastFrame = frame_;
}

void PictureStore::MakeRoom() {
    if (bytes_ <= budget_) return;
    ReleaseWhileOver([this](const Entry& e) { return e.lastFrame < frame_ && !e.held.expired(); });
}

void PictureStore::ReleaseWhileOver(const std::function<bool(const Entry&)>& mayGo) {
    // Least recently drawn first; of those drawn last in the same frame (a scene left),
    // the largest first, so as few go as will make room.
    struct Idle {
        std::int64_t lastFrame;
        std::size_t bytes;
        const void* key;
    };
    // Candidates are copied out first, because the release loop erases from the map.
    std::vector<Idle> idle;
    for (const auto& [key, entry] : entries_)
        if (mayGo(entry)) idle.push_back({entry.lastFrame, entry.bytes, key});
    std::sort(idle.begin(), idle.end(), [](const Idle& a, const Idle& b) {
        if (a.lastFrame != b.lastFrame) return a.lastFrame < b.lastFrame;
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        return a.key < b.key;
    });
    // With a budget of 16 MB, 20 MB held and idle pictures of 3 and 5 MB from the same frame, the
    // 5 MB one goes first and the loop stops at 15.
    for (const auto& [lastFrame, bytes, key] : idle) {
        if (bytes_ <= budget_) break;
        auto it = entries_.find(key);
        if (auto held = it->second.held.lock()) ReleaseTexture(held);
        bytes_ -= it->second.bytes;
        entries_.erase(it);
        ++released_;
    }
}

void PictureStore::ReleaseAll() {
    for (const auto& [key, entry] : entries_) {
        if (auto held = entry.held.lock()) {
            ReleaseTexture(held);
            ++released_;
        }
    }
    entries_.clear();
    bytes_ = 0;
}

void PictureStore::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.held.expired()) {
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // A picture last drawn in frame 5 may go at the end of frame 8 at the earliest.
    if (bytes_ > budget_)
        ReleaseWhileOver([this](const Entry& e) { return frame_ - e.lastFrame >= kKeepFrames; });
    ++frame_;
}

}  // namespace Engine
