// Routines: C++20 coroutines that a component starts and owns, and that wait between steps.
//
//   Routine CheckFail(bool fail) {
//       co_await WaitForSeconds(moveSpeed);
//       ...
//   }
//   StartCoroutine(CheckFail(true));
//
// A started routine runs at once up to its first wait. The engine resumes it in the frame
// phase its wait names; it is stopped (its frame destroyed, nothing after the wait runs) when
// its component's object is deactivated or destroyed. A routine may `co_await` another
// Routine, which then runs as part of it and finishes before it goes on.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Vorn::Platform {

class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept {
            if (auto parent = finished.promise().parent)
                return parent;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Nothing in the game throws across a frame; an escaped exception is a bug.
        void unhandled_exception() const noexcept { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().parent = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    void Destroy() {
        if (handle_)
            std::exchange(handle_, {}).destroy();
    }
    Handle handle_;
};

// When a suspended routine goes on.
enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame };

// The awaitables. Each tells the scheduler what the running routine waits for.
struct RoutineWait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> resumePoint) const;
    void await_resume() const noexcept {}
};

inline RoutineWait WaitForSeconds(double seconds) {
    return {WaitKind::ScaledSeconds, seconds};
}
inline RoutineWait WaitForSecondsRealtime(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
inline RoutineWait WaitForEndOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}
inline RoutineWait NextFrame() {
    return {WaitKind::NextFrame, 0};
}

}  // namespace Vorn::Platform
