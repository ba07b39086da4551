/*
 * Builds tweens and drives them from the engine's frame. The builders turn a target and a value
 * into two closures, one that reads the start and one that writes a share of the way, and pass
 * them to Add, which stores the state and returns a weak handle. Fetching the manager through
 * current() hooks Step into the engine; Step advances the clocks, runs the closures and drops what
 * is over. Cancelling just sets a flag, and the state leaves the list at the end of a Step.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenState.h"

namespace Vorn::Platform {

namespace {
// A step can fall short of the end by the rounding of summed frame times.
constexpr double endSlack = 1e-6;

// At k = 1 the end is returned as is, because the sum can round away from it: from 1e8 to 1 in
// floats it would give 0. k is not clamped, so curves that overshoot carry the value past its end.
float Lerp(float a, float b, float k) {
    return k == 1 ? b : a + (b - a) * k;
}
Vector3 Lerp(Vector3 a, Vector3 b, float k) {
    return k == 1 ? b : Vector3{Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k)};
}
Color Lerp(Color a, Color b, float k) {
    return k == 1
               ? b
               : Color{Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
}

// A tween of a value read through `get` when the tween begins and written through `set`.
template <class T>
std::pair<std::function<void()>, std::function<void(float)>> Property(std::function<T()> get,
                                                                      std::function<void(T)> set,
                                                                      T to) {
    // Both closures share this one start value, so what begin reads is what apply blends from. It
    // is preset to the end value: without a getter, apply writes the end value throughout.
    auto from = std::make_shared<T>(to);
    auto begin = [from, get = std::move(get)] {
        if (get)
            *from = get();
    };
    auto apply = [from, to, set = std::move(set)](float k) {
        if (set)
            set(Lerp(*from, to, k));
    };
    return {std::move(begin), std::move(apply)};
}
}  // namespace

TweenManager::TweenManager() : alive_(std::make_shared<int>(0)) {}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::current() {
    Context* context = Context::current();
    if (!context || !context->engine)
        return nullptr;
    auto& manager = context->Static<TweenManager>();
    // Repeated on every fetch: it returns at once while the hook lives and registers a new step if
    // the old one has been dropped.
    manager.HookIntoEngine();
    return &manager;
}

void TweenManager::HookIntoEngine() {
    if (!hook_.expired())
        return;
    Context* context = Context::current();
    if (!context || !context->engine)
        return;
    // The step's closure owns this token and the manager only watches it, so hook_ expires when
    // the closure is destroyed.
    auto hook = std::make_shared<int>(0);
    hook_ = hook;
    // The closure holds a bare this. alive_ goes away with the manager, so a step that outlives it
    // fails the lock and does nothing.
    std::weak_ptr<int> alive = alive_;
    context->engine->AddFrameStep([this, hook, alive](float deltaTime, float unscaledDeltaTime) {
        if (alive.lock())
            Step(deltaTime, unscaledDeltaTime);
    });
}

Tween TweenManager::Add(GameObject& target, float duration, std::function<void()> begin,
                        std::function<void(float)> apply) {
    auto state = std::make_shared<TweenState>();
    state->id = ++lastId_;
    state->bornFrame = Time::current().frameCount;
    state->target = Ref<GameObject>(target);
    // Negative, NaN and infinite durations become 0, which makes a one-way tween jump to its end
    // on the first step after its delay.
    state->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    state->begin = std::move(begin);
    state->apply = std::move(apply);
    tweens_.push_back(state);
    // Asks for a frame so that the new tween gets its first step.
    if (Engine* engine = Engine::current())
        engine->KeepAwake();
    return Tween(state);
}

Tween TweenManager::Move(GameObject& target, Vector3 to, float duration) {
    // The closures hold a Ref rather than the reference passed in, and test it at each use, since
    // the object may be destroyed while the tween waits or runs.
    Ref<GameObject> object(target);
    return Move(
        target, [object] { return object ? object->transform().position() : Vector3{}; },
        [object](Vector3 v) {
            if (object)
                object->transform().position(v);
        },
        to, duration);
}

Tween TweenManager::Move(GameObject& target, std::function<Vector3()> get,
                         std::function<void(Vector3)> set, Vector3 to, float duration) {
    auto [begin, apply] = Property<Vector3>(std::move(get), std::move(set), to);
    return Add(target, duration, std::move(begin), std::move(apply));
}

Tween TweenManager::MoveLocal(GameObject& target, Vector3 to, float duration) {
    Ref<GameObject> object(target);
    return Move(
        target, [object] { return object ? object->transform().localPosition() : Vector3{}; },
        [object](Vector3 v) {
            if (object)
                object->transform().localPosition(v);
        },
        to, duration);
}

Tween TweenManager::MoveLocalX(GameObject& target, float to, float duration) {
    Ref<GameObject> object(target);
    return Fade(
        target, [object] { return object ? object->transform().localPosition().x : 0.0f; },
        [object](float x) {
            if (!object)
                return;
            // The position is read afresh on each write and only x replaced, so a MoveLocalY tween
            // or other code can move the remaining axes meanwhile.
            Vector3 p = object->transform().localPosition();
            p.x = x;
            object->transform().localPosition(p);
        },
        to, duration);
}

Tween TweenManager::MoveLocalY(GameObject& target, float to, float duration) {
    Ref<GameObject> object(target);
    return Fade(
        target, [object] { return object ? object->transform().localPosition().y : 0.0f; },
        [object](float y) {
            if (!object)
                return;
            Vector3 p = object->transform().localPosition();
            p.y = y;
            object->transform().localPosition(p);
        },
        to, duration);
}

Tween TweenManager::Scale(GameObject& target, Vector3 to, float duration) {
    Ref<GameObject> object(target);
    return Move(
        target,
        [object] {
            return object ? object->transform().localScale() : Vector3{1, 1, 1};
        },
        [object](Vector3 v) {
            if (object)
                object->transform().localScale(v);
        },
        to, duration);
}

Tween TweenManager::Tint(GameObject& target, std::function<Color()> get,
                         std::function<void(Color)> set, Color to, float duration) {
    auto [begin, apply] = Property<Color>(std::move(get), std::move(set), to);
    return Add(target, duration, std::move(begin), std::move(apply));
}

Tween TweenManager::Tint(GameObject& target, Color from, Color to, float duration,
                         std::function<void(Color)> onUpdate) {
    // A getter that returns the fixed start lets this reuse the general form; the object's present
    // colour plays no part.
    return Tint(
        target, [from] { return from; }, std::move(onUpdate), to, duration);
}

Tween TweenManager::Fade(GameObject& target, std::function<float()> get,
                         std::function<void(float)> set, float to, float duration) {
    auto [begin, apply] = Property<float>(std::move(get), std::move(set), to);
    return Add(target, duration, std::move(begin), std::move(apply));
}

Tween TweenManager::Value(GameObject& target, float from, float to, float duration,
                          std::function<void(float)> onUpdate) {
    return Fade(
        target, [from] { return from; }, std::move(onUpdate), to, duration);
}

void TweenManager::Cancel(GameObject& target) {
    for (auto& tween : tweens_) {
        // Flagging is enough during a Step as well: its loop skips tweens that are over, and no
        // completion is called.
        if (tween->target.get() == &target)
            tween->over = true;
    }
}

bool TweenManager::IsTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& tween) {
        return !tween->over && tween->target.get() == &target;
    });
}

int TweenManager::count() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) {
        // Leaves out tweens whose object is gone even before a Step has removed them.
        return !tween->over && tween->target;
    }));
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
    // Frame 0 is before the engine's first frame (or no engine at all).
    const int64_t frame = Time::current().frameCount;
    // Completions may add tweens (which wait for the next step) or cancel any tween.
    const auto snapshot = tweens_;
    // Looping over the copy keeps the iteration valid when a callback adds to tweens_, and its
    // shared pointers keep each state alive until the loop ends.
    for (const auto& tween : snapshot) {
        if (tween->over)
            continue;
        // Made during this frame (in an Update or a routine): its time starts now, so this
        // frame's time is not its own.
        if (frame > 0 && tween->bornFrame == frame)
            continue;
        if (!tween->target) {
            tween->over = true;
            continue;
        }
        // A negative frame time counts as 0, so the clock can't run backwards.
        tween->elapsed += std::max(0.0f, tween->unscaledTime ? unscaledDeltaTime : deltaTime);
        if (tween->elapsed < tween->delay)
            continue;
        // The start is read once, after the delay, so changes made to the object while it waited
        // are respected. It must come before the first apply, which blends from it.
        if (!tween->begun) {
            tween->begun = true;
            if (tween->begin)
                tween->begin();
        }
        const double run = tween->elapsed - tween->delay;
        const double duration = tween->duration;

        if (tween->pingPong) {
            float share = 1;
            if (duration > 0) {
                // Even legs run forward and odd ones back: with a duration of 0.5, a run of 0.6 is
                // leg 1 at progress 0.2, so the share is 0.8. A duration of 0 skips this and holds
                // the end value.
                const double legs = std::floor(run / duration);
                const auto progress = static_cast<float>((run - legs * duration) / duration);
                share = std::fmod(legs, 2.0) == 0 ? progress : 1 - progress;
            }
            if (tween->apply)
                tween->apply(Evaluate(tween->ease, share));
            continue;
        }

        // A duration of 0 always ends here, so the division below never sees it. The final write
        // passes exactly 1, bypassing the curve, so the value lands on its end.
        const bool ends = run + endSlack >= duration;
        const float share = ends ? 1.0f : static_cast<float>(run / duration);
        if (tween->apply)
            tween->apply(ends ? 1.0f : Evaluate(tween->ease, share));
        if (!ends)
            continue;
        // Writing the value may have destroyed the object or cancelled this very tween.
        if (tween->over || !tween->target) {
            tween->over = true;
            continue;
        }
        // Set before the callback, so the handle already reads as not running inside it. Moving
        // the callback out releases what it captured once it returns.
        tween->over = true;
        if (auto onComplete = std::move(tween->onComplete))
            onComplete();
    }
    // Tweens added by callbacks are not over, so they stay for the next step.
    std::erase_if(tweens_, [](const auto& tween) { return tween->over; });
    // A tween running (or waiting out its delay) needs the next frame.
    if (!tweens_.empty())
        if (Engine* engine = Engine::current())
            engine->KeepAwake();
}

}  // namespace Vorn::Platform
