/*
 * Checks a sparse layer of tiles addressed by three-part cells, and the shared handles it stores.
 * Each fixture test gets its own rig and an empty layer, plus two tile kinds with different
 * colours. Tests write through SetTile and SetColor and read back through the getters, the count
 * and the two ways of listing cells. A tint lives with the tile in its cell, so the order of
 * SetTile and SetColor matters throughout.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "platform/headless/HeadlessRig.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/TileRef.h"

using namespace Vorn::Platform;

namespace {

class BoardLayerTest : public ::testing::Test {
protected:
    HeadlessRig rig;
    BoardLayer& layer = rig.scene().CreateObjectWith<BoardLayer>("layer");
    // Grey, while ball is white, so a tint check can tell which kind's colour a cell shows.
    TileRef wall = TileRef::Make({"wall", {0.5f, 0.5f, 0.5f, 1}, "wall"});
    TileRef ball = TileRef::Make({"ball", Color::white(), "ball"});
};

TEST(TileRefTest, KindsCompareByIdentityNotByContent) {
    const TileKind kind{"star", {1, 1, 0, 1}, "star"};
    const TileRef a = TileRef::Make(kind);
    // Made from the very same kind, yet unequal to the first: every Make gives a new identity, and
    // only copies share it.
    const TileRef lookAlike = TileRef::Make(kind);
    const TileRef copy = a;

    EXPECT_TRUE(a == copy);
    EXPECT_FALSE(a == lookAlike);
    EXPECT_TRUE(TileRef() == TileRef(nullptr));
    EXPECT_FALSE(a == TileRef());
    EXPECT_TRUE(static_cast<bool>(a));
    EXPECT_FALSE(static_cast<bool>(TileRef()));
}

TEST_F(BoardLayerTest, TileOutlivesTheContentThatMadeIt) {
    {
        // The inner scope drops the test's own handle, so the tile survives only if the layer
        // keeps a share in it.
        TileRef temporary = TileRef::Make({"marker", Color::white(), "marker"});
        layer.SetTile({3, 4, 0}, temporary);
    }
    // An assertion that stops the test, because the next line reads through the handle.
    ASSERT_TRUE(layer.GetTile({3, 4, 0}));
    EXPECT_EQ(layer.GetTile({3, 4, 0})->name, "marker");
}

TEST_F(BoardLayerTest, SetGetAndClearCellsAnywhere) {
    const std::vector<Cell> cells = {{0, 0, 0}, {-3, 2, 0}, {100, -7, 0}, {1, 1, 1}};
    for (Cell c : cells)
        layer.SetTile(c, wall);
    layer.SetTile({0, 0, 0}, ball);  // replaces, does not add

    // Five writes to four different cells leave four tiles.
    EXPECT_EQ(layer.tileCount(), 4);
    EXPECT_TRUE(layer.GetTile({0, 0, 0}) == ball);
    EXPECT_TRUE(layer.GetTile({-3, 2, 0}) == wall);
    EXPECT_TRUE(layer.HasTile({1, 1, 1}));
    EXPECT_FALSE(layer.HasTile({1, 1, 0})) << "z is part of the cell";
    EXPECT_FALSE(layer.GetTile({5, 5, 0}));

    layer.SetTile({-3, 2, 0}, {});
    layer.SetTile({42, 42, 0}, nullptr);  // clearing an empty cell is harmless
    EXPECT_FALSE(layer.HasTile({-3, 2, 0}));
    // Only the occupied cell lowers the count, from 4 to 3; the write to the empty cell leaves it
    // alone.
    EXPECT_EQ(layer.tileCount(), 3);

    layer.ClearAllTiles();
    EXPECT_EQ(layer.tileCount(), 0);
    EXPECT_FALSE(layer.HasTile({0, 0, 0}));
}

TEST_F(BoardLayerTest, TintBelongsToTheTileInTheCell) {
    const Cell c{2, 3, 0};
    const Color red{1, 0, 0, 1};

    layer.SetColor(c, red);
    EXPECT_EQ(layer.GetColor(c), Color::white()) << "an empty cell takes no tint";

    layer.SetTile(c, wall);
    EXPECT_EQ(layer.GetColor(c), wall->color) << "a new tile shows its kind's colour";
    layer.SetColor(c, red);
    EXPECT_EQ(layer.GetColor(c), red);

    layer.SetTile(c, ball);
    EXPECT_EQ(layer.GetColor(c), ball->color) << "a new kind replaces the old tint";
    layer.SetColor(c, red);
    // The red set just before must not wait in the empty cell for the next tile.
    layer.SetTile(c, {});
    layer.SetTile(c, wall);
    EXPECT_EQ(layer.GetColor(c), wall->color) << "clearing a cell drops its tint";
}

TEST_F(BoardLayerTest, VisitsEveryOccupiedCellAndListsThemInScanOrder) {
    const Color tint{0, 1, 0, 0.5f};
    layer.SetTile({2, 1, 0}, wall);
    layer.SetTile({0, 1, 0}, ball);
    layer.SetTile({5, 0, 0}, wall);
    layer.SetTile({-1, 0, 0}, wall);
    layer.SetColor({0, 1, 0}, tint);

    // Keyed by coordinates, so the check holds whatever order ForEachTile visits in.
    std::map<std::tuple<int, int, int>, std::pair<const TileKind*, Color>> seen;
    layer.ForEachTile([&](Cell c, const TileRef& tile, Color color) {
        seen[{c.x, c.y, c.z}] = {tile.get(), color};
    });
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.at({0, 1, 0}).first, ball.get());
    EXPECT_EQ(seen.at({0, 1, 0}).second, tint);
    EXPECT_EQ(seen.at({5, 0, 0}).first, wall.get());

    // Rows come first, then x within a row: (5, 0) precedes (0, 1) although its x is larger.
    EXPECT_EQ(layer.OccupiedCells(),
              (std::vector<Cell>{{-1, 0, 0}, {5, 0, 0}, {0, 1, 0}, {2, 1, 0}}));
}

}  // namespace
