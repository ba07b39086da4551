#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using Vorn::Platform::Testing::UiScene;

namespace {

// A group whose rectangle sits in the canvas's lower left corner, so its world rect is
// {0, 0, size} and children's world rects read as offsets from the group's corner.
class LayoutGroupTest : public ::testing::Test {
protected:
    template <class Group>
    Group& MakeGroup(Vector2 size) {
        RectTransform& rect = ui.Element("group", {}, size);
        rect.anchorMin({0, 0});
        rect.anchorMax({0, 0});
        rect.pivot({0, 0});
        rect.anchoredPosition({0, 0});
        return rect.gameObject().AddComponent<Group>();
    }

    RectTransform& Child(LayoutGroup& group, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        RectTransform& rect =
            ui.Element("child" + std::to_string(children.size()), {}, size, &group.gameObject());
        rect.pivot(pivot);
        children.push_back(&rect);
        return rect;
    }

    void ExpectWorldRects(const std::vector<Rect>& expected) {
        ASSERT_EQ(children.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "child " << i);
            if (!children[i]->gameObject().activeSelf())
                continue;
            const Rect r = children[i]->worldRect();
            EXPECT_NEAR(r.x, expected[i].x, 1e-3f);
            EXPECT_NEAR(r.y, expected[i].y, 1e-3f);
            EXPECT_NEAR(r.width, expected[i].width, 1e-3f);
            EXPECT_NEAR(r.height, expected[i].height, 1e-3f);
        }
    }

    UiScene ui;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, ARowPlacesActiveChildrenAfterPaddingWithSpacing) {
    auto& row = MakeGroup<HorizontalLayoutGroup>({500, 100});
    row.padding = {10, 20, 5, 15};
    row.spacing = 7;
    Child(row, {50, 30});
    Child(row, {40, 40}).gameObject().SetActive(false);  // takes no place in the row
    Child(row, {60, 40}, {0, 1});                        // pivots do not move the slot
    Child(row, {70, 20});
    row.LayoutNow();
    // Upper left: from the left padding, tops under the top padding (100 - 5).
    ExpectWorldRects({{10, 65, 50, 30}, {}, {67, 55, 60, 40}, {134, 75, 70, 20}});
}

TEST_F(LayoutGroupTest, AlignmentSharesTheLeftoverSpace) {
    auto& row = MakeGroup<HorizontalLayoutGroup>({500, 100});
    row.padding = {10, 20, 5, 15};
    row.spacing = 7;
    row.childAlignment = TextAnchor::MiddleCenter;
    Child(row, {50, 30});
    Child(row, {60, 40});
    row.LayoutNow();
    // Inner area x 10..480, y 15..95; the two children and the gap take 117 of 470.
    const float left = 10 + (470 - 117) / 2.0f;
    ExpectWorldRects({{left, 40, 50, 30}, {left + 57, 35, 60, 40}});

    row.childAlignment = TextAnchor::LowerRight;
    row.LayoutNow();
    ExpectWorldRects({{480 - 117, 15, 50, 30}, {480 - 60, 15, 60, 40}});
}

TEST_F(LayoutGroupTest, AColumnRunsTopToBottomAndCanControlSizes) {
    auto& column = MakeGroup<VerticalLayoutGroup>({300, 400});
    column.padding = {10, 10, 10, 10};
    column.spacing = 5;
    column.childControlWidth = true;
    Child(column, {50, 50});
    Child(column, {80, 60});
    column.LayoutNow();
    ExpectWorldRects({{10, 340, 280, 50}, {10, 275, 280, 60}});

    // Controlling the length too: the inner 380 less one gap, shared equally.
    column.childControlHeight = true;
    column.LayoutNow();
    ExpectWorldRects({{10, 202.5f, 280, 187.5f}, {10, 10, 280, 187.5f}});
}

TEST_F(LayoutGroupTest, PaddingChangesAreLaidOutByTheEndOfTheFrame) {
    auto& row = MakeGroup<HorizontalLayoutGroup>({500, 100});
    Child(row, {100, 100});
    Child(row, {100, 100});
    ui.rig.Step();
    ExpectWorldRects({{0, 0, 100, 100}, {100, 0, 100, 100}});

    // A sliding row moves its panels through the left padding alone.
    row.padding.left = -250;
    ui.rig.Step();
    ExpectWorldRects({{-250, 0, 100, 100}, {-150, 0, 100, 100}});

    row.spacing = 30;
    LayoutGroup::MarkLayoutForRebuild(*row.GetComponent<RectTransform>());
    ExpectWorldRects({{-250, 0, 100, 100}, {-120, 0, 100, 100}});
}

}  // namespace
