#include "platform/ui/ScrollSnap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using ::testing::ElementsAre;
using Vorn::Platform::Testing::UiScene;

namespace {

// Elements 200 pixels apart along the axis, element 0 on the centre mark, which is the
// middle of the screen (540, 960).
struct Strip {
    UiScene ui;
    RectTransform* panel = nullptr;
    RectTransform* mark = nullptr;
    std::vector<Button*> buttons;
    ScrollSnap* scroller = nullptr;
    std::vector<int> selections;

    explicit Strip(int count, bool vertical = false) {
        mark = &ui.Element("centre", {0, 0}, {10, 10});
        panel = &ui.Element("panel", {0, 0}, {200, 200});
        std::vector<Ref<RectTransform>> elements;
        for (int i = 0; i < count; ++i) {
            const float along = 200.0f * static_cast<float>(i);
            Button& b = ui.AddButton("e" + std::to_string(i),
                                     vertical ? Vector2{0, along} : Vector2{along, 0}, {180, 180},
                                     &panel->gameObject());
            buttons.push_back(&b);
            elements.emplace_back(b.GetComponent<RectTransform>());
        }
        scroller = &ScrollSnap::Create(*panel, elements, mark, vertical);
        scroller->onSelectionChanged.Add([this](int i) { selections.push_back(i); });
        scroller->Prepare();
        ui.rig.Step();
    }
    // Where element i sits on the axis, on screen.
    float At(int i, bool vertical = false) const {
        const Vector2 c = UiScene::Centre(*buttons[static_cast<size_t>(i)]);
        return vertical ? c.y : c.x;
    }
    void Settle() { ui.rig.StepSeconds(2); }
};

TEST(ScrollSnap, SnapNextAndPreviousSettleOnTheMarkAndNameEachElementPassed) {
    Strip s(5);
    EXPECT_EQ(s.scroller->selectedIndex(), 0);
    EXPECT_TRUE(s.selections.empty());  // the first selection is no change

    s.scroller->SnapTo(3);
    s.Settle();
    EXPECT_FLOAT_EQ(s.At(3), 540);
    EXPECT_FALSE(s.scroller->settling());
    EXPECT_THAT(s.selections, ElementsAre(1, 2, 3));

    s.scroller->Next();
    s.scroller->Next();  // from the target, and no further than the last element
    s.scroller->Next();
    s.Settle();
    EXPECT_EQ(s.scroller->selectedIndex(), 4);
    EXPECT_FLOAT_EQ(s.At(4), 540);
    s.scroller->Previous();
    s.Settle();
    EXPECT_EQ(s.scroller->selectedIndex(), 3);
    s.scroller->SnapTo(-7);
    s.Settle();
    EXPECT_FLOAT_EQ(s.At(0), 540);
    EXPECT_THAT(s.selections, ElementsAre(1, 2, 3, 4, 3, 2, 1, 0));
}

TEST(ScrollSnap, ASlowDragMovesWithTheFingerAndSettlesTheNearestElement) {
    Strip s(5);
    const Vector2 from{540, 960};
    s.ui.Press(from);
    for (int i = 1; i <= 30; ++i)
        s.ui.MoveTo({from.x - 15.0f * static_cast<float>(i), from.y});
    // Under the finger all along: element 0 has gone as far as the finger.
    EXPECT_FLOAT_EQ(s.At(0), 540 - 450);
    EXPECT_EQ(s.scroller->selectedIndex(), 2);
    s.ui.rig.StepSeconds(0.3);  // the finger rests before it lifts: no fling
    s.ui.Release({from.x - 450, from.y});
    s.Settle();
    EXPECT_FLOAT_EQ(s.At(2), 540);
    EXPECT_TRUE(s.ui.clicks.empty());  // the drag began on e0, which hears no click
}

TEST(ScrollSnap, AFlickCarriesFurtherThanTheSameDragAtRest) {
    struct Case {
        float distance;
        bool flick;
        int lands;
    };
    // 100 pixels held then let go falls back; flicked in three frames it coasts on.
    for (const Case c :
         {Case{100, false, 0}, Case{100, true, 3}, Case{-100, true, 0}, Case{30, true, 1}}) {
        Strip s(6);
        if (c.distance < 0) {
            s.scroller->SnapTo(1);
            s.Settle();
        }
        const Vector2 from{540, 960};
        s.ui.Press(from);
        for (int i = 1; i <= 3; ++i)
            s.ui.MoveTo({from.x - c.distance * static_cast<float>(i) / 3, from.y});
        if (!c.flick)
            s.ui.rig.StepSeconds(0.3);
        s.ui.Release({from.x - c.distance, from.y});
        s.Settle();
        EXPECT_EQ(s.scroller->selectedIndex(), c.lands) << c.distance << " flick " << c.flick;
        EXPECT_FLOAT_EQ(s.At(c.lands), 540);
    }
}

TEST(ScrollSnap, APullPastTheEndSettlesBackOnTheLastElement) {
    Strip s(3);
    s.ui.Drag({540, 960}, {-800, 960}, 40);
    s.Settle();
    EXPECT_EQ(s.scroller->selectedIndex(), 2);
    EXPECT_FLOAT_EQ(s.At(2), 540);
}

TEST(ScrollSnap, AColumnScrollsUpward) {
    Strip s(4, true);
    s.scroller->SnapTo(2);
    s.Settle();
    EXPECT_FLOAT_EQ(s.At(2, true), 960);
    s.ui.Tap({540, 960});
    EXPECT_EQ(s.ui.clicks, std::vector<std::string>{"e2"});  // a tap is still a tap
}

TEST(ScrollSnap, AnElementThatIsGoneIsNeitherSelectedNorSnappedTo) {
    Strip s(3);
    s.ui.rig.scene().Destroy(s.buttons[1]->gameObject());
    s.ui.rig.Step();
    s.scroller->SnapTo(1);
    s.Settle();
    EXPECT_FLOAT_EQ(s.At(0), 540);
    s.scroller->SnapTo(2);
    s.Settle();
    EXPECT_THAT(s.selections, ElementsAre(2));
}

TEST(ScrollSnap, AnEmptyStripDoesNothing) {
    Strip s(0);
    s.scroller->SnapTo(2);
    s.scroller->Next();
    s.ui.Drag({540, 960}, {200, 960});
    s.Settle();
    EXPECT_EQ(s.scroller->selectedIndex(), -1);
    EXPECT_TRUE(s.selections.empty());
}

}  // namespace
