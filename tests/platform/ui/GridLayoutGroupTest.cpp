#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/DragReorder.h"
#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using Vorn::Platform::Testing::UiScene;

namespace {

// A grid whose rectangle sits in the canvas's lower left corner, so children's world rects
// read as offsets from the grid's corner.
class GridLayoutGroupTest : public ::testing::Test {
protected:
    GridLayoutGroup& MakeGrid(Vector2 size) {
        RectTransform& rect = ui.Element("grid", {}, size);
        rect.anchorMin({0, 0});
        rect.anchorMax({0, 0});
        rect.pivot({0, 0});
        rect.anchoredPosition({0, 0});
        return rect.gameObject().AddComponent<GridLayoutGroup>();
    }
    void AddChildren(GridLayoutGroup& grid, int n) {
        for (int i = 0; i < n; ++i) {
            RectTransform& rect = ui.Element("cell" + std::to_string(children.size()), {}, {7, 9},
                                             &grid.gameObject());
            children.push_back(&rect);
        }
    }
    // The lower left corners of the children, in child-list order.
    std::vector<Vector2> Corners() const {
        std::vector<Vector2> corners;
        for (const RectTransform* child : children) {
            const Rect r = child->worldRect();
            corners.push_back({r.x, r.y});
        }
        return corners;
    }

    UiScene ui;
    std::vector<RectTransform*> children;
};

TEST_F(GridLayoutGroupTest, FillsRowsFromTheUpperLeftWithCellsOfOneSize) {
    GridLayoutGroup& grid = MakeGrid({400, 300});
    grid.cellSize = {100, 50};
    grid.spacing = 10;
    grid.columns = 3;
    grid.padding = {5, 0, 20, 0};
    AddChildren(grid, 5);
    children[1]->pivot({0, 1});  // a pivot does not move the cell
    grid.LayoutNow();
    // Rows 50 high from 300 - 20 down; the short last row starts under the first column.
    const std::vector<Vector2> expected = {{5, 230}, {115, 230}, {225, 230}, {5, 170}, {115, 170}};
    ASSERT_EQ(Corners().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(Corners()[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(Corners()[i].y, expected[i].y, 1e-3f) << i;
        EXPECT_NEAR(children[i]->worldRect().width, 100, 1e-3f) << i;
        EXPECT_NEAR(children[i]->worldRect().height, 50, 1e-3f) << i;
    }
}

TEST_F(GridLayoutGroupTest, WithoutAColumnCountAsManyCellsAsTheWidthHoldsMakeARow) {
    struct Case {
        float width;
        int columns;
    };
    // Three cells of 100 with two gaps of 10 need 320.
    for (const Case c : {Case{319, 2}, Case{320, 3}, Case{50, 1}}) {
        UiScene scene;
        RectTransform& rect = scene.Element("grid", {}, {c.width, 200});
        auto& grid = rect.gameObject().AddComponent<GridLayoutGroup>();
        grid.cellSize = {100, 100};
        grid.spacing = 10;
        EXPECT_EQ(grid.ColumnCount(), c.columns) << c.width;
    }
}

TEST_F(GridLayoutGroupTest, AlignmentPlacesTheBlockAndInactiveChildrenTakeNoCell) {
    GridLayoutGroup& grid = MakeGrid({400, 300});
    grid.cellSize = {100, 100};
    grid.columns = 2;
    grid.childAlignment = TextAnchor::MiddleCenter;
    AddChildren(grid, 4);
    children[1]->gameObject().SetActive(false);
    grid.LayoutNow();
    // Three cells in two rows: a block of 200 x 200 in the middle of 400 x 300.
    const std::vector<Vector2> corners = Corners();
    EXPECT_EQ(corners[0], (Vector2{100, 150}));
    EXPECT_EQ(corners[2], (Vector2{200, 150}));
    EXPECT_EQ(corners[3], (Vector2{100, 50}));
}

TEST_F(GridLayoutGroupTest, ADraggedChildTakesTheCellItIsDroppedOn) {
    GridLayoutGroup& grid = MakeGrid({400, 300});
    grid.cellSize = {100, 100};
    grid.columns = 3;
    AddChildren(grid, 5);
    children[0]->gameObject().AddComponent<DragReorder>();
    ui.rig.Step();
    const Vector2 target = UiScene::Centre(*children[4]);  // second row, second cell
    ui.Drag(UiScene::Centre(*children[0]), target, 6);
    EXPECT_EQ(children[0]->gameObject().GetSiblingIndex(), 4);
    const Rect moved = children[0]->worldRect();
    EXPECT_NEAR(moved.x + moved.width / 2, target.x, 1e-3f);
    EXPECT_NEAR(moved.y + moved.height / 2, target.y, 1e-3f);
    EXPECT_EQ(Corners()[1], (Vector2{0, 200})) << "the others move up a cell";
}

// A grid that counts its layouts.
class CountingGrid : public GridLayoutGroup {
public:
    int layouts = 0;

protected:
    void Arrange() override {
        ++layouts;
        GridLayoutGroup::Arrange();
    }
};

// Each layout of a page of level buttons places every button again: a grid at rest must not
// lay out every frame, and a change of its own settings alone must still be laid out.
TEST_F(GridLayoutGroupTest, AtRestNothingIsLaidOutAgainAndACellOrColumnChangeIs) {
    RectTransform& rect = ui.Element("grid", {}, {400, 300});
    auto& grid = rect.gameObject().AddComponent<CountingGrid>();
    grid.cellSize = {100, 100};
    grid.columns = 3;
    AddChildren(grid, 5);
    ui.rig.Step(3);
    const int settled = grid.layouts;
    ui.rig.Step(10);
    EXPECT_EQ(grid.layouts, settled);

    grid.cellSize = {50, 40};
    ui.rig.Step();
    EXPECT_EQ(grid.layouts, settled + 1);
    EXPECT_NEAR(children[0]->worldRect().height, 40, 1e-3f);

    grid.columns = 1;
    ui.rig.Step();
    EXPECT_EQ(grid.layouts, settled + 2);
    EXPECT_NEAR(children[1]->worldRect().x, children[0]->worldRect().x, 1e-3f);
    ui.rig.Step(5);
    EXPECT_EQ(grid.layouts, settled + 2);

    // Something else on the screen animated (a finger of a tutorial) is no change for it...
    RectTransform& finger = ui.Element("finger", {}, {10, 10});
    ui.rig.Step();
    const int withFinger = grid.layouts;
    for (float x = 0; x < 50; x += 10) {
        finger.anchoredPosition({x, 0});
        ui.rig.Step();
    }
    EXPECT_EQ(grid.layouts, withFinger);
    // ...but a child moved by hand goes back to its cell by the end of the frame.
    const Rect cell = children[2]->worldRect();
    children[2]->anchoredPosition({500, 500});
    ui.rig.Step();
    EXPECT_EQ(children[2]->worldRect().x, cell.x);
    EXPECT_EQ(children[2]->worldRect().y, cell.y);
}

}  // namespace
