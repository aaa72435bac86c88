/*
 * Turns presses and releases into one-frame edges plus a held state. BeginFrame clears the edges
 * but not what is held; Reset clears both.
 */
#include "engine/Input.h"

namespace Engine {

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    touched_ = false;
    keysDown_.clear();
    typed_.clear();
}

void Input::PointerPress(Vec2 position) {
    position_ = position;
    touched_ = true;
    if (!held_) down_ = true;
    held_ = true;
}

void Input::PointerRelease(Vec2 position) {
    position_ = position;
    touched_ = true;
    if (held_) up_ = true;
    held_ = false;
}

void Input::KeyPress(const std::string& key) {
    touched_ = true;
    // Tested before the insert below, so a repeated press of a held key gives no new down edge.
    if (!keysHeld_.count(key)) keysDown_.insert(key);
    keysHeld_.insert(key);
}

void Input::KeyRelease(const std::string& key) {
    touched_ = true;
    keysHeld_.erase(key);
}

void Input::Reset() {
    BeginFrame();
    held_ = false;
    keysHeld_.clear();
    position_ = {};
}

}  // namespace Engine
