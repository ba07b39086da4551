// A handle to one running tween, to set it up after making it and to ask about it later.
//
//   tweens.MoveLocalY(finger, 50, 0.5f).SetEase(Ease::easeInCubic).SetLoopPingPong();
//
// The handle does not keep the tween alive: once the tween has finished, been cancelled or
// lost its object, the handle reads as not running and its setters do nothing.
#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace Vorn::Platform {

struct TweenState;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // Seconds to wait before the tween begins; it reads its start value only then.
    Tween& SetDelay(float seconds);
    // Runs to the end value and back again without end; such a tween never completes.
    Tween& SetLoopPingPong(bool on = true);
    // Called once, on the frame the tween reaches its end; never for a cancelled tween or
    // one whose object was destroyed.
    Tween& SetOnComplete(std::function<void()> onComplete);
    // Counts real time instead of the game's scaled time (which an ad slows down).
    Tween& SetUnscaledTime(bool on = true);

    bool running() const;
    // 0 for a handle that never referred to a tween.
    int id() const;
    void Cancel();

private:
    std::shared_ptr<TweenState> Live() const;
    std::weak_ptr<TweenState> state_;
};

}  // namespace Vorn::Platform
