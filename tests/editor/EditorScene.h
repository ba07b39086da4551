// The level editor on the board scene: the real level store, layers, board rules and game
// flow of BoardScene, with the editor on the board camera's object, its palette template and
// its labels, and a camera fitting that receives the editor's board sizes (on a camera of its
// own, so presses keep landing where BoardScene::Pixel says).
#pragma once

#include <string>
#include <vector>

#include "editor/NativeShareManager.h"
#include "editor/TileMapEditor.h"
#include "platform/core/Scene.h"
#include "platform/tiles/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/CameraTileMap.h"
#include "tests/board/BoardScene.h"

namespace Vorn::Testing {

inline std::vector<TileLevelData> EditorLevels() {
    return {Level({"#o.#", ".*..", "....", "...."}, 3), Level({".....", ".o.*.", "....."}, 5)};
}

class EditorScene {
public:
    static constexpr Platform::Color markerTint{1, 0, 0, 1};

    explicit EditorScene(const std::vector<TileLevelData>& levels = EditorLevels())
        : board(levels) {
        using namespace Platform;
        Scene& scene = board.rig.scene();
        // Palette pictures and tints: one tinted kind, one whose tint is see-through.
        board.levels->tiles[1] = TileRef::Make({"marker", markerTint, "markerPicture"});
        board.levels->tiles[2] = TileRef::Make({"star", Color::clear(), "starPicture"});
        Scene::BuildScope build(scene);
        fitting = &scene.CreateObjectWith<MultiMap::TsMapSystem::CameraTileMap>("Fitting");
        fitting->camera = &scene.CreateObjectWith<Camera>("FittedCamera");
        board.game->cameraTileMaps.push_back(fitting);

        share = &scene.CreateObjectWith<NativeShareManager>("Share");
        levelText = &scene.CreateObjectWith<Text>("LevelText");
        countText = &scene.CreateObjectWith<Text>("CountText");
        sizeX = &scene.CreateObjectWith<Text>("SizeX");
        sizeY = &scene.CreateObjectWith<Text>("SizeY");
        tileImage = &scene.CreateObjectWith<Image>("TileImage");
        tileName = &scene.CreateObjectWith<Text>("TileName");
        tileButton = &scene.CreateObjectWith<Button>("TileButton");
        panel = &scene.CreateObject("Palette");
        panel->SetActive(false);
        entries = &scene.CreateObject("Entries", panel);

        editor = &board.camera->gameObject().AddComponent<TileMapEditor>();
        editor->nativeShare = share;
        editor->levelManager = board.levels;
        editor->levelText = levelText;
        editor->selectedTileImage = tileImage;
        editor->selectedTileName = tileName;
        editor->selectedTileButton = tileButton;
        editor->panelSelect = panel;
        editor->selectTileParent = entries;
        editor->countBubblesText = countText;
        editor->mapSizeXText = sizeX;
        editor->mapSizeYText = sizeY;
        editor->debug = true;
        // A frame image, the label, the kind's picture, then a badge: the picture is the
        // second image in hierarchy order. Built inactive, as the copy must be activated.
        editor->selectTilePrefab = Template{"Entry", [](GameObject& root) {
                                                root.AddComponent<Image>().sprite = "frame";
                                                root.AddComponent<Button>();
                                                Scene& s = root.scene();
                                                s.CreateObjectWith<Text>("Label", &root);
                                                auto& holder = s.CreateObject("Holder", &root);
                                                s.CreateObjectWith<Image>("Picture", &holder);
                                                s.CreateObjectWith<Image>("Badge", &root);
                                                root.SetActive(false);
                                            }};
    }

    TileMapEditor& Editing() {
        editor->StartEdit();
        editor->addOrClear(true);
        return *editor;
    }

    // Editing level `id` of the store, loaded through the editor.
    TileMapEditor& EditingLevel(int id) {
        Editing();
        board.levels->currentLevelID = id;
        editor->LoadCurrent();
        return *editor;
    }

    Platform::GameObject& Entry(int i) const {
        return *entries->children().at(static_cast<size_t>(i));
    }

    std::vector<std::string> EditorLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : board.rig.log().lines) {
            if (line.starts_with("TileMapEditor:"))
                lines.push_back(line);
        }
        return lines;
    }

    BoardScene board;
    MultiMap::TsMapSystem::CameraTileMap* fitting = nullptr;
    NativeShareManager* share = nullptr;
    Platform::Text* levelText = nullptr;
    Platform::Text* countText = nullptr;
    Platform::Text* sizeX = nullptr;
    Platform::Text* sizeY = nullptr;
    Platform::Image* tileImage = nullptr;
    Platform::Text* tileName = nullptr;
    Platform::Button* tileButton = nullptr;
    Platform::GameObject* panel = nullptr;
    Platform::GameObject* entries = nullptr;
    TileMapEditor* editor = nullptr;
};

}  // namespace Vorn::Testing
