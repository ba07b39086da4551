/*
 * Spawns a strip of level buttons, hands them to a ScrollSnap and fades them near the viewport's
 * ends. InitializeLevels fills `levelsButtons`; Init runs it first because the scroller is created
 * from that list, and LateUpdate walks the same list to set the fades. Taps and the scroller's
 * selections meet in LevelClick, which passes the index on. The counts, the template and the panel
 * are read while the strip is built, so they must be set before Init.
 */
#include "levelselect/ScrollingLevels.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Vorn {

using Platform::Ref;

void ScrollingLevels::Start() {
    if (InitAtStart)
        Init();
}

void ScrollingLevels::LateUpdate() {
    // The buttons lie on the scrolling panel: their fades change only as it or the viewport
    // moves.
    if (!viewport || !fadedFor_.Changed(scene(), {viewport.get(), levelsScrollingPanel.get()}))
        return;
    const Platform::Rect view = viewport->worldRect();
    for (const auto& rect : levelsButtons) {
        if (!rect)
            continue;
        auto* group = rect->GetComponent<Platform::CanvasGroup>();
        if (!group)
            continue;
        const Platform::Rect r = rect->worldRect();
        const float half = (isVertical ? r.height : r.width) / 2;
        const float middle = isVertical ? r.y + half : r.x + half;
        const float low = isVertical ? view.y : view.x;
        const float high = low + (isVertical ? view.height : view.width);
        // Distance from the button's middle to the nearer end, negative once the middle is
        // outside. In a view from 0 to 600 with buttons 100 long, a middle at 50 gives alpha 0, at
        // 75 gives 0.5 and at 100 gives 1.
        const float inside = std::min(middle - low, high - middle);
        group->alpha = half > 0 ? std::clamp((inside - half) / half, 0.0f, 1.0f) : 1.0f;
        group->blocksRaycasts = group->alpha > 0;
    }
}

void ScrollingLevels::InitializeLevels() {
    // A rebuild replaces the strip. The earlier buttons leave sight and taps at once and
    // their objects go at the end of the frame, since a tap on one of them may be what asked
    // for the rebuild.
    for (const auto& rect : levelsButtons) {
        if (!rect)
            continue;
        Platform::GameObject& old = rect->gameObject();
        old.SetActive(false);
        scene().Destroy(old);
    }
    const int n = countLevels + countFakes;
    // Entries start as null and stay so when the panel is missing, which is why loops over the
    // list test each one.
    levelsButtons.assign(static_cast<size_t>(std::max(n, 0)), nullptr);
    if (n <= 0)
        return;
    if (!levelsScrollingPanel) {
        Platform::Log::Error(fmt::format(
            "ScrollingLevels \"{}\": no levelsScrollingPanel to put the level buttons on", name()));
        return;
    }
    for (int i = 0; i < n; ++i) {
        Platform::GameObject& copy =
            scene().Instantiate(levelButtonPrefab, &levelsScrollingPanel->gameObject());
        Platform::RectTransform& rect = Platform::RectTransform::On(copy);
        const Platform::Rect size = rect.rect();
        copy.transform().localRotationZ(0);
        // Buttons lie edge to edge: at a width of 120 the one with index 3 sits at x 360.
        copy.transform().localPosition(isVertical ? Platform::Vector3{0, i * size.height, 0}
                                                  : Platform::Vector3{i * size.width, 0, 0});
        copy.transform().localScale({1, 1, 1});

        auto* text = copy.GetComponentInChildren<Platform::Text>();
        if (text)
            text->text(std::to_string(i + 1));
        copy.name("Level_" + std::to_string(i + 1));
        copy.AddComponent<Platform::CanvasGroup>();
        if (auto* button = copy.GetComponentInChildren<Platform::Button>()) {
            button->onClick.Add([self = Ref<ScrollingLevels>(this), i] {
                if (self)
                    self->LevelClick(i);
            });
        }
        levelsButtons[static_cast<size_t>(i)] = &rect;
        // With 5 levels and 2 fakes, indexes 5 and 6 are the placeholders.
        if (i >= countLevels) {
            if (text)
                text->enabled(false);
            if (copy.children().size() > 1)
                copy.children()[1]->SetActive(true);
        }
    }
}

void ScrollingLevels::Init() {
    InitializeLevels();
    // Destroyed at once, so that the old scroller is gone before the new one is put on the panel.
    if (levelsScroller)
        scene().DestroyImmediate(*levelsScroller);
    levelsScroller = nullptr;
    if (!levelsScrollingPanel)
        return;
    Platform::ScrollSnap& scroller = Platform::ScrollSnap::Create(
        *levelsScrollingPanel, levelsButtons, levelsCenter.get(), isVertical);
    levelsScroller = scroller;
    // Subscribed before Prepare, so that a selection raised during it would not be missed.
    scroller.onSelectionChanged.Add(this, &ScrollingLevels::LevelClick);
    scroller.Prepare();
}

void ScrollingLevels::LevelClick(int id) {
    if (!onLevelClick.empty())
        onLevelClick.Invoke(id);
}

void ScrollingLevels::SetLevel(int id) {
    // Raises nothing itself: `onLevelClick` follows from the scroller's selection event.
    if (levelsScroller)
        levelsScroller->SnapTo(id);
}

void ScrollingLevels::LevelsScrollNext() {
    if (levelsScroller)
        levelsScroller->Next();
}

void ScrollingLevels::LevelsScrollPrevious() {
    if (levelsScroller)
        levelsScroller->Previous();
}

}  // namespace Vorn
