#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the scene.
//
//     Engine::Routine Blink(SpriteDisplay* s) {
//         for (int i = 0; i < 3; ++i) {
//             s->drawn = !s->drawn;
//             co_await Engine::WaitSeconds{0.2f};
//         }
//     }
//     component->StartRoutine("blink", Blink(sprite));
//
// Awaitables: `NextFrame{}`, `WaitSeconds{s}`, `WaitUntil{predicate}`, and another
// `Routine`, which runs to its end in place of the caller.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Gives the coroutine frame to the caller, who must destroy it.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

    // `co_await child` inside a routine: the child runs to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first frame at which `seconds` of scene time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first later frame at which `predicate` holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace Engine
