// A strip of UI elements that the player drags or flings along one axis and that comes to
// rest with one element on a centre mark.
//
// The scroller sits on the strip's own object (the panel that holds the elements) and moves
// that panel; the elements are the panel's children, placed along the axis by their owner.
// A drag anywhere on the strip, a button in it included, moves the strip with the finger (the
// button then hears no click); at the release the strip coasts on with the release speed for
// `flingReach` seconds' worth of distance and settles the element nearest the centre there
// onto the mark. A quick flick (at least `minFlingSpeed`) always moves at least one element
// on. Settling closes `snapSharpness` of the remaining distance per second, exponentially,
// in unscaled time (the strip is not slowed with the game's clock). The ends are not hard:
// a drag may pull past them and the strip settles back on the first or last element.
//
// The selection is the element nearest the centre mark, re-read every frame;
// `onSelectionChanged` is raised with its index whenever it changes, by dragging, settling,
// SnapTo, Next or Previous. Prepare takes the element nearest the mark as the selection
// without a notice and settles it onto the mark.
//
// Element positions are read in world space (screen pixels under a screen-space canvas), so
// the panel and the mark may sit under different parents. An element that no longer exists
// is never selected nor snapped to.
#pragma once

#include <deque>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/LayoutWatch.h"

namespace Vorn::Platform {

class RectTransform;

class ScrollSnap : public Component, public DragHandler {
public:
    std::vector<Ref<RectTransform>> elements;
    // Where the selected element comes to rest; without one, the middle of the panel's parent
    // (the screen when the panel has no UI parent).
    Ref<RectTransform> centre;
    bool vertical = false;
    float snapSharpness = 12;
    float flingReach = 0.25f;
    float minFlingSpeed = 800;
    Event<int> onSelectionChanged;

    // Adds a scroller to the panel's object for these elements, not yet prepared.
    static ScrollSnap& Create(RectTransform& panel, std::vector<Ref<RectTransform>> elements,
                              RectTransform* centre, bool vertical);

    void Prepare();

    // -1 when there is no element.
    int selectedIndex() const { return selected_; }
    // The element the strip is settling onto, or was last settled onto.
    int targetIndex() const { return target_; }
    bool settling() const { return settling_; }
    bool dragging() const { return dragging_; }

    // Settles element `index` (clamped to the strip) onto the mark.
    void SnapTo(int index);
    void Next() { SnapTo(target_ + 1); }
    void Previous() { SnapTo(target_ - 1); }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Sample {
        double time;
        float along;
    };

    float Along(Vector2 point) const { return vertical ? point.y : point.x; }
    // How far the panel must move along the axis to put element `index` on the mark;
    // false when the element is gone.
    bool OffsetOf(int index, float& offset) const;
    int Nearest(float shift) const;
    float CentreAlong() const;
    void MovePanel(float along);
    void FollowPointer(Vector2 position);
    void UpdateSelection();

    int selected_ = -1;
    LayoutWatch selectedFor_;  // the selection follows the strip, its elements and the mark
    std::vector<const RectTransform*> watched_;
    int target_ = -1;
    bool settling_ = false;
    bool dragging_ = false;
    float grabPointer_ = 0;
    float grabPanel_ = 0;
    std::deque<Sample> samples_;
};

}  // namespace Vorn::Platform
