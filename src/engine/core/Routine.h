#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// A frame-stepped routine: a coroutine that waits with `co_await WaitSeconds{s}` or `co_await NextFrame{}`.
// Started by Component::startRoutine, which runs it at once up to its first wait; the engine resumes it
// in the routine stage of a frame once its wait is over.
class Routine {
public:
    struct promise_type {
        double resumeAt = 0;            // game time at which a seconds wait ends
        int64_t resumeAfterFrame = -1;  // a frame wait ends in the first frame after this one
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    promise_type& promise() const { return handle_.promise(); }
    void resume() const { handle_.resume(); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Game time now, and the current frame number; defined by the engine.
double routineClockNow();
int64_t routineFrameNow();

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().resumeAfterFrame = -1;
        h.promise().resumeAt = routineClockNow() + seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().resumeAfterFrame = routineFrameNow(); }
    void await_resume() const noexcept {}
};

using RoutineId = uint64_t;

}  // namespace engine
