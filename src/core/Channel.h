#pragma once
// One broadcast channel of the game's bus: an ordered list of handlers of one
// signature, all run by `Raise`, synchronously, in subscription order.
//
// A handler is a pair (object, operation): `ch.Subscribe(this, &DialogSet::UpdateAll)`.
// Two handlers are equal when the object and the member function are the same.
//
//   Subscribe      appends; the same pair may be appended again and then runs once
//                  per occurrence
//   Unsubscribe    removes the LAST equal occurrence; without one nothing changes
//   Raise          runs the list as it was when the raise began: a handler added
//                  during the raise runs from the next raise on, one removed during
//                  it still runs in this one; inner raises finish before the outer
//                  handler goes on
//
// Lifetime contract: a component unsubscribes in its deactivation hook (OnDisable;
// the engine calls it before destroying an active component, and the scene's
// destructor tears down every object the same way). As a safety net the channel
// also watches the lifetime of component handlers and skips one whose component
// is gone, so a forgotten unsubscription can never call into freed memory.
// Handlers on plain (non-component) objects must be unsubscribed by their owner
// before the object dies.
//
// The handler list is copy-on-write behind a shared_ptr: a raise only takes a
// reference to the current list (no allocation), and a change made while a raise
// holds that list builds a fresh one, leaving the raise's own copy untouched.
//
// Sections: lifetime token - channel - handler kinds.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace System {

namespace Detail {

// ---- Lifetime token --------------------------------------------------------------

// Watches a component's life; empty for handlers on plain objects.
class LifeToken : public Engine::ComponentRefBase {
  public:
    void Watch(Engine::Component* component) { SetComponent(component); }
    // True when the handler's object is a component that has been destroyed.
    bool Dead() const { return life_ && !life_->target; }
    // Identity of the watched life, so a new component at a dead one's address differs.
    const void* Identity() const { return life_.get(); }
};

struct ProbeClass;
// Every member function pointer of this ABI fits here (two words on Itanium).
inline constexpr std::size_t kOperationBytes = sizeof(void(ProbeClass::*)());

}  // namespace Detail

// ---- Channel ------------------------------------------------------------------------

template <class... Args>
class Channel {
  public:
    constexpr Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Appends (object, method). `method` may take its parameters by value or const reference.
    template <class C, class O, class... P>
    requires std::is_base_of_v<C, O> &&(sizeof...(P) == sizeof...(Args)) &&
        (std::is_convertible_v<const Args&, P> && ...) void Subscribe(O* object,
                                                                      void (C::*method)(P...)) {
        Add(MakeMember<C, O>(object, method));
    }

    // Removes the last occurrence of (object, method); nothing when it was never subscribed.
    template <class C, class O, class... P>
    requires std::is_base_of_v<C, O> &&(sizeof...(P) == sizeof...(Args)) &&
        (std::is_convertible_v<const Args&, P> && ...) void Unsubscribe(O* object,
                                                                        void (C::*method)(P...)) {
        Remove(MakeMember<C, O>(object, method));
    }

    // Appends a free function; equal when it is the same function.
    void Subscribe(void (*function)(Args...)) { Add(MakeFree(function)); }
    void Unsubscribe(void (*function)(Args...)) { Remove(MakeFree(function)); }

    // Appends any callable under an owner key (tools and tests); the owner is the
    // whole identity, so UnsubscribeCallable(owner) removes its last callable.
    template <class O>
    void SubscribeCallable(O* owner, std::function<void(Args...)> callable) {
        Add(MakeCallable(owner, std::move(callable)));
    }
    template <class O>
    void UnsubscribeCallable(O* owner) {
        Remove(MakeCallable(owner, nullptr));
    }

    // Runs every handler subscribed when the raise begins, in subscription order.
    void Raise(const Args&... args) const {
        if (!list_) return;
        std::shared_ptr<const List> taken = list_;  // keeps this raise's list alive
        for (const Handler& h : *taken) {
            if (h.life.Dead()) continue;
            h.ops->invoke(h, args...);
        }
    }

    // Number of handler occurrences in the list (destroyed components' included until pruned).
    std::size_t Count() const { return list_ ? list_->size() : 0; }
    // Drops every handler. Raises already running keep their list.
    void Clear() { list_.reset(); }

  private:
    struct Handler;
    struct Ops {
        void (*invoke)(const Handler& h, const Args&... args);
        // Same operation, given the same `ops` and object.
        bool (*sameOperation)(const Handler& a, const Handler& b);
    };
    struct Handler {
        const Ops* ops = nullptr;
        void* object = nullptr;
        alignas(void*) unsigned char operation[Detail::kOperationBytes] = {};
        Detail::LifeToken life;
        std::shared_ptr<std::function<void(Args...)>> callable;  // callable handlers only
    };
    using List = std::vector<Handler>;

    static bool Equal(const Handler& a, const Handler& b) {
        return a.ops == b.ops && a.object == b.object && a.life.Identity() == b.life.Identity() &&
               a.ops->sameOperation(a, b);
    }

    // The list to change in place: a fresh copy while a raise still holds the current one.
    List& Writable() {
        if (!list_)
            list_ = std::make_shared<List>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<List>(*list_);
        return *list_;
    }

    void Add(Handler h) {
        List& list = Writable();
        // Entries of destroyed components can never run nor equal a live handler.
        std::erase_if(list, [](const Handler& e) { return e.life.Dead(); });
        list.push_back(std::move(h));
    }

    void Remove(const Handler& probe) {
        if (!list_) return;
        for (std::size_t i = list_->size(); i-- > 0;) {
            if (!Equal((*list_)[i], probe)) continue;
            List& list = Writable();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    // ---- Handler kinds ------------------------------------------------------------------

    template <class O>
    static void WatchIfComponent(Handler& h, O* object) {
        if constexpr (std::is_base_of_v<Engine::Component, O>)
            if (object) h.life.Watch(object);
    }

    template <class M>
    static M OperationOf(const Handler& h) {
        M m;
        std::memcpy(&m, h.operation, sizeof(M));
        return m;
    }

    template <class M>
    static bool SameOperation(const Handler& a, const Handler& b) {
        return OperationOf<M>(a) == OperationOf<M>(b);
    }

    template <class C, class M>
    static void InvokeMember(const Handler& h, const Args&... args) {
        (static_cast<C*>(h.object)->*OperationOf<M>(h))(args...);
    }

    template <class C, class M>
    static constexpr Ops kMemberOps{&InvokeMember<C, M>, &SameOperation<M>};

    template <class C, class O, class M>
    static Handler MakeMember(O* object, M method) {
        static_assert(sizeof(M) <= Detail::kOperationBytes, "member function pointer too large");
        Handler h;
        h.ops = &kMemberOps<C, M>;
        h.object = static_cast<C*>(object);
        std::memcpy(h.operation, &method, sizeof(M));
        WatchIfComponent(h, object);
        return h;
    }

    using FreeFunction = void (*)(Args...);
    static void InvokeFree(const Handler& h, const Args&... args) {
        OperationOf<FreeFunction>(h)(args...);
    }
    static constexpr Ops kFreeOps{&InvokeFree, &SameOperation<FreeFunction>};

    static Handler MakeFree(FreeFunction function) {
        Handler h;
        h.ops = &kFreeOps;
        std::memcpy(h.operation, &function, sizeof(FreeFunction));
        return h;
    }

    static void InvokeCallable(const Handler& h, const Args&... args) { (*h.callable)(args...); }
    static bool SameOwner(const Handler&, const Handler&) { return true; }
    static constexpr Ops kCallableOps{&InvokeCallable, &SameOwner};

    template <class O>
    static Handler MakeCallable(O* owner, std::function<void(Args...)> callable) {
        Handler h;
        h.ops = &kCallableOps;
        h.object = static_cast<void*>(owner);
        if (callable)
            h.callable = std::make_shared<std::function<void(Args...)>>(std::move(callable));
        WatchIfComponent(h, owner);
        return h;
    }

    std::shared_ptr<List> list_;
};

}  // namespace System
