// A scrolling strip of numbered level buttons, one row (or one column, upward) that the
// player drags or flings; the button that comes to rest on the centre mark is the selected
// one. Real levels come first, then `countFakes` placeholder buttons that hide their number
// and show their placeholder look (the template's second child).
//
// `onLevelClick` is raised with a button's index (from 0) both when the button is tapped and
// when it becomes the selected one by scrolling, SetLevel, LevelsScrollNext or
// LevelsScrollPrevious; placeholders raise it like levels. What the index then does is the
// using screen's decision.
//
// The scrolling, the settling and the selection are those of the platform's ScrollSnap,
// which Init puts on the panel and which steps itself every frame. Before Init there are no
// buttons and no scroller, and SetLevel and the scroll operations do nothing. A second Init
// (or InitializeLevels) replaces the strip: the earlier buttons are hidden at once and
// destroyed at the end of the frame, and the new scroller takes the old one's place, so the
// strip moves once per drag.
//
// With a `viewport`, the strip shows only within it: a button fades out as it nears the
// viewport's ends along the strip (fully shown one button's length inside, gone once any part
// of it would stand outside) and, while gone, lets the pointer through. The engine clips
// nothing, so a strip longer than its screen would otherwise draw over the screens beside.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/LayoutWatch.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnap.h"

namespace Vorn {

class ScrollingLevels : public Platform::Component {
public:
    Platform::Ref<Platform::RectTransform> levelsScrollingPanel;
    // A UI button with a text below it and a second child that is the placeholder look.
    Platform::Template levelButtonPrefab;
    std::vector<Platform::Ref<Platform::RectTransform>> levelsButtons;
    Platform::Ref<Platform::RectTransform> levelsCenter;
    bool isVertical = false;
    bool InitAtStart = false;
    Platform::Ref<Platform::ScrollSnap> levelsScroller;
    int countLevels = 0;
    int countFakes = 0;
    Platform::Event<int> onLevelClick;
    Platform::Ref<Platform::RectTransform> viewport;

    void InitializeLevels();
    void Init();
    void LevelClick(int id);
    void SetLevel(int id);
    void LevelsScrollNext();
    void LevelsScrollPrevious();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Platform::LayoutWatch fadedFor_;  // the buttons' fades follow the strip's layout
};

}  // namespace Vorn
