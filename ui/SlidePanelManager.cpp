/*
 * Brings one panel of a horizontal row into view by changing the left padding of the row's layout
 * group. Requests go through Set, which updates the backdrop and camera colour and then calls
 * Move; Move raises the start events, shifts the padding at once or by a tween, raises the finish
 * events and reports the end. While inMove is set, further requests are dropped. previousPanel
 * catches up with currentPanel only when a move ends, so until then the pair describes the change
 * in progress.
 */
#include "ui/SlidePanelManager.h"

#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tiles/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CanvasPanelScaler.h"
#include "ui/SlidePanel.h"

using Vorn::Platform::Camera;
using Vorn::Platform::Color;
using Vorn::Platform::Image;
using Vorn::Platform::LayoutGroup;
using Vorn::Platform::Log;
using Vorn::Platform::Ref;
using Vorn::Platform::TweenManager;

namespace Vorn::Core::UIControls {

namespace {
// Toward zero, as a padding is stored; a value beyond int (or NaN) is kept inside it.
int TruncToInt(float value) {
    // NaN is the one value that differs from itself. It is caught first because it would fail both
    // range tests below and reach a cast that is undefined for it.
    if (!(value == value))
        return 0;
    constexpr float highest = 2147483520.0f;  // the largest float below 2^31
    if (value >= highest)
        return std::numeric_limits<int>::max();
    if (value <= -highest)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The weights add up to 1, so white gives 1 and black 0, and colours of different hue but equal
// brightness count as no distance apart.
float Grey(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

const char* Flag(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void SlidePanelManager::Start() {
    Set(startPanel.get(), false);
    if (canvasPanelScaler)
        canvasPanelScaler->onChangeSize.Add(this, &SlidePanelManager::SetCurrentFast);
}

void SlidePanelManager::OnDestroy() {
    if (canvasPanelScaler)
        canvasPanelScaler->onChangeSize.Remove(this, &SlidePanelManager::SetCurrentFast);
}

// Same as Previous: the direction is worked out from where the panels lie, not from which of the
// two was called.
void SlidePanelManager::Next(SlidePanel* slidePanel) {
    Set(slidePanel, useAnimation);
}

void SlidePanelManager::Previous(SlidePanel* slidePanel) {
    Set(slidePanel, useAnimation);
}

// A new size changes the panel width and so the row position. With the current panel already in
// view, Set takes its short path and only realigns the padding, with no events.
void SlidePanelManager::SetCurrentFast() {
    Set(currentPanel.get(), false);
}

void SlidePanelManager::Set(SlidePanel* slidePanel, bool withAnimation) {
    // Dropped, not queued. This also covers event handlers that ask for another panel from inside
    // a move, since inMove is cleared only after the finish events.
    if (inMove || !slidePanel)
        return;
    currentPanel = slidePanel;
    if (slidePanel == previousPanel.get()) {
        Move(false, false, nullptr);
        inMove = false;
        return;
    }
    const Color to = slidePanel->backColor;
    // The first panel has no predecessor, so its own colour stands in for the old one and the fade
    // time comes out as 0.
    if (changeBackColor)
        ApplyBackColor(previousPanel ? previousPanel->backColor : to, to);
    if (changeBackSprite)
        ApplyBackSprite(slidePanel->backSprite);
    if (changeBackCamera) {
        if (Camera* camera = backCamera ? backCamera.get() : Camera::main())
            camera->backgroundColor = to;
    }
    // Must be set before Move: without animation the callback below runs inside that call, and
    // setting the flag afterwards would leave it on and block every later request.
    inMove = true;
    Ref<SlidePanelManager> self(this);
    Move(withAnimation, true, [self] {
        if (!self)
            return;
        self->inMove = false;
        self->previousPanel = self->currentPanel;
    });
}

void SlidePanelManager::Move(bool withAnimation, bool withEvents,
                             std::function<void()> onMoveEnded) {
    // A slide still running is finished here, at once, so that its change ends and its
    // panels hear of the end before this move begins.
    if (slide_.running()) {
        slide_.Cancel();
        FinishSlide();
    }

    SlidePanel* current = currentPanel.get();
    if (!current) {
        // Nothing to bring into view; the change still ends.
        if (onMoveEnded)
            onMoveEnded();
        return;
    }
    SlidePanel* previous = previousPanel.get();
    const bool isRight = IsRight(previous, current);
    const bool isLeft = IsLeft(previous, current);
    // Starts from the padding as it is now, not from the previous panel's computed place.
    const float from = layoutGroup ? static_cast<float>(layoutGroup->padding.left) : 0.0f;
    const float to = RowPosition(current->id);
    const float time = GetTimeChange(from, to);

    if (withEvents)
        PanelsEvents(previous, current, isLeft, isRight, true);

    TweenManager* tweens = TweenManager::current();
    if (withAnimation && tweens) {
        Ref<SlidePanelManager> self(this);
        // Stored before the tween is created, so its completion finds the closing steps in place.
        // They are kept in a member so that a later Move can also run them early.
        finishSlide_ = [this, withEvents, isLeft, isRight, ended = std::move(onMoveEnded)] {
            // The panels are read again: they may have changed during the slide.
            if (withEvents)
                PanelsEvents(previousPanel.get(), currentPanel.get(), isLeft, isRight, false);
            if (ended)
                ended();
        };
        slide_ = tweens
                     ->Value(gameObject(), from, to, time,
                             [self](float value) {
                                 if (self)
                                     self->ChangePadding(TruncToInt(value));
                             })
                     .SetEase(tweenType)
                     .SetOnComplete([self] {
                         if (self)
                             self->FinishSlide();
                     });
        return;
    }
    // Without a slide the finish events follow the start events directly, and handlers run before
    // the padding is written.
    if (withEvents)
        PanelsEvents(previous, current, isLeft, isRight, false);
    ChangePadding(TruncToInt(to));
    if (onMoveEnded)
        onMoveEnded();
}

void SlidePanelManager::FinishSlide() {
    // The member is emptied before the call, so the steps run once only, and a finish that starts
    // another move can store new ones without losing them.
    if (auto finish = std::exchange(finishSlide_, nullptr))
        finish();
}

void SlidePanelManager::PanelsEvents(SlidePanel* previous, SlidePanel* current, bool isLeft,
                                     bool isRight, bool isStart) {
    if (debug) {
        Log::Info(
            fmt::format("previous.name={0}, current.name={1}, isLeft={2}, isRight={3}, isStart={4}",
                        previous ? previous->name() : "null", current ? current->name() : "null",
                        Flag(isLeft), Flag(isRight), Flag(isStart)));
    }
    // With no previous panel both directions are true and either flag lets the event through. With
    // two panels at the same x both are false and the last term passes regardless of flags.
    const auto passes = [isLeft, isRight](bool left, bool right) {
        return (isLeft && left) || (isRight && right) || (!isLeft && !isRight);
    };
    // The panel being left hears first, then the one arriving, at the start and at the end alike.
    if (previous) {
        if (isStart) {
            if (passes(previous->use_UnSelectStartLeft, previous->use_UnSelectStartRight))
                previous->Invoke_UnSelectStarted();
        } else if (passes(previous->use_UnSelectFinishLeft, previous->use_UnSelectFinishRight)) {
            previous->Invoke_UnSelectFinished();
        }
    }
    if (!current)
        return;
    if (isStart) {
        if (passes(current->use_SelectStartLeft, current->use_SelectStartRight))
            current->Invoke_SelectStarted();
    } else if (passes(current->use_SelectFinishLeft, current->use_SelectFinishRight)) {
        current->Invoke_SelectFinished();
    }
}

bool SlidePanelManager::IsLeft(const SlidePanel* previous, const SlidePanel* current) {
    // A previous panel at x 1080 and a current one at 0 differ by 1080, above 0, so the move is to
    // the left.
    return !previous || (current && previous->worldX() - current->worldX() > 0);
}

bool SlidePanelManager::IsRight(const SlidePanel* previous, const SlidePanel* current) {
    return !previous || (current && previous->worldX() - current->worldX() < 0);
}

float SlidePanelManager::GetTimeChange(float oldValue, float newValue) const {
    // Time grows with distance: from 0 to -1080 at speed 2 gives 1080 / 2000 = 0.54.
    return std::abs(newValue - oldValue) / (speed * 1000);
}

void SlidePanelManager::ApplyBackColor(Color oldColor, Color newColor) {
    // Greys differ by at most 1, far less than paddings do, hence the factor. At speed 2 a
    // difference of 0.5 gives 0.00025 * 10000 = 2.5; one of 0.01 gives 0.05, which is below 0.1
    // and becomes 0.5.
    float time = GetTimeChange(Grey(oldColor), Grey(newColor)) * 10000;
    if (time < 0.1f)
        time *= 10;
    Image* image = background.get();
    if (!image)
        return;
    TweenManager* tweens = TweenManager::current();
    if (!tweens) {
        image->color = newColor;
        return;
    }
    // A fade still running would go on writing the colour it was heading for.
    backFade_.Cancel();
    Ref<Image> target(image);
    // oldColor counts only towards the duration; the tween is given a getter for the colour the
    // image has at present.
    backFade_ = tweens->Tint(
        image->gameObject(), [target] { return target ? target->color : Color{}; },
        [target](Color c) {
            if (target)
                target->color = c;
        },
        newColor, time);
}

void SlidePanelManager::ApplyBackSprite(const std::string& sprite) {
    // An empty id is written as well, so a panel without a picture removes the one shown before
    // it.
    if (background)
        background->sprite = sprite;
}

void SlidePanelManager::ChangePadding(int newValue) {
    if (!layoutGroup)
        return;
    layoutGroup->padding.left = newValue;
    if (layoutGroupRect)
        LayoutGroup::MarkLayoutForRebuild(*layoutGroupRect);
}

float SlidePanelManager::RowPosition(int panelId) const {
    const float width = referencePanel ? referencePanel->rect().width : 0.0f;
    const float spacing = layoutGroup ? std::trunc(layoutGroup->spacing) : 0.0f;
    const auto n = static_cast<float>(panelId);
    // Later panels need a more negative padding, which pulls the row left. With width 1080,
    // spacing 10.7 cut to 10 and id 2, the result is -2160 - 20 = -2180; id 0 gives 0.
    return -(width * n) - n * spacing;
}

}  // namespace Vorn::Core::UIControls
