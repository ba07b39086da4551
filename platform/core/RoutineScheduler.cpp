/*
 * Drives coroutines and delayed calls from two frame phases, comparing each entry's due time with
 * the shared clock. Starting a routine runs it at once; when it awaits, Suspend records on the
 * running entry where and when to go on, and a later phase resumes it from there. Stopping or
 * cancelling only marks an entry, and Compact drops marked ones at the end of a phase, so code
 * called from a routine may start, stop or cancel others safely during the walk.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace Vorn::Platform {

struct RoutineScheduler::Entry {
    // Compared by address only, never dereferenced; ownerLife answers whether the component still
    // exists.
    const Component* owner = nullptr;
    std::weak_ptr<const Object> ownerLife;
    const Time* time = nullptr;
    // The outermost routine, which owns the coroutine frame. With nested awaits, resumePoint is
    // the innermost suspended one instead, so resuming goes there while completion is judged here.
    Routine routine;
    std::coroutine_handle<> resumePoint;
    WaitKind kind = WaitKind::NextFrame;
    double due = 0;
    // Frame in which the current wait began; the after-update phase skips the entry until a later
    // frame.
    int64_t frameSet = 0;
    bool running = false;
    bool finished = false;
};

struct RoutineScheduler::Delayed {
    const Component* owner = nullptr;
    std::weak_ptr<const Object> ownerLife;
    CallKey key;
    std::function<void()> call;
    double due = 0;
    double repeat = 0;
    int64_t frameSet = 0;
    bool cancelled = false;
};

namespace {
// The entry whose routine is executing right now, so that its awaitables can say what it
// waits for. Set only for the span of one resume.
RoutineScheduler::Entry* running = nullptr;

// An object can be marked destroyed while something still holds it, so an unexpired pointer alone
// is not enough.
bool OwnerAlive(const std::weak_ptr<const Object>& life) {
    auto owner = life.lock();
    return owner && !owner->destroyed();
}
}  // namespace

void RoutineWait::await_suspend(std::coroutine_handle<> resumePoint) const {
    RoutineScheduler::Suspend(kind, seconds, resumePoint);
}

bool RoutineScheduler::Handle::running() const {
    auto entry = entry_.lock();
    return entry && !entry->finished;
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() = default;

void RoutineScheduler::Suspend(WaitKind kind, double seconds, std::coroutine_handle<> point) {
    if (!running)
        return;  // awaited outside a started routine: it simply stays suspended
    Entry& e = *running;
    e.resumePoint = point;
    e.kind = kind;
    e.frameSet = e.time->frameCount;
    // Only real-time waits use the unscaled clock. A scaled wait of 0.5 begun at time 10 is due at
    // 10.5, however long that takes in real seconds.
    const double now = kind == WaitKind::RealSeconds ? e.time->unscaledTime : e.time->time;
    e.due = now + seconds;
}

RoutineScheduler::Handle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid())
        return {};
    auto entry = std::make_shared<Entry>();
    entry->owner = &owner;
    entry->ownerLife = static_cast<const Object&>(owner).weak_from_this();
    entry->time = &time_;
    // Must be read before the move below, which empties the routine's handle.
    entry->resumePoint = routine.handle_;
    entry->routine = std::move(routine);
    // Listed before its first step, so a StopAll made from within that step finds it.
    entries_.push_back(entry);
    Resume(entry);
    return Handle(entry);
}

void RoutineScheduler::Resume(const std::shared_ptr<Entry>& entry) {
    if (entry->finished)
        return;
    // A routine may start another during its step, which nests this call. Restoring the outer
    // entry lets the outer routine's next wait be recorded on itself.
    Entry* previous = running;
    running = entry.get();
    entry->running = true;
    entry->resumePoint.resume();
    entry->running = false;
    running = previous;
    if (entry->routine.done())
        entry->finished = true;
    // A routine may have stopped itself; its frame can only go once it is off the stack.
    if (entry->finished)
        entry->routine = Routine();
}

void RoutineScheduler::Stop(const Handle& handle) {
    auto entry = handle.entry_.lock();
    if (!entry || entry->finished)
        return;
    // A routine that is executing keeps its frame here; Resume releases it once control returns.
    entry->finished = true;
    if (!entry->running)
        entry->routine = Routine();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& entry : entries_) {
        if (entry->owner == &owner && !entry->finished) {
            entry->finished = true;
            if (!entry->running)
                entry->routine = Routine();
        }
    }
}

int RoutineScheduler::RunningCount(const Component& owner) const {
    // Finished entries can remain listed until the next Compact, so they are filtered out.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->owner == &owner && !e->finished;
    }));
}

void RoutineScheduler::Invoke(Component& owner, CallKey key, std::function<void()> call,
                              double delay, double repeat) {
    auto d = std::make_shared<Delayed>();
    d->owner = &owner;
    d->ownerLife = static_cast<const Object&>(owner).weak_from_this();
    d->key = key;
    d->call = std::move(call);
    d->due = time_.time + delay;
    d->repeat = repeat;
    d->frameSet = time_.frameCount;
    delayed_.push_back(std::move(d));
}

void RoutineScheduler::CancelInvoke(const Component& owner, const CallKey& key) {
    for (auto& d : delayed_) {
        if (d->owner == &owner && key.Matches(d->key))
            d->cancelled = true;
    }
}

bool RoutineScheduler::IsInvoking(const Component& owner, const CallKey& key) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const auto& d) {
        return !d->cancelled && d->owner == &owner && key.Matches(d->key);
    });
}

// Next-frame and end-of-frame waits both ask for a frame at once; the timed ones lower the minimum
// of their own clock.
RoutineScheduler::Due RoutineScheduler::NextDue() const {
    constexpr double never = std::numeric_limits<double>::infinity();
    Due due{false, never, never};
    for (const auto& e : entries_) {
        if (e->finished)
            continue;
        switch (e->kind) {
            case WaitKind::ScaledSeconds:
                due.time = std::min(due.time, e->due);
                break;
            case WaitKind::RealSeconds:
                due.unscaledTime = std::min(due.unscaledTime, e->due);
                break;
            default:
                due.nextFrame = true;
                break;
        }
    }
    for (const auto& d : delayed_) {
        if (!d->cancelled)
            due.time = std::min(due.time, d->due);
    }
    return due;
}

void RoutineScheduler::ResumeAfterUpdate() {
    // Resumed routines may start others and grow entries_, which would invalidate iterators; the
    // copy also keeps each entry alive through its step.
    const auto entries = entries_;
    for (const auto& e : entries) {
        if (e->finished || e->kind == WaitKind::EndOfFrame)
            continue;
        if (e->frameSet >= time_.frameCount)
            continue;  // waits begun this frame go on later
        if (!OwnerAlive(e->ownerLife)) {
            e->finished = true;
            e->routine = Routine();
            continue;
        }
        const bool ready = e->kind == WaitKind::NextFrame ||
                           (e->kind == WaitKind::ScaledSeconds && time_.time >= e->due) ||
                           (e->kind == WaitKind::RealSeconds && time_.unscaledTime >= e->due);
        if (ready)
            Resume(e);
    }
    const auto delayed = delayed_;
    for (const auto& d : delayed) {
        // The cancelled flag is read as each call's turn comes, so a call cancelled by an earlier
        // one in this pass does not run.
        if (d->cancelled || d->frameSet >= time_.frameCount || time_.time < d->due)
            continue;
        if (!OwnerAlive(d->ownerLife)) {
            d->cancelled = true;
            continue;
        }
        if (d->repeat > 0) {
            // Steps from the due time, not from now, so lateness does not accumulate. At most one
            // call runs per pass: due at 1.0, repeating every 0.5 and reached at 2.2, it moves to
            // 1.5 and runs again next frame.
            d->due += d->repeat;
        } else {
            // Marked before the call, so inside it IsInvoking no longer counts this one and a new
            // Invoke with the same key stands on its own.
            d->cancelled = true;
        }
        d->call();
    }
    Compact();
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    const auto entries = entries_;
    // There is no frame check here: a wait begun during this frame's update ends in the same
    // frame. A routine that waits for the end of frame again is visited once per pass, so it goes
    // on in the next.
    for (const auto& e : entries) {
        if (e->finished || e->kind != WaitKind::EndOfFrame)
            continue;
        if (!OwnerAlive(e->ownerLife)) {
            e->finished = true;
            e->routine = Routine();
            continue;
        }
        Resume(e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // An entry still on the stack is kept until Resume has finished with it.
    std::erase_if(entries_, [](const auto& e) { return e->finished && !e->running; });
    std::erase_if(delayed_, [](const auto& d) { return d->cancelled; });
}

}  // namespace Vorn::Platform
