#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::Platform {

namespace {

Vector2 Centre(const Button& button) {
    const Rect r = RectTransform::On(const_cast<GameObject&>(button.gameObject())).worldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The button a press at `hit` would reach: the nearest from `hit` up.
Button* ButtonAbove(GameObject* hit) {
    for (GameObject* object = hit; object; object = object->parent()) {
        if (auto* button = object->GetComponent<Button>(); button && button->isActiveAndEnabled())
            return button;
    }
    return nullptr;
}

Graphic* FaceOf(Button& button) {
    return button.gameObject().GetComponent<Graphic>();
}

}  // namespace

FocusNavigator* FocusNavigator::current() {
    Context* context = Context::current();
    if (!context || !context->engine)
        return nullptr;
    return context->engine->scene().FindObjectOfType<FocusNavigator>();
}

bool FocusNavigator::IsReachable(const Button& button) {
    if (!button.gameObject().activeInHierarchy() || !button.IsInteractable())
        return false;
    const EventSystem* events = EventSystem::current();
    if (!events)
        return false;
    // A button off the screen (on a screen slid out of view) is out of reach too.
    const Vector2 centre = Centre(button);
    const Vector2 screen = Canvas::screenSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y)
        return false;
    const std::vector<RaycastResult> hits = events->RaycastAll(centre);
    return !hits.empty() && ButtonAbove(hits.front().gameObject.get()) == &button;
}

std::vector<Button*> FocusNavigator::Reachable() const {
    std::vector<Button*> found;
    for (Button* button : gameObject().scene().FindObjectsOfType<Button>()) {
        if (IsReachable(*button))
            found.push_back(button);
    }
    // Reading order; buttons whose centres lie within a few pixels count as one row.
    std::stable_sort(found.begin(), found.end(), [](Button* a, Button* b) {
        const Vector2 ca = Centre(*a);
        const Vector2 cb = Centre(*b);
        if (std::abs(ca.y - cb.y) > 4)
            return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return found;
}

void FocusNavigator::Focus(Button* button) {
    focused_ = button ? Ref<Button>(*button) : Ref<Button>();
    checkedAt_ = 0;
    covered_ = false;
}

void FocusNavigator::Update() {
    const uint64_t layout = scene().layoutVersion();
    framesAtRest_ = layout == coverLayoutSeen_ ? framesAtRest_ + 1 : 0;
    coverLayoutSeen_ = layout;
    const bool settled = layout != checkedAt_ && framesAtRest_ >= coverRestFrames;
    if (Button* button = focused_.get()) {
        // A button that is gone loses the focus; one that something covers for a while (a panel
        // still fading in over its own main button) keeps it, but neither shows it nor takes
        // Enter until it is uncovered. Whether it is covered can only change with the layout,
        // and a hit test walks the whole tree: it is looked up as the focus arrives, once the
        // layout has come to rest (a few frames without a change), and at every Enter, not in
        // every frame of a slide, of a move's small changes or of an animation that never
        // ends (the tutorial's finger).
        const bool usable = button->gameObject().activeInHierarchy() && button->IsInteractable();
        if (!usable) {
            focused_ = {};
            covered_ = false;
        } else if (checkedAt_ == 0 || settled) {
            covered_ = !IsReachable(*button);
            checkedAt_ = layout;
        }
    }
    const Input& input = Input::current();
    if (!navigate)
        return;
    if (input.GetKeyDown(Key::Tab)) {
        Step(input.shiftHeld());
        return;
    }
    const struct {
        Key key;
        Vector2 direction;
    } arrows[] = {
        {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};
    for (const auto& arrow : arrows) {
        if (input.GetKeyDown(arrow.key)) {
            MoveTowards(arrow.direction);
            return;
        }
    }
    if ((input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space)) && focused_) {
        covered_ = !IsReachable(*focused_);
        checkedAt_ = layout;
        if (!covered_)
            focused_->Click();
    }
}

void FocusNavigator::Step(bool backwards) {
    const std::vector<Button*> buttons = Reachable();
    if (buttons.empty())
        return;
    const auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    if (at == buttons.end()) {
        Focus(backwards ? buttons.back() : buttons.front());
        return;
    }
    const auto n = static_cast<long>(buttons.size());
    const long i = (at - buttons.begin() + (backwards ? n - 1 : 1)) % n;
    Focus(buttons[static_cast<size_t>(i)]);
}

void FocusNavigator::MoveTowards(Vector2 direction) {
    const std::vector<Button*> buttons = Reachable();
    if (buttons.empty())
        return;
    if (!focused_) {
        Focus(buttons.front());
        return;
    }
    // The nearest button that lies that way, a sideways step counting double.
    const Vector2 from = Centre(*focused_);
    Button* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (Button* button : buttons) {
        if (button == focused_.get())
            continue;
        const Vector2 c = Centre(*button);
        const float along = (c.x - from.x) * direction.x + (c.y - from.y) * direction.y;
        const float across = std::abs((c.x - from.x) * direction.y - (c.y - from.y) * direction.x);
        if (along <= 1)
            continue;
        const float cost = along + 2 * across;
        if (cost < bestCost) {
            bestCost = cost;
            best = button;
        }
    }
    if (best)
        Focus(best);
}

void FocusNavigator::LateUpdate() {
    ShowStates();
    PlaceRing();
}

void FocusNavigator::ShowStates() {
    const Input& input = Input::current();
    Button* hovered = nullptr;
    Button* held = nullptr;
    if (const EventSystem* events = EventSystem::current()) {
        if (GameObject* pressed = events->pressedObject())
            held = ButtonAbove(pressed);
        const Vector2 point = input.mousePosition();
        // A still pointer comes to lie over something else when the layout moves under it (a
        // panel dropping in, a screen sliding, a button shown or hidden). That is looked up
        // once the layout has come to rest, a frame without a change: a hit test costs a walk
        // of the whole tree, too much for every frame of a slide or of an animation that
        // never ends (the tutorial's finger).
        const uint64_t layout = scene().layoutVersion();
        const bool settled = layout != hoverLayout_ && layout == seenLayout_;
        seenLayout_ = layout;
        const bool changed = !hoverKnown_ || !(point == hoverPoint_) || settled ||
                             input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0);
        if (input.touchCount() > 0 || !input.pointerSeen()) {
            hovered_ = nullptr;
            hoverKnown_ = false;
        } else if (changed) {
            const std::vector<RaycastResult> hits = events->RaycastAll(point);
            hovered_ = hits.empty() ? nullptr : ButtonAbove(hits.front().gameObject.get());
            hoverPoint_ = point;
            hoverLayout_ = layout;
            hoverKnown_ = true;
        }
        hovered = hovered_.get();
    }
    for (const Ref<Button>& button : tinted_) {
        if (button) {
            if (Graphic* face = FaceOf(*button))
                face->stateTint = Color::white();
        }
    }
    tinted_.clear();
    const auto tint = [&](Button* button, Color state) {
        if (!button || !button->IsInteractable())
            return;
        if (Graphic* face = FaceOf(*button)) {
            face->stateTint = state;
            tinted_.emplace_back(*button);
        }
    };
    if (!covered_)
        tint(focused_.get(), hoverTint);
    tint(hovered, hoverTint);
    tint(held, pressedTint);
}

void FocusNavigator::PlaceRing() {
    RectTransform* frame = ring.get();
    if (!frame)
        return;
    Button* button = covered_ ? nullptr : focused_.get();
    frame->gameObject().SetActive(button != nullptr);
    if (!button)
        return;
    if (ringOn_ == button && ringPlacedAt_ == scene().layoutVersion())
        return;
    struct Record {
        FocusNavigator& navigator;
        Button* button;
        ~Record() {
            navigator.ringOn_ = button;
            navigator.ringPlacedAt_ = navigator.scene().layoutVersion();
        }
    } record{*this, button};
    const Rect r = RectTransform::On(button->gameObject()).worldRect();
    RectTransform* parent = frame->parentRectTransform();
    if (!parent)
        return;
    // The frame's size is in its canvas's units, which may be scaled from the button's.
    const Vector3 lowerLeft = parent->InverseTransformPoint({r.x, r.y, 0});
    const Vector3 upperRight = parent->InverseTransformPoint({r.x + r.width, r.y + r.height, 0});
    const float m = ringMargin;
    frame->anchorMin({0.5f, 0.5f});
    frame->anchorMax({0.5f, 0.5f});
    frame->sizeDelta({upperRight.x - lowerLeft.x + 2 * m, upperRight.y - lowerLeft.y + 2 * m});
    frame->position({r.x + r.width / 2, r.y + r.height / 2, 0});
}

}  // namespace Vorn::Platform
