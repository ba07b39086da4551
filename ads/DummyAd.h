// A placeholder full-screen ad: shown in place of a real ad, with a countdown the player
// waits out before the ad counts as watched. Closing it reports whether the countdown had
// run out; a scene may bind `onClose` to the ads controller's DummyAdClosed.
//
// The countdown runs on real (unscaled) time. While a full-screen ad is up the controller
// slows the game's clock to a thousandth, and a pause menu may stop it; on game time a
// five-second placeholder would then take well over an hour.
//
// The ad is open from Show until Close. Hiding its object in between (a parent container
// hidden and shown again) pauses the countdown instead of losing it. Close on an ad that is
// not open reports nothing, so one showing is reported once however often Close is called.
// The ad is taken down before `onClose` is raised, so a handler that shows it again keeps it
// on screen.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace Vorn::Platform {
class Text;
}

namespace Vorn::Core::AdsSystem {

class DummyAd : public Platform::Component {
public:
    // Seconds left on the countdown.
    float timer = 0;
    Platform::Ref<Platform::Text> lblTimer;
    // True when the countdown had run out.
    Platform::Event<bool> onClose;

    // Puts the ad up with a countdown of `t` seconds; none when t is 0 or less.
    void Show(float t);
    void Close();

    bool open() const { return open_; }

protected:
    void OnEnable() override;

private:
    void StartCountdown();
    Platform::Routine Countdown();
    void ShowLabel(bool shown);
    // Writes the whole seconds left, only when they changed.
    void WriteLabel();

    bool open_ = false;
    Platform::RoutineScheduler::Handle countdown_;
    std::optional<long long> shownSeconds_;
};

}  // namespace Vorn::Core::AdsSystem
