/*
 * Checks TileMapHelper's static queries on a real BoardLayer inside a headless rig: sorting cells
 * by side and corner, finding cells by kind, bounds, empty neighbours, flooded regions and the
 * cell under the pointer. A test places tiles on the fixture's layer, passes it to the helper with
 * a board size where one is needed, and compares whole vectors, so the order of a result is
 * checked along with its contents. Kinds are shared TileRef values, and a default TileRef stands
 * for an empty cell. The pointer tests add cameras and a grid to the same scene and step the rig
 * before asking.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

#include "board/TileMapHelper.h"
#include "platform/core/GameObject.h"
#include "platform/headless/HeadlessRig.h"

using Vorn::Cell;
using Vorn::Size2;
using Vorn::MultiMap::TileMapHelper;
using namespace Vorn::Platform;

namespace {

class TileMapHelperTest : public ::testing::Test {
protected:
    void Fill(std::initializer_list<Cell> cells, const TileRef& tile) {
        for (Cell c : cells)
            layer.SetTile(c, tile);
    }

    // The rig comes first because the layer is created in its scene. The layer is held by
    // reference only and belongs to that scene.
    HeadlessRig rig;
    BoardLayer& layer = rig.scene().CreateObjectWith<BoardLayer>("layer");
    // Tests reuse these two refs instead of making equal ones, since a second TileRef with the
    // same contents counts as another kind.
    TileRef wall = TileRef::Make({"wall", Color::white(), "wall"});
    TileRef ball = TileRef::Make({"ball", Color::white(), "ball"});
};

// ---- Find

TEST_F(TileMapHelperTest, FindSortsCellsBySidesAndCornersOfABlock) {
    // In this 2 x 2 block each cell has two empty sides, so it appears in two side lists and is
    // one corner. Up is +y: {1, 2, 0} has nothing to its left or above it, which makes it leftUp.
    const std::vector<Cell> block = {{1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {2, 2, 0}};
    for (Cell c : block)
        layer.SetTile(c, wall);

    TileMapHelper::FindData data;
    TileMapHelper::Find(block, layer, data);

    EXPECT_EQ(data.leftList, (std::vector<Cell>{{1, 1, 0}, {1, 2, 0}}));
    EXPECT_EQ(data.rightList, (std::vector<Cell>{{2, 1, 0}, {2, 2, 0}}));
    EXPECT_EQ(data.upList, (std::vector<Cell>{{1, 2, 0}, {2, 2, 0}}));
    EXPECT_EQ(data.downList, (std::vector<Cell>{{1, 1, 0}, {2, 1, 0}}));
    EXPECT_EQ(data.leftUp, (Cell{1, 2, 0}));
    EXPECT_EQ(data.leftDown, (Cell{1, 1, 0}));
    EXPECT_EQ(data.rightUp, (Cell{2, 2, 0}));
    EXPECT_EQ(data.rightDown, (Cell{2, 1, 0}));
}

// The layer stays empty here, so Find sorts the listed cells by what surrounds them and does not
// need a tile on the cells themselves. With several candidates for one corner the later one
// replaces the earlier, so swapping the input swaps the answer.
TEST_F(TileMapHelperTest, FindReportsTheLastCandidateInInputOrder) {
    // Two lone cells: each is a candidate for all four corners.
    const Cell a{5, 5, 0};
    const Cell b{8, 3, 0};
    TileMapHelper::FindData data;

    TileMapHelper::Find({a, b}, layer, data);
    for (Cell corner : {data.leftUp, data.rightUp, data.leftDown, data.rightDown}) {
        EXPECT_EQ(corner, b);
    }
    TileMapHelper::Find({b, a}, layer, data);
    for (Cell corner : {data.leftUp, data.rightUp, data.leftDown, data.rightDown}) {
        EXPECT_EQ(corner, a);
    }
}

TEST_F(TileMapHelperTest, FindWithoutACornerCannotBeToldFromACornerAtTheOrigin) {
    // Two full rows; only the lower one is asked about, so no cell has an empty upper side.
    Fill({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, wall);
    TileMapHelper::FindData noCorner;
    // Each asked cell has a wall above it in row 2, so upList stays empty and both upper corners
    // keep their zero value. The row below is empty, so the lower corners are found at the two
    // ends, x = 0 and x = 2.
    TileMapHelper::Find({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, layer, noCorner);
    EXPECT_TRUE(noCorner.upList.empty());
    EXPECT_EQ(noCorner.leftUp, Cell::zero());
    EXPECT_EQ(noCorner.rightUp, Cell::zero());
    EXPECT_EQ(noCorner.leftDown, (Cell{0, 1, 0}));
    EXPECT_EQ(noCorner.rightDown, (Cell{2, 1, 0}));

    layer.ClearAllTiles();
    TileMapHelper::FindData origin;
    // A lone cell at the origin really is its own leftUp corner, yet the value equals the one
    // above where no corner exists. A caller must not take a zero corner as proof of either case;
    // an empty upList does rule out an upper corner.
    TileMapHelper::Find({Cell::zero()}, layer, origin);
    EXPECT_EQ(origin.leftUp, noCorner.leftUp);
}

TEST_F(TileMapHelperTest, FindStartsFromAFreshRecord) {
    TileMapHelper::FindData data;
    data.leftUp = {9, 9, 0};
    data.leftList = {{9, 9, 0}};
    data.downList = {{7, 7, 0}};

    // Even an empty input must clear what the record held, otherwise a reused FindData would mix
    // cells of two calls.
    TileMapHelper::Find({}, layer, data);
    EXPECT_EQ(data.leftUp, Cell::zero());
    EXPECT_TRUE(data.leftList.empty());
    EXPECT_TRUE(data.downList.empty());
}

// ---- Kinds

TEST_F(TileMapHelperTest, GetAllByBaseKeepsListOrderOrScanOrderAndMatchesByIdentity) {
    // Copies the wall's contents into a new ref. The cell {1, 1, 0} that holds it must not count
    // as wall, though all its fields are equal.
    const TileRef wallLookAlike = TileRef::Make(*wall);
    Fill({{2, 0, 0}, {0, 1, 0}, {1, 0, 0}, {9, 9, 0}}, wall);
    layer.SetTile({1, 1, 0}, wallLookAlike);

    // Of the five asked cells, {1, 1, 0} holds the look-alike and {3, 3, 0} is empty, so three
    // remain in the order asked. The wall at {2, 0, 0} is missing from the result because it was
    // not listed.
    const std::vector<Cell> asked = {{0, 1, 0}, {1, 1, 0}, {3, 3, 0}, {9, 9, 0}, {1, 0, 0}};
    EXPECT_EQ(TileMapHelper::GetAllByBase(asked, wall, layer),
              (std::vector<Cell>{{0, 1, 0}, {9, 9, 0}, {1, 0, 0}}))
        << "a listed cell counts even off the board";
    EXPECT_EQ(TileMapHelper::GetAllByBase(wall, layer, {3, 2}),
              (std::vector<Cell>{{1, 0, 0}, {2, 0, 0}, {0, 1, 0}}))
        << "bottom row first, left to right, board cells only";

    // An empty ref matches nothing, not even the listed empty cell {3, 3, 0}, so this call cannot
    // be used to search for free cells.
    EXPECT_TRUE(TileMapHelper::GetAllByBase(asked, {}, layer).empty());
    EXPECT_TRUE(TileMapHelper::GetAllByBase({}, layer, {3, 2}).empty());
}

TEST_F(TileMapHelperTest, GetUniqTileBaseListsKindsInOrderOfFirstAppearance) {
    EXPECT_TRUE(TileMapHelper::GetUniqTileBase(layer, {4, 4}).empty());

    const TileRef star = TileRef::Make({"star", Color::white(), "star"});
    // The scan goes row by row from the bottom: ball is met first at {3, 0, 0}, then wall at {1,
    // 1, 0}. The second ball and the second wall add nothing.
    Fill({{3, 0, 0}, {0, 2, 0}}, ball);
    Fill({{1, 1, 0}, {3, 3, 0}}, wall);
    layer.SetTile({5, 0, 0}, star);  // off the board
    EXPECT_EQ(TileMapHelper::GetUniqTileBase(layer, {4, 4}), (std::vector<TileRef>{ball, wall}));
}

// ---- Bounds and offers

TEST(TileMapHelperBounds, MinimumIsInsideMaximumIsOutsideZIsIgnored) {
    struct Case {
        Cell cell;
        Size2 borderMin;
        Size2 borderMax;
        bool inside;
    };
    // A cell is inside when min <= cell < max on both axes. On a 3 x 2 board x = 2 passes and x =
    // 3 fails. The last case is an empty range, which does not contain even its own minimum.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0}, {3, 2}, true},   {{2, 1, 0}, {0, 0}, {3, 2}, true},
        {{3, 0, 0}, {0, 0}, {3, 2}, false},  {{0, 2, 0}, {0, 0}, {3, 2}, false},
        {{-1, 0, 0}, {0, 0}, {3, 2}, false}, {{0, -1, 0}, {0, 0}, {3, 2}, false},
        {{1, 1, 7}, {0, 0}, {3, 2}, true},   {{1, 1, 0}, {1, 1}, {3, 3}, true},
        {{2, 2, 0}, {1, 1}, {3, 3}, true},   {{0, 1, 0}, {1, 1}, {3, 3}, false},
        {{1, 0, 0}, {1, 1}, {3, 3}, false},  {{3, 2, 0}, {1, 1}, {3, 3}, false},
        {{2, 3, 0}, {1, 1}, {3, 3}, false},  {{0, 0, 0}, {0, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "cell " << c.cell.x << "," << c.cell.y << " in [" << c.borderMin.x << ","
                     << c.borderMin.y << " .. " << c.borderMax.x << "," << c.borderMax.y << ")");
        EXPECT_EQ(TileMapHelper::checkBounds(c.cell, c.borderMin, c.borderMax), c.inside);
        // The overload without a minimum must agree with a minimum of {0, 0}, so it is compared
        // only for those cases.
        if (c.borderMin == Size2{0, 0}) {
            EXPECT_EQ(TileMapHelper::checkBounds(c.cell, c.borderMax), c.inside);
        }
    }
}

TEST_F(TileMapHelperTest, CheckAndAddTakesMatchingInBoundsCellsOnce) {
    layer.SetTile({1, 0, 0}, wall);
    std::vector<Cell> list;

    // All seven calls share one list, so their order matters: the second is refused only because
    // the first has already added the cell.
    TileMapHelper::CheckAndAdd({0, 0, 0}, {}, layer, list, Size2{2, 2});    // empty: taken
    TileMapHelper::CheckAndAdd({0, 0, 0}, {}, layer, list, Size2{2, 2});    // already listed
    TileMapHelper::CheckAndAdd({1, 0, 0}, {}, layer, list, Size2{2, 2});    // occupied
    TileMapHelper::CheckAndAdd({2, 0, 0}, {}, layer, list, Size2{2, 2});    // off the board
    TileMapHelper::CheckAndAdd({1, 0, 0}, ball, layer, list, Size2{2, 2});  // other kind
    TileMapHelper::CheckAndAdd({1, 0, 0}, wall, layer, list, Size2{2, 2});  // same kind
    // This overload takes both borders. The cell lies inside [1,0 .. 2,1) and has the wanted kind,
    // so being listed already is the one thing that keeps it out.
    TileMapHelper::CheckAndAdd({1, 0, 0}, wall, layer, list, Size2{1, 0}, Size2{2, 1});
    EXPECT_EQ(list, (std::vector<Cell>{{0, 0, 0}, {1, 0, 0}}));
}

// ---- Empty neighbours

TEST_F(TileMapHelperTest, GetEmptyAtBoardCornersGivesInBoundsCellsInFixedOrder) {
    // The last argument adds the diagonal neighbours after the straight ones. From {0, 0, 0} that
    // appends {1, 1, 0}; the neighbours at x or y = -1 are dropped.
    const Size2 board{3, 3};
    EXPECT_EQ(TileMapHelper::GetEmpty({0, 0, 0}, layer, board, false),
              (std::vector<Cell>{{1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(TileMapHelper::GetEmpty({0, 0, 0}, layer, board, true),
              (std::vector<Cell>{{1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_EQ(TileMapHelper::GetEmpty({2, 2, 0}, layer, board, true),
              (std::vector<Cell>{{1, 2, 0}, {2, 1, 0}, {1, 1, 0}}));

    // A taken cell blocks only itself: the diagonals on either side of it are still reported.
    layer.SetTile({1, 1, 0}, wall);
    EXPECT_EQ(TileMapHelper::GetEmpty({1, 0, 0}, layer, board, true),
              (std::vector<Cell>{{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}}))
        << "left, right, (up is taken), left+up, right+up";
}

TEST_F(TileMapHelperTest, GetAllEmptyCollectsEachEmptyNeighbourOnceInScanOrder) {
    // The ball at {0, 0, 0} gives {1, 0, 0} and {0, 1, 0}. The one at {2, 0, 0} also touches {1,
    // 0, 0}, which is already listed, so it adds just {2, 1, 0}.
    Fill({{2, 0, 0}, {0, 0, 0}}, ball);
    layer.SetTile({1, 1, 0}, wall);
    EXPECT_EQ(TileMapHelper::GetAllEmpty(ball, layer, {3, 3}, false),
              (std::vector<Cell>{{1, 0, 0}, {0, 1, 0}, {2, 1, 0}}));
    // The only wall is at {1, 1, 0}, outside a 1 x 1 board, so there is no tile to look around.
    EXPECT_TRUE(TileMapHelper::GetAllEmpty(wall, layer, {1, 1}, true).empty());
}

// ---- Connected regions

TEST_F(TileMapHelperTest, GetNeighboursFromAStartThatCannotBelongIsEmpty) {
    // The start must be on the board and hold the asked kind. The calls try a start off the left
    // edge, one off the right edge, a wall asked for as ball, a wall asked for as empty, and an
    // empty cell asked for as wall.
    layer.SetTile({1, 1, 0}, wall);
    EXPECT_TRUE(TileMapHelper::GetNeighbours({-1, 0, 0}, {}, layer, {3, 3}).empty());
    EXPECT_TRUE(TileMapHelper::GetNeighbours({3, 1, 0}, {}, layer, {3, 3}).empty());
    EXPECT_TRUE(TileMapHelper::GetNeighbours({1, 1, 0}, ball, layer, {3, 3}).empty());
    EXPECT_TRUE(TileMapHelper::GetNeighbours({1, 1, 0}, {}, layer, {3, 3}).empty());
    EXPECT_TRUE(TileMapHelper::GetNeighbours({0, 0, 0}, wall, layer, {3, 3}).empty());
}

TEST_F(TileMapHelperTest, GetNeighboursFloodsAnEmptyBoardBreadthFirstFromTheStart) {
    // Each cell tries left, right, up, then down. After the start's four neighbours, {0, 1, 0}
    // adds {0, 2, 0} and {0, 0, 0}, then {2, 1, 0} adds the two right corners.
    EXPECT_EQ(TileMapHelper::GetNeighbours({1, 1, 0}, {}, layer, {3, 3}),
              (std::vector<Cell>{{1, 1, 0},
                                 {0, 1, 0},
                                 {2, 1, 0},
                                 {1, 2, 0},
                                 {1, 0, 0},
                                 {0, 2, 0},
                                 {0, 0, 0},
                                 {2, 2, 0},
                                 {2, 0, 0}}));
}

TEST_F(TileMapHelperTest, GetNeighboursStopsAtOtherKindsAndTheBoardEdge) {
    // w w b .      row 1
    // w b w w w    row 0 (the last w is off a 4-wide board)
    Fill({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, wall);
    // The walls at {1, 1, 0} and {2, 0, 0} touch only at a corner, which does not join them, so
    // the two floods give separate regions.
    Fill({{1, 0, 0}, {2, 1, 0}}, ball);
    EXPECT_EQ(TileMapHelper::GetNeighbours({0, 0, 0}, wall, layer, {4, 2}),
              (std::vector<Cell>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_EQ(TileMapHelper::GetNeighbours({2, 0, 0}, wall, layer, {4, 2}),
              (std::vector<Cell>{{2, 0, 0}, {3, 0, 0}}));
}

TEST_F(TileMapHelperTest, GetNeighboursCapsARegionAtTheRoundLimitInBreadthFirstOrder) {
    struct Case {
        Size2 board;
        size_t expected;
    };
    const Cell start{50, 50, 0};
    // A region holds at most 10000 cells. The 100 x 100 board fits exactly, 101 x 100 has 10100
    // cells and is cut, and 60 x 60 is returned whole with 3600.
    for (const Case& c : {Case{{100, 100}, 10000}, Case{{101, 100}, 10000}, Case{{120, 120}, 10000},
                          Case{{60, 60}, 3600}}) {
        SCOPED_TRACE(testing::Message() << "board " << c.board.x << "x" << c.board.y);
        const std::vector<Cell> region = TileMapHelper::GetNeighbours(start, {}, layer, c.board);
        ASSERT_EQ(region.size(), c.expected);
        EXPECT_EQ(region.front(), start);

        // On an open board the flood reaches cells in order of their distance from the start,
        // so a cut region holds every cell nearer than the farthest one it holds.
        std::set<std::tuple<int, int>> seen;
        int previous = 0;
        for (Cell cell : region) {
            ASSERT_TRUE(TileMapHelper::checkBounds(cell, c.board));
            ASSERT_TRUE(seen.insert({cell.x, cell.y}).second) << "listed twice";
            const int distance = std::abs(cell.x - start.x) + std::abs(cell.y - start.y);
            ASSERT_GE(distance, previous);
            // Distances never fall along the list, so after the loop this is the largest distance
            // in the region.
            previous = distance;
        }
        for (int y = 0; y < c.board.y; ++y) {
            for (int x = 0; x < c.board.x; ++x) {
                // The comparison is strict because the cut may fall within the outermost ring,
                // where some cells are then missing.
                if (std::abs(x - start.x) + std::abs(y - start.y) < previous) {
                    ASSERT_TRUE(seen.count({x, y})) << x << "," << y;
                }
            }
        }
    }
}

// ---- The pointer

class PointerToCellTest : public TileMapHelperTest {
protected:
    Camera& AddCamera(const char* name, Vector3 position, const char* tag = "") {
        auto& camera = rig.scene().CreateObjectWith<Camera>(name);
        camera.transform().position(position);
        camera.orthographicSize = 7;
        camera.gameObject().tag(tag);
        return camera;
    }
    // Pixels count from the bottom left. The frame is stepped after the pointer is set, so a query
    // follows a frame that ran with the new position.
    void PointAt(Vector2 pixels) {
        rig.backend().SetPointer(pixels);
        rig.Step();
    }

    Grid& grid = rig.scene().CreateObjectWith<Grid>("grid");
};

TEST_F(PointerToCellTest, InactiveOrMissingCameraFallsBackToTheMainCamera) {
    rig.backend().SetScreenSize({1080, 1920});
    AddCamera("main", {4, 7, -10}, "MainCamera");
    Camera& editor = AddCamera("editor", {-20, -20, -10});
    // Three quarters across and up: x = 4 + 0.5 * 7 * 1080 / 1920, y = 7 + 0.5 * 7.
    PointAt({810, 1440});

    // Cells round down, also below zero: the point is near x = -18.03, y = -16.5, which gives -19
    // and -17. Cutting off the fraction would give -18 and -16.
    EXPECT_EQ(TileMapHelper::GetTilePositionByMouse(grid, &editor), (Cell{-19, -17, 0}))
        << "an active camera given is the one used";
    EXPECT_EQ(TileMapHelper::GetTilePositionByMouse(grid, nullptr), (Cell{5, 10, 0}));
    editor.gameObject().SetActive(false);
    EXPECT_EQ(TileMapHelper::GetTilePositionByMouse(grid, &editor), (Cell{5, 10, 0}));

    rig.backend().PressPointer();
    PointAt({0, 1919});
    EXPECT_EQ(TileMapHelper::GetTilePositionByMouse(grid, &editor), (Cell{0, 13, 0}))
        << "x = 4 - 3.9375 at the left edge, just below the top; the press plays no part";
}

TEST_F(PointerToCellTest, WithNoCameraAtAllTheAnswerIsTheOrigin) {
    Camera& editor = AddCamera("editor", {-20, -20, -10});
    editor.gameObject().SetActive(false);
    PointAt({810, 1440});
    // The inactive camera is not used and no main camera exists to replace it. The result equals
    // that of a pointer over the origin cell, so a caller cannot tell the two apart.
    EXPECT_EQ(TileMapHelper::GetTilePositionByMouse(grid, nullptr), Cell::zero());
    EXPECT_EQ(TileMapHelper::GetTilePositionByMouse(grid, &editor), Cell::zero());
}

}  // namespace
