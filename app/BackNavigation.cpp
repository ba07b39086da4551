/*
 * Finds the first step in list order that applies and runs its action, on a key press or a direct
 * call to Back.
 */
#include "app/BackNavigation.h"

#include "platform/input/Input.h"

namespace Vorn::App {

const BackNavigation::Step* BackNavigation::Current() const {
    for (const Step& step : steps) {
        if (step.applies && step.applies())
            return &step;
    }
    return nullptr;
}

bool BackNavigation::Back() {
    const Step* step = Current();
    if (!step)
        return false;
    // A copy: the action may change the list.
    const std::function<void()> act = step->act;
    if (act)
        act();
    return true;
}

void BackNavigation::LateUpdate() {
    Platform::Input& input = Platform::Input::current();
    // The key is taken last, so a press that no step wants stays available.
    if (input.backKeyDown() && Current() && input.TakeBackKey())
        Back();
}

}  // namespace Vorn::App
