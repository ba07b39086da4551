// Keeps the started routines and delayed calls of a scene and resumes them in their frame
// phase. Owned by the engine; components reach it through their own StartCoroutine, Invoke
// and Stop operations.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace Vorn::Platform {

class Component;
struct Time;

// Names a delayed call by the member function it calls; the empty key names none (and, in
// CancelInvoke and IsInvoking, matches every call of the owner).
struct CallKey {
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool named = false;

    template <class M>
    static CallKey Of(M member) {
        static_assert(sizeof(M) <= sizeof(bytes));
        CallKey key;
        std::memcpy(key.bytes.data(), &member, sizeof(M));
        key.named = true;
        return key;
    }
    bool Matches(const CallKey& other) const { return !named || bytes == other.bytes; }
};

class RoutineScheduler {
public:
    struct Entry;

    // Refers to one started routine, to stop it; not running once it finished or was stopped.
    class Handle {
    public:
        Handle() = default;
        bool running() const;

    private:
        friend class RoutineScheduler;
        explicit Handle(std::weak_ptr<Entry> entry) : entry_(std::move(entry)) {}
        std::weak_ptr<Entry> entry_;
    };

    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    Handle Start(Component& owner, Routine routine);
    void Stop(const Handle& handle);
    void StopAll(const Component& owner);
    int RunningCount(const Component& owner) const;

    // Calls `call` after `delay` seconds of scaled time, then every `repeat` seconds when
    // `repeat` > 0. Dropped when the owner is destroyed.
    void Invoke(Component& owner, CallKey key, std::function<void()> call, double delay,
                double repeat = 0);
    void CancelInvoke(const Component& owner, const CallKey& key);
    bool IsInvoking(const Component& owner, const CallKey& key) const;

    // What the waiting routines and delayed calls need next: a frame at once, or the
    // earliest scaled and unscaled times they come due (infinity for none).
    struct Due {
        bool nextFrame = false;
        double time;
        double unscaledTime;
    };
    Due NextDue() const;

    // Frame phases: after Update (next-frame and timed waits, delayed calls) and at the end
    // of the frame.
    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();

    // Called by an awaitable while its routine suspends.
    static void Suspend(WaitKind kind, double seconds, std::coroutine_handle<> resumePoint);

private:
    struct Delayed;
    void Resume(const std::shared_ptr<Entry>& entry);
    void Compact();

    const Time& time_;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::shared_ptr<Delayed>> delayed_;
};

}  // namespace Vorn::Platform
