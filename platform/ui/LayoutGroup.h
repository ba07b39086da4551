// The shared part of the horizontal and vertical layouts: lays out the active children that
// have a RectTransform, in child order, inside the group's rectangle less `padding`, with
// `spacing` between neighbours. A horizontal row runs left to right, a vertical column top
// to bottom. Whatever space the children leave is distributed by `childAlignment`.
//
// With childControlWidth (or Height) the layout sets that side of every child: along the
// row the children share the inner length equally, across it each fills the inner extent.
// Without it a child keeps its own size on that side.
//
// The layout drives its children: it anchors each to the group's upper left corner and sets
// its anchoredPosition (and its size where it controls it) in LateUpdate, so moves made
// to a child by hand are undone at the end of the frame. LateUpdate lays out only when
// something it depends on may have changed since its last layout (the structure of the
// scene's layout, a child placed, the screen, its own settings); LayoutNow() lays out at
// once, for code that reads the positions in the same frame. GridLayoutGroup lays out the
// same children on a grid instead.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace Vorn::Platform {

class RectTransform;

class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;

    // Lays out at once (by Arrange) and notes what the layout was made from.
    void LayoutNow();
    // The children the layout places, in order.
    std::vector<RectTransform*> LayoutChildren() const;

    // Lays out the group on `rect`'s object (if any) at once; the end-of-frame pass would
    // have done it too.
    static void MarkLayoutForRebuild(RectTransform& rect);

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
    // The share of the leftover space that goes before the children by `childAlignment`:
    // 0, one half or all; across from the left, down from the top.
    static float ColumnShare(TextAnchor anchor);
    static float RowShare(TextAnchor anchor);
    // Drives `child` into the slot `left` and `top` units from the group's left and top
    // edges, `size` large.
    static void PlaceChild(RectTransform& child, float left, float top, Vector2 size);
    // Places the children: a row or a column here, cells in a grid.
    virtual void Arrange();
    // Whether the settings the layout reads are still those it was last made with.
    virtual bool SettingsAsLaidOut() const;
    void OnEnable() override { LayoutNow(); }
    void LateUpdate() override;

private:
    // What a layout is made from: the group's settings and rectangle, and each child's
    // placement as it stands (a layout that has run leaves it as the layout put it).
    struct Child {
        const RectTransform* rect;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        Vector3 localPosition;
        friend bool operator==(const Child&, const Child&) = default;
    };
    struct Inputs {
        RectOffset padding;
        float spacing = 0;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        bool childControlWidth = false;
        bool childControlHeight = false;
        Rect area;
        std::vector<Child> children;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    void Read(Inputs& inputs) const;

    bool ChildPlacedSince(uint64_t placements) const;
    void NoteLaidOut();

    bool vertical_;
    // The scene's layout structure and placement count after the last layout: while the
    // structure stays and no child was placed since, nothing it reads moved.
    uint64_t laidOutAt_ = 0;
    uint64_t laidOutPlacements_ = 0;
    Vector2 laidOutScreen_;
    Inputs laidOutFrom_;
    Inputs scratch_;
};

}  // namespace Vorn::Platform
