/*
 * Lifts the element at the start of a drag, swaps its sibling index as the pointer crosses its
 * siblings, and restores its scale through Drop(), which the release and a disable share.
 * dragging_ marks the span between, so calls outside it change nothing.
 */
#include "platform/ui/DragReorder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::Platform {

void DragReorder::OnBeginDrag(const PointerEventData& /*event*/) {
    dragging_ = true;
    startIndex_ = gameObject().GetSiblingIndex();
    restingScale_ = transform().localScale();
    transform().localScale(restingScale_ * dragScale);
}

void DragReorder::OnDrag(const PointerEventData& event) {
    GameObject* parent = gameObject().parent();
    if (!dragging_ || !parent)
        return;
    for (const auto& sibling : parent->children()) {
        if (sibling.get() == &gameObject() || sibling->destroyed() || !sibling->activeInHierarchy())
            continue;
        if (const auto* pinned = sibling->GetComponent<DragReorder>(); pinned && !pinned->enabled())
            continue;
        const auto* rect = sibling->GetComponent<RectTransform>();
        if (rect && RectTransform::RectangleContainsScreenPoint(*rect, event.position)) {
            // This reorders the children being looped over, so the loop must not go on afterwards;
            // one event makes at most one move.
            gameObject().SetSiblingIndex(sibling->GetSiblingIndex());
            if (auto* parentRect = parent->GetComponent<RectTransform>())
                LayoutGroup::MarkLayoutForRebuild(*parentRect);
            return;
        }
    }
}

void DragReorder::OnEndDrag(const PointerEventData& /*event*/) {
    // Drop() comes first so that the scale is restored even when the index is unchanged.
    if (Drop() && gameObject().GetSiblingIndex() != startIndex_)
        onReordered.Invoke();
}

void DragReorder::OnDisable() {
    // Clears dragging_ without raising onReordered, even if the element has already moved.
    Drop();
}

bool DragReorder::Drop() {
    if (!dragging_)
        return false;
    dragging_ = false;
    transform().localScale(restingScale_);
    return true;
}

}  // namespace Vorn::Platform
