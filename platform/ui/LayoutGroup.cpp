/*
 * Places a group's children in a row or column and avoids repeating the work when nothing relevant
 * changed. LateUpdate compares the settings, then the scene's counters and the screen size, and
 * only then a full snapshot of the group and its children. LayoutNow runs the virtual Arrange
 * first and takes the snapshot and counters afterwards, because Arrange itself moves the children.
 * A subclass can replace Arrange and extend SettingsAsLaidOut while sharing the child selection,
 * alignment shares and PlaceChild.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::Platform {

float LayoutGroup::ColumnShare(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1;
        default:
            return 0;
    }
}

float LayoutGroup::RowShare(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1;
        default:
            return 0;
    }
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (const auto& child : gameObject().children()) {
        // Tests the child's own flag, not its ancestors', so a group laid out under an inactive
        // parent still counts its children.
        if (child->destroyed() || !child->activeSelf())
            continue;
        if (auto* rect = child->GetComponent<RectTransform>())
            children.push_back(rect);
    }
    return children;
}

void LayoutGroup::Read(Inputs& inputs) const {
    inputs.padding = padding;
    inputs.spacing = spacing;
    inputs.childAlignment = childAlignment;
    inputs.childControlWidth = childControlWidth;
    inputs.childControlHeight = childControlHeight;
    const auto* own = GetComponent<RectTransform>();
    inputs.area = own ? own->rect() : Rect{};
    inputs.children.clear();
    for (const auto& child : gameObject().children()) {
        // Must skip the same children as LayoutChildren; then showing, hiding or reordering a
        // child alters the snapshot.
        if (child->destroyed() || !child->activeSelf())
            continue;
        if (const auto* rect = child->GetComponent<RectTransform>()) {
            inputs.children.push_back({rect, rect->anchorMin(), rect->anchorMax(), rect->pivot(),
                                       rect->sizeDelta(), child->transform().localPosition()});
        }
    }
}

bool LayoutGroup::SettingsAsLaidOut() const {
    const Inputs& was = laidOutFrom_;
    return was.padding == padding && was.spacing == spacing &&
           was.childAlignment == childAlignment && was.childControlWidth == childControlWidth &&
           was.childControlHeight == childControlHeight;
}

void LayoutGroup::LateUpdate() {
    // The settings are plain fields whose writes advance no scene counter, so they are compared
    // directly every frame.
    if (!SettingsAsLaidOut()) {
        LayoutNow();
        return;
    }
    if (scene().structureVersion() == laidOutAt_ && Canvas::screenSize() == laidOutScreen_ &&
        !ChildPlacedSince(laidOutPlacements_))
        return;
    // The counters cover the whole scene, so they also move for changes elsewhere; the snapshot
    // tells whether this group is affected. If not, noting the new counters lets the next frame
    // take the short way out above.
    Read(scratch_);
    if (scratch_ == laidOutFrom_) {
        NoteLaidOut();
        return;
    }
    LayoutNow();
}

bool LayoutGroup::ChildPlacedSince(uint64_t placements) const {
    for (const auto& child : gameObject().children()) {
        // Strictly greater, as a placement numbered at or below the noted count was already part
        // of the last layout.
        if (child->transform().placedAt() > placements)
            return true;
    }
    return false;
}

void LayoutGroup::NoteLaidOut() {
    laidOutAt_ = scene().structureVersion();
    laidOutPlacements_ = scene().placements();
    laidOutScreen_ = Canvas::screenSize();
}

void LayoutGroup::LayoutNow() {
    Arrange();
    // Taken after the layout: its own writes are what it computed, not a change to redo.
    Read(laidOutFrom_);
    NoteLaidOut();
}

void LayoutGroup::Arrange() {
    const auto* own = GetComponent<RectTransform>();
    if (!own)
        return;
    const auto children = LayoutChildren();
    if (children.empty())
        return;

    const Rect area = own->rect();
    const float innerWidth = area.width - static_cast<float>(padding.horizontal());
    const float innerHeight = area.height - static_cast<float>(padding.vertical());
    // The early return for no children keeps size() - 1 from wrapping round, and the division by
    // count below from dividing by zero.
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    const float count = static_cast<float>(children.size());

    // Sizes first: along the row the children share the inner length when controlled.
    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    for (const RectTransform* child : children) {
        const Rect r = child->rect();
        Vector2 size{r.width, r.height};
        if (vertical_) {
            if (childControlHeight)
                size.y = std::max(0.0f, (innerHeight - gaps) / count);
            if (childControlWidth)
                size.x = std::max(0.0f, innerWidth);
        } else {
            // An inner width of 320 with three children and spacing 10 gives each (320 - 20) / 3 =
            // 100; gaps wider than the group give zero, not a negative size.
            if (childControlWidth)
                size.x = std::max(0.0f, (innerWidth - gaps) / count);
            if (childControlHeight)
                size.y = std::max(0.0f, innerHeight);
        }
        sizes.push_back(size);
    }

    // The full length is needed before the first child is placed, since the starting offset
    // depends on it. With 300 inside and a total of 200, a centred row starts 50 after the
    // padding; if the children overflow, the leftover is negative and a centred row sticks out at
    // both ends.
    float total = gaps;
    for (const Vector2& size : sizes)
        total += vertical_ ? size.y : size.x;

    const float columnShare = ColumnShare(childAlignment);
    const float rowShare = RowShare(childAlignment);
    // Distances from the group's left and top edges.
    float along = vertical_ ? static_cast<float>(padding.top) + (innerHeight - total) * rowShare
                            : static_cast<float>(padding.left) + (innerWidth - total) * columnShare;

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const Vector2 size = sizes[i];
        float left = 0;
        float top = 0;
        if (vertical_) {
            top = along;
            left = static_cast<float>(padding.left) + (innerWidth - size.x) * columnShare;
            along += size.y + spacing;
        } else {
            left = along;
            top = static_cast<float>(padding.top) + (innerHeight - size.y) * rowShare;
            along += size.x + spacing;
        }
        PlaceChild(child, left, top, size);
    }
}

void LayoutGroup::PlaceChild(RectTransform& child, float left, float top, Vector2 size) {
    // With both anchors on one point, sizeDelta is the child's actual size rather than an addition
    // to a stretched one.
    child.anchorMin({0, 1});
    child.anchorMax({0, 1});
    child.sizeDelta(size);
    const Vector2 pivot = child.pivot();
    // The offset runs from the upper left anchor to the child's pivot, with y negated because top
    // counts downwards. For left 10, top 20, size 100 by 40 and a central pivot it is (60, -40).
    child.anchoredPosition({left + size.x * pivot.x, -(top + size.y * (1 - pivot.y))});
}

void LayoutGroup::MarkLayoutForRebuild(RectTransform& rect) {
    if (auto* group = rect.GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) {
        group->LayoutNow();
    }
}

}  // namespace Vorn::Platform
