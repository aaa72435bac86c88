#pragma once
// Run-time state of a component that a copy does not take over.

namespace Engine {

// A member that a copy of its owner starts afresh (run-time state such as a
// playing tween or a pressed button is not part of what a template authors).
template <class T>
struct Fresh {
    T value{};
    Fresh() = default;
    Fresh(const Fresh&) {}
    Fresh& operator=(const Fresh&) { return *this; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};

}  // namespace Engine
