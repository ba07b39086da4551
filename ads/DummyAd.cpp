#include "ads/DummyAd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace Vorn::Core::AdsSystem {

void DummyAd::Show(float t) {
    StopCoroutine(countdown_);
    // Activating the object runs OnEnable, which must not resume the previous showing.
    open_ = false;
    gameObject().SetActive(true);
    timer = std::isnan(t) ? 0.0f : t;
    ShowLabel(false);
    shownSeconds_.reset();
    open_ = true;
    StartCountdown();
}

void DummyAd::Close() {
    if (!open_ && !gameObject().activeSelf())
        return;
    const bool completed = timer <= 0;
    open_ = false;
    StopCoroutine(countdown_);
    ShowLabel(false);
    gameObject().SetActive(false);
    onClose.Invoke(completed);
}

void DummyAd::OnEnable() {
    if (open_)
        StartCountdown();
}

void DummyAd::StartCountdown() {
    if (timer > 0 && !countdown_.running())
        countdown_ = StartCoroutine(Countdown());
}

Platform::Routine DummyAd::Countdown() {
    ShowLabel(true);
    WriteLabel();
    while (timer > 0) {
        co_await Platform::NextFrame();
        timer -= Platform::Time::current().unscaledDeltaTime;
        WriteLabel();
    }
    ShowLabel(false);
}

void DummyAd::ShowLabel(bool shown) {
    Platform::Text* label = lblTimer.get();
    if (!label)
        return;
    // A label on the ad's own object (or above it) is hidden by itself: deactivating its
    // object would take the ad down and stop the countdown.
    for (const Platform::GameObject* object = &gameObject(); object; object = object->parent()) {
        if (object == &label->gameObject()) {
            label->enabled(shown);
            return;
        }
    }
    label->gameObject().SetActive(shown);
}

void DummyAd::WriteLabel() {
    Platform::Text* label = lblTimer.get();
    if (!label)
        return;
    // Truncated toward zero; the bound keeps a huge countdown inside the integer's range.
    const long long seconds = static_cast<long long>(std::min(double{timer}, 1e15));
    if (shownSeconds_ == seconds)
        return;
    shownSeconds_ = seconds;
    label->text(std::to_string(seconds));
}

}  // namespace Vorn::Core::AdsSystem
