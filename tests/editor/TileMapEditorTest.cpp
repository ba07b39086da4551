/*
 * Drives the tile map editor as a user would, through palette clicks, pointer presses on the board
 * and the editor's commands, and checks the tiles, labels, log lines and stored records that
 * follow. The level store holds the board size, the current level id and the records, and the
 * editor follows its changes from StartEdit until EndEdit. The board has two layers, tiles and
 * floor, and two switches decide which one a press changes and whether it puts or erases. Edits
 * reach a record only through SaveCurrent, which also writes the list to the preferences. The
 * tests build a fresh EditorScene for each case, so no board state carries over.
 */
#include "editor/TileMapEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/RecordingShareSheet.h"
#include "platform/storage/Preferences.h"
#include "tests/ReadFile.h"
#include "tests/editor/EditorScene.h"

namespace Vorn::Testing {
namespace {

using Platform::Color;

TEST(TileMapEditorPalette, IsBuiltOnceFromTheStoresKindsWithTheirPicturesAndTints) {
    EditorScene s;
    auto& kinds = s.board.levels->tiles;
    ASSERT_EQ(s.entries->children().size(), kinds.size());
    // Entry i has to stand for kind i: a click on it selects tiles[i], and that index is also what
    // a saved level holds as its tile id.
    for (size_t i = 0; i < kinds.size(); ++i) {
        Platform::GameObject& entry = s.Entry(static_cast<int>(i));
        EXPECT_TRUE(entry.activeSelf());
        EXPECT_EQ(entry.Find("Label")->GetComponent<Platform::Text>()->text(), kinds[i]->name);
        EXPECT_EQ(entry.Find("Holder/Picture")->GetComponent<Platform::Image>()->sprite,
                  kinds[i]->pictureId);
        EXPECT_EQ(entry.GetComponent<Platform::Image>()->sprite, "frame");
        EXPECT_TRUE(entry.Find("Badge")->GetComponent<Platform::Image>()->sprite.empty());
    }
    EXPECT_EQ(s.Entry(1).Find("Holder/Picture")->GetComponent<Platform::Image>()->color,
              EditorScene::markerTint);
    EXPECT_EQ(s.Entry(2).Find("Holder/Picture")->GetComponent<Platform::Image>()->color,
              Color::white())
        << "a see-through tint leaves the image colour as it was";

    // A second call must not add a second set of entries, so the child count stays equal to the
    // number of kinds.
    s.editor->InitSelectTile();
    EXPECT_EQ(s.entries->children().size(), kinds.size());

    // Entry 0 is current at start, and the current-tile button opens the palette.
    EXPECT_EQ(s.editor->currentTileBase, kinds[0]);
    EXPECT_EQ(s.tileName->text(), "wall");
    s.tileButton->Click();
    EXPECT_TRUE(s.panel->activeSelf());
}

TEST(TileMapEditorPalette, ChoosingAnEntryMakesItCurrentAndClosesThePalette) {
    EditorScene s;
    s.tileButton->Click();
    s.Entry(1).GetComponent<Platform::Button>()->Click();
    EXPECT_EQ(s.editor->currentTileBase, s.board.levels->tiles[1]);
    EXPECT_EQ(s.tileName->text(), "marker");
    EXPECT_EQ(s.tileImage->sprite, "markerPicture");
    // The tint has to follow the picture to the button, which showed kind 0 until now.
    EXPECT_EQ(s.tileImage->color, EditorScene::markerTint);
    EXPECT_FALSE(s.panel->activeSelf());

    s.tileButton->Click();
    EXPECT_TRUE(s.panel->activeSelf()) << "the current-tile button opens the palette again";

    // A kind outside the palette changes nothing.
    s.editor->SelectTile(7, nullptr);
    EXPECT_EQ(s.editor->currentTileBase, s.board.levels->tiles[1]);
    // The button opens the palette and does not toggle it: it was open before the refused choice,
    // and a toggle would now close it.
    s.tileButton->Click();
    EXPECT_TRUE(s.panel->activeSelf());
}

TEST(TileMapEditorPalette, EntriesThatOutliveTheEditorDoNothing) {
    EditorScene s;
    // Fetched while the editor still exists. The palette objects stay in the scene after it is
    // destroyed, so their click handlers can still run and must cope without it.
    Platform::Button* entry = s.Entry(1).GetComponent<Platform::Button>();
    s.board.rig.scene().DestroyImmediate(*s.editor);
    entry->Click();
    s.tileButton->Click();
    EXPECT_FALSE(s.panel->activeSelf());
}

TEST(TileMapEditorPresses, EditOnlyCellsOfTheBoardSize) {
    EditorScene s;
    s.Editing();
    // Cells count from 0, so a 6 x 5 board ends at (5, 4); x = 6 and y = 5 are the first values
    // outside.
    s.board.levels->SetMapSize({6, 5});
    struct Case {
        Cell cell;
        bool edited;
    };
    const std::vector<Case> cases = {
        {{-1, 0, 0}, false}, {{6, 0, 0}, false}, {{0, 5, 0}, false},
        {{0, 0, 0}, true},   {{5, 4, 0}, true},
    };
    for (const Case& c : cases) {
        s.board.Press(c.cell);
        EXPECT_EQ(s.board.field->HasTile(c.cell), c.edited) << c.cell.x << "," << c.cell.y;
    }
    // The total catches a refused press that lands on some other cell, for example (6, 0) pulled
    // back to (5, 0).
    EXPECT_EQ(s.board.field->tileCount(), 2);
}

TEST(TileMapEditorPresses, PutTheSelectedKindOrTheFloorOrEmptyTheCell) {
    EditorScene s;
    TileMapEditor& editor = s.Editing();
    editor.SelectTile(1, nullptr);
    const Cell cell{2, 2, 0};

    s.board.Press(cell);
    EXPECT_EQ(s.board.field->GetTile(cell), s.board.levels->tiles[1]);
    EXPECT_EQ(s.board.field->GetColor(cell), Color::white()) << "put tiles are tinted white";
    EXPECT_EQ(editor.editTileMap.get(), s.board.field);

    editor.editBack(true);
    // Emptied first, so that the floor tile found afterwards can only come from the press.
    s.board.floor->SetTile(cell, nullptr);
    s.board.Press(cell);
    EXPECT_EQ(s.board.floor->GetTile(cell), s.board.floorTile) << "whatever kind is selected";
    EXPECT_EQ(s.board.field->GetTile(cell), s.board.levels->tiles[1]);

    // Erasing follows the chosen layer as well: the floor cell goes first because editBack is
    // still true, and the tile goes after switching back.
    editor.addOrClear(false);
    s.board.Press(cell);
    EXPECT_FALSE(s.board.floor->HasTile(cell));
    editor.editBack(false);
    s.board.Press(cell);
    EXPECT_FALSE(s.board.field->HasTile(cell));
}

TEST(TileMapEditorPresses, AreIgnoredWhileNotEditingOverTheInterfaceAndWhileHeld) {
    EditorScene s;
    TileMapEditor& editor = s.Editing();
    editor.canEdit(false);
    s.board.Press({1, 1, 0});
    EXPECT_EQ(s.board.field->tileCount(), 0);

    editor.canEdit(true);
    auto& backend = s.board.rig.backend();
    // Press, drag and release get a frame each. Only the frame in which the press begins may edit,
    // so (1, 1) gets a tile and (2, 1), reached with the pointer still down, does not.
    backend.SetPointer(BoardScene::Pixel({1, 1, 0}));
    backend.PressPointer();
    s.board.rig.Step();
    backend.SetPointer(BoardScene::Pixel({2, 1, 0}));  // dragged while held
    s.board.rig.Step();
    backend.ReleasePointer();
    s.board.rig.Step();
    EXPECT_EQ(s.board.field->OccupiedCells(), (std::vector<Cell>{{1, 1, 0}}));

    // Comes last, because nothing in this test takes the cover away again and later presses would
    // be ignored too.
    s.board.CoverScreenWithUI();
    s.board.Press({3, 3, 0});
    EXPECT_FALSE(s.board.field->HasTile({3, 3, 0}));
}

// A 6 x 6 board the author worked on: two tiles, one of them in the last column and row, a
// floor cell painted where the checkerboard has none (tinted), and one of the checkerboard's
// cells erased.
struct WorkedBoard {
    // In the last column and the last row at once, so narrowing to 5 columns and lowering to 5
    // rows both drop it.
    static constexpr Cell corner{5, 5, 0};
    static constexpr Cell inner{1, 1, 0};
    // The checkerboard fills cells whose x + y is odd; 0 + 0 is even, so a floor tile here can
    // only be the author's.
    static constexpr Cell painted{0, 0, 0};
    // 1 + 0 is odd, so a rebuilt checkerboard would bring this floor cell back.
    static constexpr Cell erased{1, 0, 0};
    // Differs from white, so a floor cell that was rebuilt rather than kept shows up by its
    // colour.
    static constexpr Color paintedTint{0.5f, 0.5f, 1, 1};

    // The size is set before the presses, since they are judged against it. The presses go through
    // the editor and depend on its switches, so their order matters: tiles first, then floor
    // painting, then floor erasing.
    explicit WorkedBoard(EditorScene& s) : store(*s.board.levels) {
        TileMapEditor& editor = s.Editing();
        store.SetMapSize({6, 6});
        editor.SelectTile(1, nullptr);
        s.board.Press(inner);
        s.board.Press(corner);
        editor.editBack(true);
        s.board.Press(painted);
        store.background->SetColor(painted, paintedTint);
        editor.addOrClear(false);
        s.board.Press(erased);
        // Both switches go back to putting tiles on the tile layer, so presses made after
        // construction do what a test would expect.
        editor.addOrClear(true);
        editor.editBack(false);
    }

    // Refers to the scene's store, so the EditorScene must outlive this object.
    LevelManagerDatas& store;
};

TEST(TileMapEditorSize, AStepKeepsTheWorkWithinTheNewSizeAndDropsOnlyWhatFallsOutside) {
    struct Case {
        void (TileMapEditor::*step)();
        Size2 to;
    };
    const std::vector<Case> cases = {
        {&TileMapEditor::MapSizeNextX, {7, 6}},
        {&TileMapEditor::MapSizePreviousX, {5, 6}},
        {&TileMapEditor::MapSizeNextY, {6, 7}},
        {&TileMapEditor::MapSizePreviousY, {6, 5}},
    };
    // Each step starts from its own fresh 6 x 6 board; steps taken one after another would mix
    // their effects.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << " x " << c.to.y);
        EditorScene s;
        const WorkedBoard board(s);
        LevelManagerDatas& store = board.store;
        const bool shrinks = c.to.x < 6 || c.to.y < 6;

        (s.editor->*c.step)();
        EXPECT_EQ(store.currentSize(), c.to);
        EXPECT_EQ(s.sizeX->text(), std::to_string(c.to.x));
        EXPECT_EQ(s.sizeY->text(), std::to_string(c.to.y));
        EXPECT_EQ(s.fitting->tilemapSize, c.to);
        // The refresh line must be the last one logged, so the step may not cause another logged
        // command after it.
        EXPECT_EQ(s.EditorLines().back(), "TileMapEditor:RefreshMapSize((" +
                                              std::to_string(c.to.x) + ", " +
                                              std::to_string(c.to.y) + "))");

        EXPECT_EQ(store.tilemap->GetTile(WorkedBoard::inner), store.tiles[1]);
        EXPECT_EQ(store.tilemap->GetColor(WorkedBoard::inner), Color::white());
        EXPECT_EQ(store.tilemap->HasTile(WorkedBoard::corner), !shrinks)
            << "only the tile the smaller size leaves off the board goes";
        EXPECT_EQ(store.tilemap->tileCount(), shrinks ? 1 : 2);

        // The floor: as the author left it on the cells both sizes share, the checkerboard on
        // the cells a larger size adds, nothing beyond the new size.
        EXPECT_TRUE(store.background->HasTile(WorkedBoard::painted));
        // The tint proves that the cell was carried over: a floor tile put back in its place would
        // have lost it.
        EXPECT_EQ(store.background->GetColor(WorkedBoard::painted), WorkedBoard::paintedTint);
        EXPECT_FALSE(store.background->HasTile(WorkedBoard::erased));
        for (const Cell& cell : store.background->OccupiedCells())
            EXPECT_TRUE(TileMapEditor::CheckBorder(cell, c.to)) << cell.x << "," << cell.y;
        // The 6 x 6 checkerboard has 18 cells (the painted one took the erased one's place);
        // a column or row added or cut holds 3 of them.
        const int added = c.to.x > 6 || c.to.y > 6 ? 3 : 0;
        const int cut = shrinks ? 3 : 0;
        // Growing gives 18 + 3 = 21 and shrinking 18 - 3 = 15. Column 5, for instance, loses its
        // floor at y = 0, 2 and 4.
        EXPECT_EQ(store.background->tileCount(), 18 + added - cut);
        // The pattern goes on into the new column: 6 + 1 is odd and gets floor, 6 + 0 is even and
        // stays bare.
        if (c.to.x > 6) {
            EXPECT_TRUE(store.background->HasTile({6, 1, 0}));
            EXPECT_FALSE(store.background->HasTile({6, 0, 0}));
        }
        EXPECT_FALSE(store.placeEmpty);
    }
}

// The size runs from 4 to 20 in both directions. A refused step must not even rebuild the board at
// the same size, as that would cost the author's work.
TEST(TileMapEditorSize, AStepTheBoundsSwallowChangesNothing) {
    struct Case {
        Size2 at;
        void (TileMapEditor::*step)();
    };
    const std::vector<Case> cases = {
        {{20, 20}, &TileMapEditor::MapSizeNextX},
        {{20, 20}, &TileMapEditor::MapSizeNextY},
        {{4, 4}, &TileMapEditor::MapSizePreviousX},
        {{4, 4}, &TileMapEditor::MapSizePreviousY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << " x " << c.at.y);
        EditorScene s;
        TileMapEditor& editor = s.Editing();
        LevelManagerDatas& store = *s.board.levels;
        store.SetMapSize(c.at);
        s.board.Press({1, 1, 0});
        s.board.Press({3, 3, 0});
        // An even cell, where the checkerboard puts nothing, so a needless rebuild of the floor
        // would show as a difference.
        store.background->SetTile({0, 0, 0}, store.backTile);
        const std::vector<Cell> tiles = store.tilemap->OccupiedCells();
        const std::vector<Cell> floor = store.background->OccupiedCells();
        // Counted after the set-up, so that just the lines logged by the step itself can make a
        // difference.
        const size_t lines = s.EditorLines().size();

        (editor.*c.step)();
        EXPECT_EQ(store.currentSize(), c.at);
        EXPECT_EQ(store.tilemap->OccupiedCells(), tiles);
        EXPECT_EQ(store.background->OccupiedCells(), floor);
        EXPECT_EQ(s.EditorLines().size(), lines) << "no size change to follow";
    }
}

TEST(TileMapEditorSize, LoadingALevelAfterStepsStillBuildsExactlyItsRecord) {
    EditorScene s;
    const WorkedBoard board(s);
    LevelManagerDatas& store = board.store;
    // The two steps leave a 7 x 5 board, larger than the 4 x 4 record loaded next, so leftovers of
    // the edit would stick out.
    s.editor->MapSizeNextX();
    s.editor->MapSizePreviousY();
    store.currentLevelID = 0;
    s.editor->LoadCurrent();
    const TileLevelData& record = *store.GetLevelData(0);
    EXPECT_EQ(store.currentSize(), record.size);
    std::vector<Cell> tiles = record.positions;
    // OccupiedCells lists cells by row and then by column, while a record keeps its own order. For
    // example (3, 0), (1, 2), (0, 2) sorts to (3, 0), (0, 2), (1, 2).
    std::sort(tiles.begin(), tiles.end(),
              [](Cell a, Cell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    EXPECT_EQ(store.tilemap->OccupiedCells(), tiles)
        << "the board layer holds the record's tiles and nothing of the edit";
    for (const Cell& cell : store.background->OccupiedCells()) {
        // A floor cell has to come from the record or from the checkerboard's odd cells; anything
        // else is left over from the edited floor.
        const bool recorded = std::count(record.backTiles.begin(), record.backTiles.end(), cell);
        EXPECT_TRUE(recorded || (cell.x + cell.y) % 2 == 1) << cell.x << "," << cell.y;
        EXPECT_TRUE(TileMapEditor::CheckBorder(cell, record.size));
    }
}

TEST(TileMapEditorSize, StartEditTwiceEndEditOnceStillFollowsTheStoreOnce) {
    EditorScene s;
    auto& store = *s.board.levels;
    s.editor->StartEdit();
    EXPECT_EQ(s.sizeX->text(), "8");
    // Two starts and one end leave one link to the store, although canEdit is already false. The
    // second EndEdit further down removes it.
    s.editor->StartEdit();
    s.editor->EndEdit();
    EXPECT_FALSE(s.editor->canEdit());

    // The text alone can't show a doubled handler, since writing "1" twice looks the same as
    // writing it once; the number of writes can.
    const int levelWrites = s.levelText->writeCount();
    store.currentLevelID = 0;
    store.NextLevel();
    EXPECT_EQ(s.levelText->text(), "1");
    EXPECT_EQ(s.levelText->writeCount(), levelWrites + 1);
    s.editor->MapSizeNextX();
    int refreshes = 0;
    for (const std::string& line : s.EditorLines())
        refreshes += line.starts_with("TileMapEditor:RefreshMapSize") ? 1 : 0;
    EXPECT_EQ(refreshes, 1);

    // With the last link gone the labels keep what they were last given, level "1" and width "9",
    // whatever the store does next.
    s.editor->EndEdit();
    store.NextLevel();
    s.editor->MapSizeNextX();
    EXPECT_EQ(s.levelText->text(), "1");
    EXPECT_EQ(s.sizeX->text(), "9");
}

TEST(TileMapEditorLevels, LoadShowsTheMoveCountAndSaveWritesItBack) {
    EditorScene s;
    TileMapEditor& editor = s.EditingLevel(1);
    auto& store = *s.board.levels;
    EXPECT_EQ(editor.countBubbles, 5);
    EXPECT_EQ(s.countText->text(), "5");
    EXPECT_EQ(store.currentSize(), (Size2{5, 4})) << "a 5 x 3 record loads at the minimum height";
    EXPECT_EQ(store.tilemap->GetTile({1, 1, 0}), store.tiles[1]);

    editor.AddBubbles(-7);
    EXPECT_EQ(s.countText->text(), "-2") << "the count has no bounds";
    // From 5 the count went to 5 - 7 = -2, and -2 + 4 = 2 is the score the save must put in the
    // record.
    editor.AddBubbles(4);
    editor.SaveCurrent();
    EXPECT_EQ(store.GetLevelData(1)->score, 2);
    EXPECT_EQ(store.GetLevelData(1)->positions, EditorLevels()[1].positions)
        << "saving with no tile changed keeps the tiles";
    // A save stores the whole list as one text, not just the level being edited.
    EXPECT_EQ(s.board.rig.preferences().GetString("savedLevels"),
              JsonHelper::ToJson(store.tileLevelDatas));

    // An edited board is captured into the record within the current size.
    editor.SelectTile(0, nullptr);
    // This cell exists only because loading raised the height from 3 to 4. It is also the last
    // cell in row order, which is why its tile is looked for at the end of the lists.
    s.board.Press({4, 3, 0});
    editor.SaveCurrent();
    EXPECT_EQ(store.GetLevelData(1)->tiles.back(), 0);
    EXPECT_EQ(store.GetLevelData(1)->positions.back(), (Cell{4, 3, 0}));
    // The record takes the size of the board, so the 5 x 3 level is now stored as 5 x 4.
    EXPECT_EQ(store.GetLevelData(1)->size, (Size2{5, 4}));
}

TEST(TileMapEditorLevels, ALevelIdOutsideTheListTouchesNoRecord) {
    // The list has two levels, so -1 and 2 are the ids just outside either end.
    for (int id : {-1, 2}) {
        EditorScene s;
        TileMapEditor& editor = s.EditingLevel(0);
        auto& store = *s.board.levels;
        // Unsaved work, which a refused load must not wipe.
        s.board.Press({3, 3, 0});
        const std::vector<TileLevelData> before = store.tileLevelDatas;

        store.currentLevelID = id;
        // A mark that no record holds: the two levels have counts 3 and 5, so a load that read one
        // of them would show.
        editor.countBubbles = 42;
        editor.LoadCurrent();
        EXPECT_EQ(editor.countBubbles, 42) << id;
        EXPECT_TRUE(store.tilemap->HasTile({3, 3, 0})) << "the board is left as it was";
        editor.SaveCurrent();
        EXPECT_EQ(store.tileLevelDatas, before) << id;
        EXPECT_FALSE(s.board.rig.preferences().HasKey("savedLevels")) << id;
    }
}

TEST(TileMapEditorLevels, ClearEmptiesBothLayersAndKeepsRecordAndCount) {
    EditorScene s;
    TileMapEditor& editor = s.EditingLevel(0);
    auto& store = *s.board.levels;
    // Clearing acts on the two layers alone. The record stays whole until a save, so loading the
    // level again can bring its content back.
    editor.ClearCurrent();
    EXPECT_EQ(store.tilemap->tileCount(), 0);
    EXPECT_EQ(store.background->tileCount(), 0);
    EXPECT_EQ(editor.countBubbles, 3);
    EXPECT_EQ(*store.GetLevelData(0), EditorLevels()[0]);
}

TEST(TileMapEditorLevels, ShareHandsTheStoredListToTheSheetAndEveryCommandLogsItsLine) {
    EditorScene s;
    auto sheet = std::make_unique<Platform::RecordingShareSheet>();
    // Taken before the move. Moving the unique_ptr leaves the sheet itself where it is, so the
    // reference holds for as long as the sheet is the default instance.
    auto& requests = sheet->requests;
    Platform::ShareSheet::defaultInstance(std::move(sheet));
    TileMapEditor& editor = s.Editing();
    auto& store = *s.board.levels;

    editor.ShareLevels();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Share Levels");
    EXPECT_EQ(ReadFile(requests[0].filePath), store.defaultLevels) << "nothing stored yet";

    store.currentLevelID = 0;
    editor.LoadCurrent();
    editor.AddBubbles(1);
    editor.SaveCurrent();
    editor.ClearCurrent();
    editor.ShareLevels();
    editor.EndEdit();
    ASSERT_EQ(requests.size(), 2u);
    // The list comes from the preferences and not from the board, so clearing after the save does
    // not change what is shared.
    EXPECT_EQ(ReadFile(requests[1].filePath), *s.board.rig.preferences().GetString("savedLevels"));
    // AddBubbles logs nothing. The size line stands right after LoadCurrent because loading takes
    // the board from its starting size to the record's 4 x 4 while the editor is following the
    // store.
    EXPECT_EQ(s.EditorLines(), (std::vector<std::string>{
                                   "TileMapEditor:StartEdit()",
                                   "TileMapEditor:ShareLevels()",
                                   "TileMapEditor:LoadCurrent()",
                                   "TileMapEditor:RefreshMapSize((4, 4))",
                                   "TileMapEditor:SaveCurrent()",
                                   "TileMapEditor:ClearCurrent()",
                                   "TileMapEditor:ShareLevels()",
                                   "TileMapEditor:EndEdit()",
                               }));
}

}  // namespace
}  // namespace Vorn::Testing
