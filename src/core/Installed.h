#pragma once
// Installed<I>: the one implementation of interface I that a part higher up has plugged
// in, for the parts below it that must reach it (the dialog runner, the task panel).
// None until one is installed; Uninstall removes only the one it is given, so a second
// instance going away never unplugs the first.

namespace System {

template <class Interface>
class Installed {
  public:
    static Interface* Get() { return current_; }
    static void Install(Interface* implementation) { current_ = implementation; }
    static void Uninstall(Interface* implementation) {
        if (current_ == implementation) current_ = nullptr;
    }

  private:
    static inline Interface* current_ = nullptr;
};

}  // namespace System
