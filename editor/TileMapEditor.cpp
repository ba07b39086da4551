/*
 * Turns presses, palette choices and size steps into changes on the level store's layers. Each
 * Update runs UpdateEdit, which picks the layer and the tile from the edit flags and changes at
 * most one cell. Level and size changes come back from the store as events to ChangeLevel and
 * RefreshMapSize, which are attached between StartEdit and EndEdit. A size step relies on that
 * loop: the floor is copied first, the store's event redraws it, and KeepWithin then puts the
 * author's cells back.
 */
#include "editor/TileMapEditor.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "board/TileMapHelper.h"
#include "editor/NativeShareManager.h"
#include "levels/LevelManagerDatas.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/tiles/Camera.h"
#include "play/GameManager.h"
#include "ui/EventSystemEx.h"

namespace Vorn {

using Platform::BoardLayer;
using Platform::Button;
using Platform::Image;
using Platform::Log;
using Platform::Text;

namespace {
// A cell of a layer as the author left it, tint included.
struct Painted {
    Cell cell;
    Platform::TileRef tile;
    Platform::Color color;
};

// Copies the painted cells by value, so the list outlives a redraw of the layer. A missing layer
// gives an empty list.
std::vector<Painted> PaintedCells(const BoardLayer* layer) {
    std::vector<Painted> cells;
    if (layer) {
        layer->ForEachTile([&](Cell cell, const Platform::TileRef& tile, Platform::Color color) {
            cells.push_back({cell, tile, color});
        });
    }
    return cells;
}

// After a size change from `from` to `to`, with `floor` the floor layer as it was before it.
void KeepWithin(LevelManagerDatas& store, Size2 from, Size2 to, const std::vector<Painted>& floor) {
    // The author's work on the cells both sizes share stays as it was, tints included; what
    // the new size leaves off the board goes, and the cells it adds keep the fresh
    // checkerboard.
    const auto outside = [to](Cell cell) {
        return cell.z != 0 || !TileMapEditor::CheckBorder(cell, to);
    };
    if (BoardLayer* board = store.tilemap.get()) {
        for (const Cell& cell : board->OccupiedCells()) {
            if (outside(cell))
                board->SetTile(cell, nullptr);
        }
    }
    BoardLayer* back = store.background.get();
    if (!back)
        return;
    // The sizes' common area is emptied before the copy goes back, so that floor cells the author
    // had cleared stay clear instead of showing the fresh checkerboard. Going from 4x4 to 5x4, the
    // common area is 4x4: columns 0 to 3 come from the copy and only column 4 keeps the new
    // pattern.
    const Size2 shared{std::min(from.x, to.x), std::min(from.y, to.y)};
    for (const Cell& cell : back->OccupiedCells()) {
        if (outside(cell) || TileMapEditor::CheckBorder(cell, shared))
            back->SetTile(cell, nullptr);
    }
    for (const Painted& painted : floor) {
        if (outside(painted.cell))
            continue;
        back->SetTile(painted.cell, painted.tile);
        back->SetColor(painted.cell, painted.color);
    }
}
}  // namespace

void TileMapEditor::Awake() {
    InitSelectTile();
    SelectTile(0, OpenPalette());
}

void TileMapEditor::Update() {
    UpdateEdit();
}

// The closure holds a Ref, not a bare this, and tests it at the press, because the button can
// still be there when the editor is gone.
std::function<void()> TileMapEditor::OpenPalette() {
    Platform::Ref<TileMapEditor> self(this);
    return [self] {
        if (self)
            self->ShowPalette();
    };
}

std::function<void()> TileMapEditor::SelectAndClose(int id) {
    Platform::Ref<TileMapEditor> self(this);
    return [self, id] {
        if (!self)
            return;
        // SetTileData replaces whatever the current-tile button ran, so the action that opens the
        // palette has to be handed over again with each choice.
        self->SelectTile(id, self->OpenPalette());
        if (self->panelSelect)
            self->panelSelect->SetActive(false);
    };
}

void TileMapEditor::ShowPalette() {
    if (panelSelect)
        panelSelect->SetActive(true);
}

void TileMapEditor::StartEdit() {
    if (debug)
        Log::Info("TileMapEditor:StartEdit()");
    canEdit_ = true;
    if (!levelManager)
        return;
    levelManager->onLevelChange.Add(this, &TileMapEditor::ChangeLevel);
    levelManager->onMapSizeChanged.Add(this, &TileMapEditor::RefreshMapSize);
    // The listeners hear only later changes, so the present size is shown here once.
    SetMapSizeText(levelManager->currentSize());
}

void TileMapEditor::EndEdit() {
    if (debug)
        Log::Info("TileMapEditor:EndEdit()");
    canEdit_ = false;
    if (!levelManager)
        return;
    levelManager->onLevelChange.Remove(this, &TileMapEditor::ChangeLevel);
    levelManager->onMapSizeChanged.Remove(this, &TileMapEditor::RefreshMapSize);
}

// Builds one entry per tile kind, with the index in the store's list as its id. Without a store
// the flag stays clear, so a later call can still build the palette; once it is set, further calls
// add no second set of entries.
void TileMapEditor::InitSelectTile() {
    if (initedSelectTiles || !levelManager)
        return;
    const int count = static_cast<int>(levelManager->tiles.size());
    for (int i = 0; i < count; ++i) {
        Platform::GameObject& entry = scene().Instantiate(selectTilePrefab, selectTileParent.get());
        entry.SetActive(true);
        const std::vector<Image*> images = entry.GetComponentsInChildren<Image>(true);
        // Image 0 belongs to the entry itself, so the kind's picture goes on image 1; a prefab
        // with fewer images gets a button and a name but no picture.
        SetTileData(entry.GetComponent<Button>(), entry.GetComponentInChildren<Text>(true),
                    images.size() > 1 ? images[1] : nullptr, i, SelectAndClose(i));
    }
    initedSelectTiles = true;
}

void TileMapEditor::SelectTile(int id, std::function<void()> callback) {
    if (!levelManager)
        return;
    const Platform::TileRef kind = LevelManagerDatas::GetTileBase(levelManager->tiles, id);
    if (!kind) {
        Log::Warning(fmt::format("TileMapEditor:SelectTile: the palette has no tile {}", id));
        return;
    }
    currentTileBase = kind;
    SetTileData(selectedTileButton.get(), selectedTileName.get(), selectedTileImage.get(), id,
                std::move(callback));
}

void TileMapEditor::SetTileData(Button* btn, Text* btnText, Image* btnImage, int id,
                                std::function<void()> btnAction) {
    // The action is set before the kind is looked up, so a button whose id has no kind still gets
    // its new action while its name and picture stay as they were.
    if (btn) {
        btn->onClick.Clear();
        btn->onClick.Add(std::move(btnAction));
    }
    const Platform::TileRef kind =
        levelManager ? LevelManagerDatas::GetTileBase(levelManager->tiles, id) : nullptr;
    if (!kind)
        return;
    if (btnText)
        btnText->text(kind->name);
    if (btnImage) {
        btnImage->sprite = kind->pictureId;
        // A fully transparent kind colour would make the picture vanish, so the image then keeps
        // its own colour.
        if (kind->color.a > 0)
            btnImage->color = kind->color;
    }
}

// One press makes one edit: the test is for the button going down, so holding or dragging paints
// nothing more. Presses over the UI are dropped, or a click on a palette entry would also paint
// the cell behind it.
void TileMapEditor::UpdateEdit() {
    if (!canEdit_ || !Platform::Input::current().GetMouseButtonDown(0) ||
        EventSystemEx::IsPointerOverUI())
        return;
    if (!levelManager || !levelManager->grid)
        return;
    const Cell cell = MultiMap::TileMapHelper::GetTilePositionByMouse(
        *levelManager->grid, GetComponent<Platform::Camera>());
    if (!CheckBorder(cell, levelManager->currentSize()))
        return;
    if (editBack_) {
        editTileMap = levelManager->background;
        editTile = levelManager->backTile;
    } else {
        editTileMap = levelManager->tilemap;
        editTile = currentTileBase;
    }
    if (!editTileMap)
        return;
    if (addOrClear_) {
        editTileMap->SetTile(cell, editTile);
        // A placed tile starts untinted, whatever colour the cell was given before.
        editTileMap->SetColor(cell, Platform::Color::white());
    } else {
        editTileMap->SetTile(cell, nullptr);
    }
}

// Cells count from 0 and the size itself is outside: on a 4x4 board x and y run from 0 to 3. The z
// of the cell is not looked at, so callers that care test it themselves.
bool TileMapEditor::CheckBorder(Cell pos, Size2 size) {
    return pos.x >= 0 && pos.x < size.x && pos.y >= 0 && pos.y < size.y;
}

void TileMapEditor::AddBubbles(int count) {
    countBubbles += count;
    RefreshBubbles();
}

void TileMapEditor::RefreshBubbles() {
    if (countBubblesText)
        countBubblesText->text(std::to_string(countBubbles));
}

// The order matters: the copy of the floor must be taken before SetMapSize, whose event can redraw
// the background, and KeepWithin must come after it to lay the copy over the new floor.
void TileMapEditor::StepMapSize(Size2 step) {
    if (!levelManager)
        return;
    LevelManagerDatas& store = *levelManager;
    const Size2 from = store.currentSize();
    const Size2 to = store.ClampSize({from.x + step.x, from.y + step.y});
    // A step the bounds swallow is no step: the board stays as the author left it.
    if (to == from)
        return;
    const std::vector<Painted> floor = PaintedCells(store.background.get());
    // While editing, RefreshMapSize redraws the floor as the checkerboard of the new size.
    store.SetMapSize(to);
    KeepWithin(store, from, to, floor);
}

void TileMapEditor::MapSizeNextX() {
    StepMapSize({1, 0});
}

void TileMapEditor::MapSizePreviousX() {
    StepMapSize({-1, 0});
}

void TileMapEditor::MapSizeNextY() {
    StepMapSize({0, 1});
}

void TileMapEditor::MapSizePreviousY() {
    StepMapSize({0, -1});
}

// Runs on the store's size event, for a level load as well as for a step. SetBack redraws the
// whole floor, which is why StepMapSize restores the author's cells afterwards.
void TileMapEditor::RefreshMapSize(Size2 newSize) {
    if (debug)
        Log::Info(fmt::format("TileMapEditor:RefreshMapSize(({}, {}))", newSize.x, newSize.y));
    // The board layer is left alone: a load empties it itself, and a size step keeps what
    // lies within the new size (StepMapSize).
    SetMapSizeText(newSize);
    if (auto* game = Game::Twinslide::GameManager::instance())
        game->UpdateCameraTileMap(newSize);
    if (levelManager)
        levelManager->SetBack();
}

void TileMapEditor::SetMapSizeText(Size2 size) {
    if (mapSizeXText)
        mapSizeXText->text(std::to_string(size.x));
    if (mapSizeYText)
        mapSizeYText->text(std::to_string(size.y));
}

void TileMapEditor::ChangeLevel(int id) {
    if (levelText)
        levelText->text(std::to_string(id));
}

// Tests for a record before the load, so an id outside the list leaves the layers and the move
// count alone.
void TileMapEditor::LoadCurrent() {
    if (debug)
        Log::Info("TileMapEditor:LoadCurrent()");
    if (!levelManager || !levelManager->CurrentLevelData())
        return;
    levelManager->InitLevel(levelManager->currentLevelID);
    // Read after the load: a size-change handler may have changed the list.
    if (const TileLevelData* record = levelManager->CurrentLevelData())
        countBubbles = record->score;
    RefreshBubbles();
}

void TileMapEditor::SaveCurrent() {
    if (debug)
        Log::Info("TileMapEditor:SaveCurrent()");
    if (!levelManager)
        return;
    TileLevelData* record = levelManager->CurrentLevelData();
    if (!record)
        return;
    // The move count goes into the record before the store saves, so that the save includes it.
    record->score = countBubbles;
    levelManager->SaveCurrent();
}

void TileMapEditor::ClearCurrent() {
    if (debug)
        Log::Info("TileMapEditor:ClearCurrent()");
    if (levelManager)
        levelManager->ClearLevel();
}

// Sends the store's saved text, so edits still only on the layers are not in the file. The result
// is not used here; a failure is told by the share manager's event.
void TileMapEditor::ShareLevels() {
    if (debug)
        Log::Info("TileMapEditor:ShareLevels()");
    if (levelManager && nativeShare)
        nativeShare->ShareLevels(levelManager->savedLevels());
}

}  // namespace Vorn
