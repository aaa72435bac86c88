#pragma once
// Code subscriptions to a notification of one component (a click, the end of a
// tween). Content binds operations through `Binding`; code adds plain functions here.
//
// A copy of the owner (a template instance) starts with no listeners: what code
// subscribed belongs to the original object.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class Listeners {
  public:
    using Function = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) {}
    Listeners& operator=(const Listeners&) { return *this; }

    // Adds `function`; the returned id removes it again. Valid until Remove or the owner's end.
    int Add(Function function) {
        entries_.push_back({++lastId_, std::move(function)});
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    bool Empty() const { return entries_.empty(); }

    // Calls every listener in the order they were added. A listener added or
    // removed during the call takes effect from the next call.
    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            if (std::any_of(entries_.begin(), entries_.end(),
                            [&](const Entry& x) { return x.id == e.id; }))
                e.function(args...);
    }

  private:
    struct Entry {
        int id;
        Function function;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace Engine
