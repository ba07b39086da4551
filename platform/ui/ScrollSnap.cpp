/*
 * Moves a panel so that one of its elements comes to rest on a centre mark. A drag keeps the panel
 * under the pointer and collects timed samples; its end turns them into a speed, picks the landing
 * element and makes it the target that Update eases towards. Offsets are signed distances along
 * one axis that the panel still has to move. The selection is separate from the target and follows
 * whichever element is nearest the mark.
 */
#include "platform/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::Platform {

namespace {
// The release speed is read over this last stretch of the drag; a finger that rested longer
// than this before lifting flings nothing.
constexpr double velocityWindow = 0.1;
// Close enough to the mark to stop there.
constexpr float restDistance = 0.5f;

Vector2 Middle(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}
}  // namespace

ScrollSnap& ScrollSnap::Create(RectTransform& panel, std::vector<Ref<RectTransform>> elements,
                               RectTransform* centre, bool vertical) {
    auto& scroller = panel.gameObject().AddComponent<ScrollSnap>();
    scroller.elements = std::move(elements);
    scroller.centre = centre;
    scroller.vertical = vertical;
    return scroller;
}

void ScrollSnap::Prepare() {
    samples_.clear();
    dragging_ = false;
    // Selection and target start at the nearest element without raising onSelectionChanged; with
    // no usable element both are -1 and nothing settles.
    selected_ = Nearest(0);
    target_ = selected_;
    settling_ = target_ >= 0;
}

void ScrollSnap::SnapTo(int index) {
    if (elements.empty())
        return;
    // With five elements, index 9 becomes 4. An empty list has to return earlier, since clamp
    // needs an upper bound not below the lower.
    target_ = std::clamp(index, 0, static_cast<int>(elements.size()) - 1);
    settling_ = true;
}

float ScrollSnap::CentreAlong() const {
    if (const RectTransform* mark = centre.get())
        return Along(Middle(mark->worldRect()));
    if (const auto* own = GetComponent<RectTransform>()) {
        if (const RectTransform* parent = own->parentRectTransform())
            return Along(Middle(parent->worldRect()));
    }
    return Along(Canvas::screenSize() * 0.5f);
}

bool ScrollSnap::OffsetOf(int index, float& offset) const {
    if (index < 0 || index >= static_cast<int>(elements.size()))
        return false;
    const RectTransform* element = elements[static_cast<size_t>(index)].get();
    if (!element)
        return false;
    // A mark at 300 and an element at 420 give -120: the panel must move 120 backwards.
    offset = CentreAlong() - Along(Middle(element->worldRect()));
    return true;
}

// Finds the element that would be closest to the mark once the panel had moved by `shift`. With
// offsets 0 and -120, a shift of -100 leaves distances 100 and 20 and picks the second. Ties keep
// the lower index.
int ScrollSnap::Nearest(float shift) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        float offset = 0;
        if (OffsetOf(i, offset) && std::abs(offset - shift) < bestDistance) {
            bestDistance = std::abs(offset - shift);
            best = i;
        }
    }
    return best;
}

void ScrollSnap::MovePanel(float along) {
    Vector3 position = transform().position();
    (vertical ? position.y : position.x) += along;
    transform().position(position);
}

void ScrollSnap::FollowPointer(Vector2 position) {
    const Vector3 panel = transform().position();
    // Measured from the grab rather than summed from deltas, so errors do not build up: panel at
    // 40, grabbed at 100, pointer now at 130 gives 70.
    const float want = grabPanel_ + (Along(position) - grabPointer_);
    MovePanel(want - (vertical ? panel.y : panel.x));
    const double now = Time::current().unscaledTime;
    samples_.push_back({now, Along(position)});
    while (samples_.size() > 1 && samples_.front().time < now - velocityWindow)
        samples_.pop_front();
}

void ScrollSnap::OnBeginDrag(const PointerEventData& event) {
    dragging_ = true;
    settling_ = false;
    samples_.clear();
    const Vector3 panel = transform().position();
    grabPanel_ = vertical ? panel.y : panel.x;
    // From where the finger went down, so the strip stays under the finger.
    grabPointer_ = Along(event.pressPosition);
    samples_.push_back({Time::current().unscaledTime, grabPointer_});
    FollowPointer(event.position);
}

void ScrollSnap::OnDrag(const PointerEventData& event) {
    if (dragging_)
        FollowPointer(event.position);
}

void ScrollSnap::OnEndDrag(const PointerEventData& event) {
    if (!dragging_)
        return;
    // This adds a sample at the release time and drops those outside the window. After a long rest
    // just one is left, and the speed stays 0.
    FollowPointer(event.position);
    dragging_ = false;
    float speed = 0;
    if (samples_.size() > 1) {
        const double span = samples_.back().time - samples_.front().time;
        if (span > 0)
            speed = static_cast<float>((samples_.back().along - samples_.front().along) / span);
    }
    samples_.clear();

    const int resting = Nearest(0);
    int landing = Nearest(speed * flingReach);
    // A fast flick that would still land on the resting element advances by one instead.
    if (landing == resting && resting >= 0 && std::abs(speed) >= minFlingSpeed) {
        // The next element in the direction of the flick: the nearest one the panel reaches
        // by moving further that way.
        float here = 0;
        OffsetOf(resting, here);
        float best = std::numeric_limits<float>::infinity();
        for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
            float offset = 0;
            if (i == resting || !OffsetOf(i, offset))
                continue;
            // Positive means further along the flick. With `here` at 10 and a positive speed, an
            // offset of 130 is 120 ahead, while -110 is behind and skipped.
            const float ahead = speed > 0 ? offset - here : here - offset;
            if (ahead > 0 && ahead < best) {
                best = ahead;
                landing = i;
            }
        }
    }
    if (landing >= 0) {
        target_ = landing;
        settling_ = true;
    }
}

void ScrollSnap::Update() {
    if (!dragging_ && settling_) {
        float offset = 0;
        if (!OffsetOf(target_, offset)) {
            settling_ = false;
        } else if (std::abs(offset) <= restDistance) {
            MovePanel(offset);
            settling_ = false;
        } else {
            const float dt = Time::current().unscaledDeltaTime;
            // The exponential makes the easing independent of frame rate: two half steps leave the
            // same remainder as one whole step.
            MovePanel(offset * (1 - std::exp(-snapSharpness * dt)));
            if (Engine* engine = Engine::current())
                engine->KeepAwake();
        }
    }
    UpdateSelection();
}

void ScrollSnap::UpdateSelection() {
    const auto* own = GetComponent<RectTransform>();
    // Null entries are fine, as the watch skips them.
    watched_.assign({own, own ? own->parentRectTransform() : nullptr, centre.get()});
    for (const Ref<RectTransform>& element : elements)
        watched_.push_back(element.get());
    if (!selectedFor_.Changed(scene(), watched_))
        return;
    const int nearest = Nearest(0);
    if (nearest < 0 || nearest == selected_)
        return;
    // Stored before the event, so it is already current while handlers run.
    selected_ = nearest;
    onSelectionChanged.Invoke(selected_);
}

// The target and settling_ are kept, so an unfinished snap continues once updates resume.
void ScrollSnap::OnDisable() {
    dragging_ = false;
    samples_.clear();
}

}  // namespace Vorn::Platform
