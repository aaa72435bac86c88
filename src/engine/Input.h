#pragma once
// Pointer and key state of the current frame, fed by the window backend or a replay.
// Positions are canvas pixels of the 1920x1080 reference screen, origin bottom left, y up.

#include <string>
#include <unordered_set>

#include "engine/Math.h"

namespace Engine {

class Input {
  public:
    // ---- read by game code
    static Vec2 PointerPosition() { return position_; }
    static bool PointerDown() { return down_; }  // went down this frame
    static bool PointerHeld() { return held_; }
    static bool PointerUp() { return up_; }  // went up this frame
    static bool KeyDown(const std::string& key) { return keysDown_.count(key) > 0; }
    static bool KeyHeld(const std::string& key) { return keysHeld_.count(key) > 0; }
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& TypedText() { return typed_; }
    // True when any input came this frame: a press, a release, a move, a key, text.
    static bool Touched() { return touched_; }

    // ---- written by the backend or a replay
    // Clears the this-frame edges; call once before feeding a frame's events.
    static void BeginFrame();
    static void PointerMove(Vec2 position) {
        touched_ = touched_ || !(position == position_);
        position_ = position;
    }
    static void PointerPress(Vec2 position);
    static void PointerRelease(Vec2 position);
    static void KeyPress(const std::string& key);
    static void KeyRelease(const std::string& key);
    static void Type(const std::string& text) {
        touched_ = touched_ || !text.empty();
        typed_ += text;
    }
    static void Reset();

  private:
    static inline Vec2 position_{};
    static inline bool down_ = false, held_ = false, up_ = false, touched_ = false;
    static inline std::unordered_set<std::string> keysDown_, keysHeld_;
    static inline std::string typed_;
};

}  // namespace Engine
