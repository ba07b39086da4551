// The in-game level editor. It works straight on the level store's two board layers, the
// same layers a level is played on: a press on a board cell puts the selected tile kind into
// the board layer, or the floor tile into the background layer, or empties the cell; the
// palette chooses the kind; steppers change the board size and the move count; the level
// commands load, clear and save the store's current level and share the stored level list.
//
// Nothing is stored until SaveCurrent: the layers hold the unsaved work, and LoadCurrent and
// ClearCurrent discard it. A size step keeps the tiles and floor cells that lie within the new
// size and drops only those outside it; the cells it adds get the floor's checkerboard, and a
// step the size bounds swallow changes nothing. The level loaded or saved is the store's
// `currentLevelID`, which the store's own next and previous steps move; an id outside the
// list loads and saves nothing, and no record is touched.
//
// Idle until StartEdit, which also makes it follow the store's level and size changes; each
// StartEdit adds those listeners once more and must be matched by an EndEdit. The palette is
// built once, when the editor is first activated, from the store's tile kinds in id order;
// entry 0 is then the current kind.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Cell.h"
#include "platform/tiles/TileRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class NativeShareManager;

namespace Vorn {

class LevelManagerDatas;

class TileMapEditor : public Platform::Component {
public:
    Platform::Ref<NativeShareManager> nativeShare;
    Platform::Ref<LevelManagerDatas> levelManager;
    Platform::Ref<Platform::Text> levelText;
    bool debug = false;

    // Presses change the board only while set.
    bool canEdit() const { return canEdit_; }
    void canEdit(bool value) { canEdit_ = value; }
    // Set: a press puts a tile; clear: it empties the cell.
    bool addOrClear() const { return addOrClear_; }
    void addOrClear(bool value) { addOrClear_ = value; }
    // Set: presses edit the background layer with the store's `backTile`; clear: the board
    // layer with the selected kind.
    bool editBack() const { return editBack_; }
    void editBack(bool value) { editBack_ = value; }

    // Runtime: the layer and kind of the last edit.
    Platform::Ref<Platform::BoardLayer> editTileMap;
    Platform::TileRef editTile;

    // The current-tile control: its picture, the kind's name, and the button that opens the
    // palette.
    Platform::Ref<Platform::Image> selectedTileImage;
    Platform::Ref<Platform::Text> selectedTileName;
    Platform::Ref<Platform::Button> selectedTileButton;
    Platform::Ref<Platform::GameObject> panelSelect;
    // One palette entry: a Button with a Text below it and at least two Images in its
    // hierarchy (its own object first); the second Image shows the kind.
    Platform::Template selectTilePrefab;
    Platform::Ref<Platform::GameObject> selectTileParent;
    bool initedSelectTiles = false;
    Platform::TileRef currentTileBase;

    Platform::Ref<Platform::Text> countBubblesText;
    // The move count being edited: the current record's `score` on save.
    int countBubbles = 0;
    Platform::Ref<Platform::Text> mapSizeXText;
    Platform::Ref<Platform::Text> mapSizeYText;

    void StartEdit();
    void EndEdit();

    void InitSelectTile();
    // Makes kind `id` of the store's palette current and shows it on the current-tile
    // control, whose button then runs `callback`. An id outside the palette changes nothing.
    void SelectTile(int id, std::function<void()> callback);
    // Shows kind `id` on a palette button (each part only when given) and makes the button
    // run `btnAction` alone.
    void SetTileData(Platform::Button* btn, Platform::Text* btnText, Platform::Image* btnImage,
                     int id, std::function<void()> btnAction);

    void UpdateEdit();
    static bool CheckBorder(Cell pos, Size2 size);

    // No bounds: the count may go below 0.
    void AddBubbles(int count);
    void RefreshBubbles();

    void MapSizeNextX();
    void MapSizePreviousX();
    void MapSizeNextY();
    void MapSizePreviousY();
    void RefreshMapSize(Size2 newSize);
    void SetMapSizeText(Size2 size);
    void ChangeLevel(int id);

    void LoadCurrent();
    void SaveCurrent();
    void ClearCurrent();
    void ShareLevels();

protected:
    void Awake() override;
    void Update() override;

private:
    void StepMapSize(Size2 step);
    void ShowPalette();
    // The palette action of entry `id`, safe to keep on a button that outlives the editor.
    std::function<void()> SelectAndClose(int id);
    std::function<void()> OpenPalette();

    bool canEdit_ = false;
    bool addOrClear_ = false;
    bool editBack_ = false;
};

}  // namespace Vorn
